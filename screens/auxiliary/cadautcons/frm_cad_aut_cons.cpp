#include "screens/auxiliary/cadautcons/frm_cad_aut_cons.h"

#include <QLabel>
#include <QToolButton>

namespace vnd::auxiliary {

TfrmCadAutCons::TfrmCadAutCons(QWidget* parent) : TfrmRotiGeral(parent) {
    setObjectName(QStringLiteral("frmCadAutCons"));
    setWindowTitle(QStringLiteral("Alteração Automática do Consumidor"));
    lblCodTela->setText(QStringLiteral("Vnd08602"));
    sbtConfirma->setEnabled(false);
}

}  // namespace vnd::auxiliary
