#include "screens/auxiliary/relparam/frm_rel_param.h"

#include <QLabel>
#include <QToolButton>

namespace vnd::auxiliary {

TfrmRelParam::TfrmRelParam(QWidget* parent) : TfrmRotiGeral(parent) {
    setObjectName(QStringLiteral("frmRelParam"));
    setWindowTitle(QStringLiteral("Relatório Parâmetros do Gestão de Vendas"));
    lblCodTela->setText(QStringLiteral("Vnd08611"));
    sbtConfirma->setEnabled(false);
}

}  // namespace vnd::auxiliary
