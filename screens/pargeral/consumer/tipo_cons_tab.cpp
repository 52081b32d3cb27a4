/*
 * Builds the consumer-type tab and runs enter() again whenever its inner page control switches
 * sub-tab. That way the store sub-tab fills an empty branch filter each time it is shown. lock
 * disables the sibling sub-tabs and the store filter during an edit.
 */
#include "screens/pargeral/consumer/tipo_cons_tab.h"

#include "framework/controls/edit_mask_support.h"
#include "framework/controls/event_boundary.h"
#include "screens/pargeral/frame/sibling_pages.h"
#include "screens/pargeral/shared/trata_fili.h"
#include "ui_tipo_cons_tab.h"

namespace vnd::screens {

TipoConsTab::TipoConsTab(QWidget* page) : ui_(std::make_unique<Ui::TipoConsTab>()) {
    ui_->setupUi(page);
    QObject::connect(ui_->pgcTipoCons, &QTabWidget::currentChanged, &connections_,
                     fw::guarded([this] { enter(); }));
}

TipoConsTab::~TipoConsTab() = default;

void TipoConsTab::enter() {
    // Only the store sub-tab has a filter to fill. A filter that already holds a branch is left as
    // the user set it.
    if (ui_->pgcTipoCons->currentWidget() != ui_->tshTipoConsLoja) return;
    if (!fw::maskedText(ui_->medFilialTConsL).isEmpty()) return;
    TrataFili(ui_->medFilialTConsL, ui_->edtFilialTConsL, ui_->btnFilialTConsL);
    if (ui_->medFilialTConsL->isEnabled()) {
        ui_->medFilialTConsL->setFocus();
    } else {
        ui_->medLojaTConsL->setFocus();
    }
}

void TipoConsTab::lock(bool editingHere) {
    lockSiblingPages(ui_->pgcTipoCons, editingHere);
    ui_->pnlFiltroTConsL->setEnabled(!editingHere);
}

}  // namespace vnd::screens
