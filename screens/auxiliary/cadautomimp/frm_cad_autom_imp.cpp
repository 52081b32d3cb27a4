/*
 * Sets up the automatic-registration screen. The constructor gives it its name, title and code,
 * and disables confirm. FormCreate connects after the base setup, and FormClose disconnects after
 * the base teardown, skipping a connection that was never made.
 */
#include "screens/auxiliary/cadautomimp/frm_cad_autom_imp.h"

#include <QLabel>
#include <QToolButton>

#include "framework/core/server_connection.h"

namespace vnd::auxiliary {

TfrmCadAutomImp::TfrmCadAutomImp(QWidget* parent) : TfrmRotiGeral(parent) {
    setObjectName(QStringLiteral("frmCadAutomImp"));
    setWindowTitle(QStringLiteral("Cadastramento Automático"));
    lblCodTela->setText(QStringLiteral("VND08605"));
    sbtConfirma->setEnabled(false);
}

void TfrmCadAutomImp::FormCreate() {
    TfrmRotiGeral::FormCreate();
    netCadAutomImp = fw::connectToServer("VND08600.rdmParGeral", this);
}

void TfrmCadAutomImp::FormClose() {
    TfrmRotiGeral::FormClose();
    if (netCadAutomImp) netCadAutomImp->disconnect();
}

}  // namespace vnd::auxiliary
