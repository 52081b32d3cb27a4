/*
 * Runs the report screens' toolbar. Each action builds a document from the layout chosen in the
 * combo and sends it to a print, preview or file device, or else edits a layout and rewrites the
 * definition file. FormCreate loads the definition of reportCode_ from the report folder and fills
 * the combo through listLayouts. runReport turns the chosen layout, plus the parameters
 * ReportGetParams sets, into a document. definition_ is the in-memory copy of the file, replaced
 * only after save returns, and the combo's index is the position of the chosen layout in it.
 */
#include "framework/screens/dados_ger_rel.h"

#include "framework/controls/bind_controls.h"
#include "framework/controls/enter_moves_on.h"
#include "framework/controls/event_boundary.h"
#include "framework/controls/focus_handlers.h"
#include "framework/core/consiste_error.h"
#include "framework/core/host_values.h"
#include "framework/core/wait_animation.h"
#include "framework/screens/report_devices.h"
#include "framework/screens/report_file.h"
#include "ui_dados_ger_rel.h"

namespace vnd::fw {
namespace {

// ui_ is declared before the widget pointers, so it is already set when their initializers read
// from it.
Ui::TfrmDadosGerRel* buildUi(QDialog* screen) {
    auto* ui = new Ui::TfrmDadosGerRel;
    ui->setupUi(screen);
    return ui;
}

// The message with each "%s" replaced by the next argument, in order.
QString filledIn(QString text, const QStringList& arguments) {
    // from moves past each inserted argument, so a "%s" inside an argument is not replaced; extra
    // arguments are ignored and extra "%s" remain. Example: "código '%s' em '%s'" with {"R1",
    // "/rel"} gives "código 'R1' em '/rel'".
    qsizetype from = 0;
    for (const QString& argument : arguments) {
        const qsizetype at = text.indexOf(QLatin1String("%s"), from);
        if (at < 0) break;
        text.replace(at, 2, argument);
        from = at + argument.size();
    }
    return text;
}

}  // namespace

// msgPadrao takes its texts as key|text lines; the two "%s" of Arq_Rel_Err are filled by filledIn
// with the report code and then the folder.
TfrmDadosGerRel::TfrmDadosGerRel(QWidget* parent)
    : QDialog(parent),
      ui_(buildUi(this)),
      msgPadrao(QStringLiteral(
          "Arq_Rel_Err|O arquivo contendo a definição do relatório de código '%s' não foi "
          "encontrado no diretório '%s'.\n"
          "NovoCaption|Título do relatório\n"
          "NovoPrompt|Informe o título do relatório:")),
      panMenu(ui_->panMenu),
      sbtPrint(ui_->sbtPrint),
      sbtPreview(ui_->sbtPreview),
      sbtSalvarComo(ui_->sbtSalvarComo),
      sbtReportEdit(ui_->sbtReportEdit),
      sbtFechar(ui_->sbtFechar),
      lblCodTela(ui_->lblCodTela),
      cbbReportNames(ui_->cbbReportNames),
      grbDadosRel(ui_->grbDadosRel) {
    // The actions read the filter controls as they stand: the focus stays where it is and no
    // exit check runs, so that each action decides which checks it needs.
    const auto on = [this](QToolButton* button, void (TfrmDadosGerRel::*handler)()) {
        connect(button, &QToolButton::clicked, this,
                guarded([this, handler] { (this->*handler)(); }));
    };
    on(sbtPrint, &TfrmDadosGerRel::sbtPrintClick);
    on(sbtPreview, &TfrmDadosGerRel::sbtPreviewClick);
    on(sbtSalvarComo, &TfrmDadosGerRel::sbtSalvarComoClick);
    on(sbtReportEdit, &TfrmDadosGerRel::sbtReportEditClick);
    // Close goes through reject and so through done, which is where FormClose runs.
    connect(sbtFechar, &QToolButton::clicked, this, &QDialog::reject);
    connect(cbbReportNames, &QComboBox::currentIndexChanged, this,
            guarded([this] { cbbReportNamesChange(); }));
    enterMovesOn(this);
}

TfrmDadosGerRel::~TfrmDadosGerRel() { dropFocusHandlers(this); }

QString TfrmDadosGerRel::reportFolder() { return hostValues().reportDirectory; }

void TfrmDadosGerRel::FormCreate() {
    bindControls(this, data_, &msgPadrao);
    // A missing definition file leaves definition_ empty, which listLayouts and currentLayout
    // treat as no layouts.
    definition_ = ReportDefinition::load(reportFolder(), reportCode_);
    listLayouts(0);
}

void TfrmDadosGerRel::listLayouts(int chosen) {
    // Signals are blocked while the combo is rebuilt, so cbbReportNamesChange does not run for
    // each item; callers that need it call it themselves.
    const QSignalBlocker quiet(cbbReportNames);
    cbbReportNames->clear();
    if (definition_) {
        for (const ReportLayout& layout : definition_->layouts)
            cbbReportNames->addItem(layout.title);
    }
    // An empty combo gets index -1, so currentLayout returns null.
    cbbReportNames->setCurrentIndex(cbbReportNames->count() > 0 ? chosen : -1);
}

const ReportLayout* TfrmDadosGerRel::currentLayout() const {
    const int chosen = cbbReportNames->currentIndex();
    if (!definition_ || chosen < 0 || chosen >= int(definition_->layouts.size())) return nullptr;
    return &definition_->layouts[std::size_t(chosen)];
}

std::unique_ptr<ReportDocument> TfrmDadosGerRel::runReport() {
    const ReportLayout* layout = currentLayout();
    if (!layout) {
        // Shown, then aborted: nothing below runs without a layout.
        MensErro(
            filledIn(msgPadrao.Msg(QStringLiteral("Arq_Rel_Err")), {reportCode_, reportFolder()}),
            true);
    }
    ReportParameters params;
    for (const QString& name : reportParameterNames(layout->sql)) params[name] = QString();
    ReportGetParams(params);
    const WaitScope wait(this, 6);
    return buildReportDocument(*layout, params, NomeOperador());
}

void TfrmDadosGerRel::sbtPrintClick() {
    std::unique_ptr<ReportDocument> report = runReport();
    reportDevices().print(*report, this);
}

void TfrmDadosGerRel::sbtPreviewClick() {
    std::unique_ptr<ReportDocument> report = runReport();
    reportDevices().preview(*report, this);
}

void TfrmDadosGerRel::sbtSalvarComoClick() {
    std::unique_ptr<ReportDocument> report = runReport();
    const std::optional<QString> path =
        reportDevices().saveFileName(reportCode_ + QStringLiteral(".pdf"), this);
    // A cancelled file dialog saves nothing, although the report has already been built.
    if (path) saveReportFile(*report, *path);
}

void TfrmDadosGerRel::sbtReportEditClick() {
    // With no definition file yet, a new definition with this report code and no layouts is
    // started.
    ReportDefinition changed = definition_.value_or(ReportDefinition{reportCode_, {}});
    int chosen = cbbReportNames->currentIndex();
    if (const ReportLayout* layout = currentLayout()) {
        ReportLayout edited = *layout;
        if (!reportDevices().editLayout(edited, this)) return;
        // chosen indexes an existing layout here, because currentLayout returned one for that same
        // combo index.
        changed.layouts[std::size_t(chosen)] = edited;
    } else {
        const std::optional<QString> title =
            reportDevices().askText(msgPadrao.Msg(QStringLiteral("NovoCaption")),
                                    msgPadrao.Msg(QStringLiteral("NovoPrompt")), this);
        if (!title || title->trimmed().isEmpty()) return;
        ReportLayout created;
        created.title = title->trimmed();
        if (!reportDevices().editLayout(created, this)) return;
        changed.layouts.push_back(created);
        // Example: with two layouts, the new one is at index 2, which listLayouts then selects.
        chosen = int(changed.layouts.size()) - 1;
    }
    // The file is written first: a layout the file does not hold is never offered.
    changed.save(reportFolder());
    definition_ = std::move(changed);
    listLayouts(chosen);
    // listLayouts keeps the combo quiet, so the change handler is called explicitly for the
    // reselected layout.
    cbbReportNamesChange();
}

void TfrmDadosGerRel::done(int result) {
    // When runGuarded returns false, the dialog is not closed.
    if (runGuarded([this] { FormClose(); })) QDialog::done(result);
}

void TfrmDadosGerRel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // FormActivate runs on the first show only; showing the dialog again after hiding it skips it.
    if (activated_) return;
    activated_ = true;
    runGuarded([this] { FormActivate(); });
}

}  // namespace vnd::fw
