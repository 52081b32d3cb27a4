/*
 * Sets up the tax-export screen. The constructor gives it its name, title and code, and disables
 * confirm. FormCreate connects after the base setup, and FormClose disconnects after the base
 * teardown, skipping a connection that was never made.
 */
#include "screens/auxiliary/exportimp/frm_export_imp.h"

#include <QLabel>
#include <QToolButton>

#include "framework/core/server_connection.h"

namespace vnd::auxiliary {

TfrmExportImp::TfrmExportImp(QWidget* parent) : TfrmRotiGeral(parent) {
    setObjectName(QStringLiteral("frmExportImp"));
    setWindowTitle(QStringLiteral("Exportação de Imposto"));
    lblCodTela->setText(QStringLiteral("VND08606"));
    sbtConfirma->setEnabled(false);
}

void TfrmExportImp::FormCreate() {
    TfrmRotiGeral::FormCreate();
    netExportImp = fw::connectToServer("VND08600.rdmParGeral", this);
}

void TfrmExportImp::FormClose() {
    TfrmRotiGeral::FormClose();
    if (netExportImp) netExportImp->disconnect();
}

}  // namespace vnd::auxiliary
