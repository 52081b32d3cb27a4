#include "screens/pargeral/store/loja_tab.h"

#include "framework/controls/edit_mask_support.h"
#include "screens/pargeral/frame/sibling_pages.h"
#include "screens/pargeral/shared/trata_fili.h"
#include "ui_loja_tab.h"

namespace vnd::screens {

LojaTab::LojaTab(QWidget* page) : ui_(std::make_unique<Ui::LojaTab>()) { ui_->setupUi(page); }

LojaTab::~LojaTab() = default;

void LojaTab::enter() {
    if (fw::maskedText(ui_->medFilialLoja).isEmpty()) {
        TrataFili(ui_->medFilialLoja, ui_->edtNmFilialLoja, ui_->btnFilialLoja);
        if (ui_->medFilialLoja->isEnabled()) {
            ui_->medFilialLoja->setFocus();
            return;
        }
    }
    ui_->dbgLoja->setFocus();
}

void LojaTab::lock(bool editingHere) {
    ui_->pnlFiltroParLoja->setEnabled(!editingHere);
    ui_->pnlLoja->setEnabled(!editingHere);
    for (QTabWidget* pages : {ui_->pgcParLoja, ui_->pgcParLojaFrente, ui_->pgcParLojaComanda}) {
        lockSiblingPages(pages, editingHere);
    }
}

}  // namespace vnd::screens
