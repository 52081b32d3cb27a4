#include "screens/pargeral/receivables/integracao_rec_tab.h"

#include "screens/pargeral/frame/sibling_pages.h"
#include "ui_integracao_rec_tab.h"

namespace vnd::screens {

IntegracaoRecTab::IntegracaoRecTab(QWidget* page) : ui_(std::make_unique<Ui::IntegracaoRecTab>()) {
    ui_->setupUi(page);
    ui_->pgcIntegracaoREC->setCurrentWidget(ui_->tshIntRecGeral);
}

IntegracaoRecTab::~IntegracaoRecTab() = default;

void IntegracaoRecTab::lock(bool editingHere) {
    lockSiblingPages(ui_->pgcIntegracaoREC, editingHere);
}

}  // namespace vnd::screens
