#include "screens/auxiliary/relparam/frm_rel_param.h"

#include <QLabel>

namespace vnd::auxiliary {

TfrmRelParam::TfrmRelParam(QWidget* parent) : TfrmRotiGeral(parent) {
    setObjectName(QStringLiteral("frmRelParam"));
    setWindowTitle(QStringLiteral("Relatório Parâmetros do Gestão de Vendas"));
    lblCodTela->setText(QStringLiteral("Vnd08611"));
}

}  // namespace vnd::auxiliary
