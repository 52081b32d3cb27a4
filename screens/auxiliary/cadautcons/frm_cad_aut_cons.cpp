/*
 * Sets up the bulk consumer-change screen. The constructor gives it its name, title and code, and
 * disables confirm. FormCreate connects after the base setup, and FormClose disconnects after the
 * base teardown, skipping a connection that was never made.
 */
#include "screens/auxiliary/cadautcons/frm_cad_aut_cons.h"

#include <QLabel>
#include <QToolButton>

#include "framework/core/server_connection.h"

namespace vnd::auxiliary {

TfrmCadAutCons::TfrmCadAutCons(QWidget* parent) : TfrmRotiGeral(parent) {
    setObjectName(QStringLiteral("frmCadAutCons"));
    setWindowTitle(QStringLiteral("Alteração Automática do Consumidor"));
    lblCodTela->setText(QStringLiteral("Vnd08602"));
    sbtConfirma->setEnabled(false);
}

void TfrmCadAutCons::FormCreate() {
    TfrmRotiGeral::FormCreate();
    netCadAutCons = fw::connectToServer("vnd08600.rdmParGEral", this);
}

void TfrmCadAutCons::FormClose() {
    TfrmRotiGeral::FormClose();
    if (netCadAutCons) netCadAutCons->disconnect();
}

}  // namespace vnd::auxiliary
