/*
 * Builds the client tab and keeps the branch filter enabled only while the one-branch radio button
 * is checked. Under ModuFili that choice is forced on entry and the filter panel stays locked.
 */
#include "screens/pargeral/consumer/cliente_tab.h"

#include "framework/core/host_values.h"
#include "screens/pargeral/shared/trata_fili.h"
#include "ui_cliente_tab.h"

namespace vnd::screens {

ClienteTab::ClienteTab(QWidget* page) : ui_(std::make_unique<Ui::ClienteTab>()) {
    ui_->setupUi(page);
    // The context is connections_, so the lambda stops firing once the tab is gone. The direct
    // call after it sets the first state, because toggled fires only on a change.
    QObject::connect(ui_->rbtListaCliente, &QRadioButton::toggled, &connections_,
                     [this] { showBranchFilter(); });
    showBranchFilter();
}

ClienteTab::~ClienteTab() = default;

void ClienteTab::showBranchFilter() {
    const bool oneBranch = ui_->rbtListaCliente->isChecked();
    ui_->medClienFilial->setEnabled(oneBranch);
    ui_->btnClienFilial->setEnabled(oneBranch);
}

void ClienteTab::enter() {
    if (!fw::ModuFili()) return;
    ui_->panClienFiltro->setEnabled(false);
    ui_->rbtListaCliente->setChecked(true);
    TrataFili(ui_->medClienFilial, ui_->edtClienFilial, ui_->btnClienFilial);
}

void ClienteTab::lock(bool editingHere) {
    // Under ModuFili the panel stays disabled even when no edit runs, as enter() left it.
    ui_->panClienFiltro->setEnabled(!editingHere && !fw::ModuFili());
}

}  // namespace vnd::screens
