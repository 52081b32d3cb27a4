/*
 * Builds the tax tab's widgets into the page it is given. Each entry returns to the "Impostos"
 * sub-tab, and locking disables pgcImposto's other pages through lockSiblingPages.
 */
#include "screens/pargeral/tax/imposto_tab.h"

#include "screens/pargeral/frame/sibling_pages.h"
#include "ui_imposto_tab.h"

namespace vnd::screens {

ImpostoTab::ImpostoTab(QWidget* page) : ui_(std::make_unique<Ui::ImpostoTab>()) {
    ui_->setupUi(page);
}

ImpostoTab::~ImpostoTab() = default;

void ImpostoTab::enter() { ui_->pgcImposto->setCurrentWidget(ui_->tshImpostos); }

void ImpostoTab::lock(bool editingHere) { lockSiblingPages(ui_->pgcImposto, editingHere); }

}  // namespace vnd::screens
