/*
 * Places the form's fields in the report group and gives the screen its name, title and code with
 * confirm disabled. It keeps the chosen branch's bare code apart from the code-and-name text it
 * shows.
 */
#include "screens/auxiliary/impaliqibpt/frm_imp_aliq_ibpt.h"

#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QToolButton>

#include "ui_frm_imp_aliq_ibpt.h"

namespace vnd::auxiliary {
namespace {

// ui_ takes ownership of the returned Ui object; the group must already have a layout.
Ui::TfrmImpAliqIBPT* buildFields(QGroupBox* group) {
    auto* ui = new Ui::TfrmImpAliqIBPT;
    auto* fields = new QWidget(group);
    ui->setupUi(fields);
    group->layout()->addWidget(fields);
    return ui;
}

}  // namespace

TfrmImpAliqIBPT::TfrmImpAliqIBPT(QWidget* parent)
    : TfrmRotiGeral(parent), ui_(buildFields(grbDadosRel)), edtFilial(ui_->edtFilial) {
    setObjectName(QStringLiteral("frmImpAliqIBPT"));
    setWindowTitle(QStringLiteral("Importação Alíquotas IBPT"));
    lblCodTela->setText(QStringLiteral("VND08613"));
    sbtConfirma->setEnabled(false);
}

TfrmImpAliqIBPT::~TfrmImpAliqIBPT() = default;

void TfrmImpAliqIBPT::setBranch(const QString& code, const QString& name) {
    branchCode_ = code;
    edtFilial->setText(code + QStringLiteral(" - ") + name);
}

}  // namespace vnd::auxiliary
