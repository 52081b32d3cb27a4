/*
 * Adds the branch filter to the report base screen. The constructor wires the branch edit, its
 * search and its name. FormCreate, FormActivate and a layout change each recompute whether the
 * filter is offered. Vd_CdFilial validates the branch strictly before print, preview and save-as,
 * and leniently before layout editing. ReportGetParams then hands the branch to the report.
 * qryFilial serves both the single-branch check and the search list, switched by its two
 * parameters.
 */
#include "screens/auxiliary/relparam/frm_rel_param.h"

#include <QLayout>
#include <QLineEdit>

#include "framework/controls/btn_pesquisa.h"
#include "framework/controls/edit_mask_support.h"
#include "framework/controls/focus_handlers.h"
#include "framework/core/consiste_error.h"
#include "framework/core/consiste_text.h"
#include "framework/core/data_packet_model.h"
#include "framework/core/host_values.h"
#include "ui_frm_rel_param.h"

namespace vnd::auxiliary {
namespace {

constexpr int branchWidth = 4;
// The layout of the list that covers every branch.
constexpr int allBranchesLayout = 1;

Ui::TfrmRelParam* buildFields(QGroupBox* group) {
    auto* ui = new Ui::TfrmRelParam;
    auto* fields = new QWidget(group);
    ui->setupUi(fields);
    group->layout()->addWidget(fields);
    return ui;
}

}  // namespace

TfrmRelParam::TfrmRelParam(QWidget* parent)
    : TfrmDadosGerRel(parent),
      ui_(buildFields(grbDadosRel)),
      qryFilial(QStringLiteral("SELECT CDFILIAL, NMFILIAL FROM FILIAL WHERE ((CDFILIAL = "
                               ":P_CDFILIAL) OR (:P_TCDFILIAL = 'T')) ORDER BY CDFILIAL")),
      medFilial(ui_->medFilial),
      btpFilial(ui_->btpFilial),
      edtFilial(ui_->edtFilial) {
    setObjectName(QStringLiteral("frmRelParam"));
    setWindowTitle(QStringLiteral("Relatório Parâmetros do Gestão de Vendas"));
    lblCodTela->setText(QStringLiteral("Vnd08611"));
    setReportCode(QStringLiteral("Vnd086"));
    // Each line is key|text, and fail looks the messages up by these keys.
    msgPadrao.load(
        QStringLiteral("Fili_inf|Filial deve ser informada.\n"
                       "Fili_n_cad|Filial não cadastrada."));

    // Typing clears the shown name so that it never belongs to another code.
    connect(medFilial, &QLineEdit::textEdited, edtFilial, &QLineEdit::clear);
    // Leaving the edit checks the branch without requiring one.
    fw::onExit(medFilial, [this] { Vd_CdFilial(true); });
    btpFilial->setAssociate(medFilial);
    btpFilial->OnBeforePesq = [this](bool& proceed) { btpFilialBeforePesq(proceed); };
    btpFilial->OnAfterPesq = [this](int row) { btpFilialAfterPesq(row); };
}

TfrmRelParam::~TfrmRelParam() = default;

void TfrmRelParam::FormCreate() {
    TfrmDadosGerRel::FormCreate();
    medFilial->setText(fw::FiliProc());
    edtFilial->setText(fw::NomeFiliProc());
    enableBranchFilter();
}

void TfrmRelParam::FormActivate() {
    TfrmDadosGerRel::FormActivate();
    enableBranchFilter();
}

void TfrmRelParam::cbbReportNamesChange() {
    TfrmDadosGerRel::cbbReportNamesChange();
    enableBranchFilter();
}

void TfrmRelParam::enableBranchFilter() {
    const bool offered = cbbReportNames->currentIndex() != allBranchesLayout && !fw::ModuFili();
    medFilial->setEnabled(offered);
    btpFilial->setEnabled(offered);
}

void TfrmRelParam::Vd_CdFilial(bool mandatory) {
    const QString typed = fw::maskedText(medFilial);
    const auto fail = [this](const char* key) {
        medFilial->setFocus();
        fw::MensErro(msgPadrao.Msg(QLatin1String(key)), true);
    };
    if (typed.isEmpty()) {
        edtFilial->clear();
        if (mandatory) fail("Fili_inf");
        return;
    }
    // The lookup and the edit both use the padded code, so the report later receives it padded.
    const QString code = fw::Ajusta(typed, branchWidth);
    qryFilial.Close();
    qryFilial.setParam(QStringLiteral("P_CDFILIAL"), code);
    // An empty P_TCDFILIAL keeps the query to the one code.
    qryFilial.setParam(QStringLiteral("P_TCDFILIAL"), QString());
    qryFilial.Open();
    if (qryFilial.IsEmpty()) {
        edtFilial->clear();
        fail("Fili_n_cad");
    }
    medFilial->setText(code);
    edtFilial->setText(qryFilial.FieldText(QStringLiteral("NMFILIAL")));
}

void TfrmRelParam::btpFilialBeforePesq(bool&) {
    // The query is reopened with every branch so the search lists all of them; proceed is left as
    // it is.
    qryFilial.Close();
    qryFilial.setParam(QStringLiteral("P_CDFILIAL"), QString());
    qryFilial.setParam(QStringLiteral("P_TCDFILIAL"), QStringLiteral("T"));
    qryFilial.Open();
    btpFilial->setList(&qryFilial.model());
}

void TfrmRelParam::btpFilialAfterPesq(int row) {
    // The chosen list row is the query row, because the list shows the query's own model.
    qryFilial.MoveTo(row);
    medFilial->setText(qryFilial.FieldText(QStringLiteral("CDFILIAL")));
    edtFilial->setText(qryFilial.FieldText(QStringLiteral("NMFILIAL")));
}

void TfrmRelParam::sbtPrintClick() {
    // The check runs before the base print, so a failing branch stops the print there.
    Vd_CdFilial(true);
    TfrmDadosGerRel::sbtPrintClick();
}

void TfrmRelParam::sbtPreviewClick() {
    Vd_CdFilial(true);
    TfrmDadosGerRel::sbtPreviewClick();
}

void TfrmRelParam::sbtSalvarComoClick() {
    Vd_CdFilial(true);
    TfrmDadosGerRel::sbtSalvarComoClick();
}

void TfrmRelParam::sbtReportEditClick() {
    // Layout editing needs no branch, but a typed branch is still checked and padded.
    Vd_CdFilial(false);
    TfrmDadosGerRel::sbtReportEditClick();
}

void TfrmRelParam::ReportGetParams(fw::ReportParameters& params) {
    TfrmDadosGerRel::ReportGetParams(params);
    if (auto branch = params.find(QStringLiteral("P_CDFILIAL")); branch != params.end()) {
        // Only parameters the report asks for are set; the branch goes as medFilial shows it.
        branch->second = fw::maskedText(medFilial);
    }
    // Every branch only for an operator free to choose one: a layout that lists every branch
    // gives a restricted operator the processing branch alone.
    if (auto all = params.find(QStringLiteral("P_TCDFILIAL")); all != params.end()) {
        all->second = fw::ModuFili() ? QString() : QStringLiteral("T");
    }
}

}  // namespace vnd::auxiliary
