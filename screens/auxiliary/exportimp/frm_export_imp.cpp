#include "screens/auxiliary/exportimp/frm_export_imp.h"

#include <QLabel>
#include <QToolButton>

namespace vnd::auxiliary {

TfrmExportImp::TfrmExportImp(QWidget* parent) : TfrmRotiGeral(parent) {
    setObjectName(QStringLiteral("frmExportImp"));
    setWindowTitle(QStringLiteral("Exportação de Imposto"));
    lblCodTela->setText(QStringLiteral("VND08606"));
    sbtConfirma->setEnabled(false);
}

}  // namespace vnd::auxiliary
