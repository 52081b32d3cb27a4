/*
 * Sets up the cash-register update screen. The constructor fixes its name, title and code and
 * disables confirm. FormCreate opens netAtuaCaixa after the base setup, and FormClose disconnects
 * it.
 */
#include "screens/auxiliary/atuacaixa/frm_atua_caixa.h"

#include <QLabel>
#include <QToolButton>

#include "framework/core/server_connection.h"

namespace vnd::auxiliary {

TfrmAtuaCaixa::TfrmAtuaCaixa(QWidget* parent) : TfrmRotiGeral(parent) {
    setObjectName(QStringLiteral("frmAtuaCaixa"));
    setWindowTitle(QStringLiteral("Atualização Automática Caixa"));
    lblCodTela->setText(QStringLiteral("VND08609"));
    sbtConfirma->setEnabled(false);
}

void TfrmAtuaCaixa::FormCreate() {
    TfrmRotiGeral::FormCreate();
    netAtuaCaixa = fw::connectToServer("VND08600.rdmParGeral", this);
}

void TfrmAtuaCaixa::FormClose() {
    TfrmRotiGeral::FormClose();
    // The null test lets FormClose run even when netAtuaCaixa was never assigned.
    if (netAtuaCaixa) netAtuaCaixa->disconnect();
}

}  // namespace vnd::auxiliary
