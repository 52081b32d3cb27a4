/*
 * Builds the cash-register tab from its generated form and chooses where focus lands on entry.
 * While its row is edited, the filter and register panels are disabled.
 */
#include "screens/pargeral/cashregister/caixa_tab.h"

#include "framework/controls/edit_mask_support.h"
#include "screens/pargeral/shared/trata_fili.h"
#include "ui_caixa_tab.h"

namespace vnd::screens {

CaixaTab::CaixaTab(QWidget* page) : ui_(std::make_unique<Ui::CaixaTab>()) { ui_->setupUi(page); }

CaixaTab::~CaixaTab() = default;

void CaixaTab::enter() {
    // Only an empty filter is filled. When TrataFili leaves it disabled, focus falls through to
    // the grid.
    if (fw::maskedText(ui_->medFilialCaixa).isEmpty()) {
        TrataFili(ui_->medFilialCaixa, ui_->edtNmFilialCaixa, ui_->btpCaixa);
        if (ui_->medFilialCaixa->isEnabled()) {
            ui_->medFilialCaixa->setFocus();
            return;
        }
    }
    ui_->dbgCaixa->setFocus();
}

void CaixaTab::lock(bool editingHere) {
    ui_->pnlFiltroParCaixa->setEnabled(!editingHere);
    ui_->pnlCaixa->setEnabled(!editingHere);
}

}  // namespace vnd::screens
