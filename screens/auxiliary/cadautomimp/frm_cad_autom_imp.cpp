#include "screens/auxiliary/cadautomimp/frm_cad_autom_imp.h"

#include <QLabel>
#include <QToolButton>

namespace vnd::auxiliary {

TfrmCadAutomImp::TfrmCadAutomImp(QWidget* parent) : TfrmRotiGeral(parent) {
    setObjectName(QStringLiteral("frmCadAutomImp"));
    setWindowTitle(QStringLiteral("Cadastramento Automático"));
    lblCodTela->setText(QStringLiteral("VND08605"));
    sbtConfirma->setEnabled(false);
}

}  // namespace vnd::auxiliary
