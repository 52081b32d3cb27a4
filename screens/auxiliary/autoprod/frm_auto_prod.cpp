/*
 * Sets up the "Alteração Automática" routine screen with its object name, title and code, and
 * disables its confirm button.
 */
#include "screens/auxiliary/autoprod/frm_auto_prod.h"

#include <QLabel>
#include <QToolButton>

namespace vnd::auxiliary {

TfrmAutoProd::TfrmAutoProd(QWidget* parent) : TfrmRotiGeral(parent) {
    setObjectName(QStringLiteral("frmAutoProd"));
    setWindowTitle(QStringLiteral("Alteração Automática"));
    lblCodTela->setText(QStringLiteral("Vnd08601"));
    sbtConfirma->setEnabled(false);
}

}  // namespace vnd::auxiliary
