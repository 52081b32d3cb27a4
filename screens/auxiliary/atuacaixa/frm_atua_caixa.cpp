#include "screens/auxiliary/atuacaixa/frm_atua_caixa.h"

#include <QLabel>
#include <QToolButton>

namespace vnd::auxiliary {

TfrmAtuaCaixa::TfrmAtuaCaixa(QWidget* parent) : TfrmRotiGeral(parent) {
    setObjectName(QStringLiteral("frmAtuaCaixa"));
    setWindowTitle(QStringLiteral("Atualização Automática Caixa"));
    lblCodTela->setText(QStringLiteral("VND08609"));
    sbtConfirma->setEnabled(false);
}

}  // namespace vnd::auxiliary
