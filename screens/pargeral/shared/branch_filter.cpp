/*
 * Drives a branch code edit, its name edit and its search button. Entering or typing closes the
 * host's rows, leaving pads the code and looks it up in FILIAL, and the search lists every branch.
 * Both paths use the one query branches_, which openBranches reopens with new parameters. The
 * tab's messages, keys and closeRows come in through Settings and are checked once in the
 * constructor.
 */
#include "screens/pargeral/shared/branch_filter.h"

#include <QLineEdit>
#include <stdexcept>

#include "framework/controls/edit_mask_support.h"
#include "framework/controls/event_boundary.h"
#include "framework/controls/focus_handlers.h"
#include "framework/core/data_packet_model.h"
#include "framework/core/consiste_error.h"
#include "framework/core/consiste_text.h"
#include "screens/pargeral/shared/trata_fili.h"

namespace vnd::screens {
namespace {

// The width given to Ajusta for both the code a load needs and the code shown after leaving the
// edit.
constexpr int kBranchWidth = 4;

// Selects one branch when TCDFILIAL is anything but T, or every branch ordered by code when it is
// T; openBranches sets both parameters each time.
const QString kBranchSql = QStringLiteral(
    "SELECT CDFILIAL, NMFILIAL, CDEMPRESA, CDINSCMUNI, CDINSCESTA FROM FILIAL WHERE "
    "((CDFILIAL = :CDFILIAL) OR (:TCDFILIAL = 'T')) ORDER BY CDFILIAL");

}  // namespace

// Parented to the code edit, so it is deleted with it. The checks below read settings_, the moved
// copy.
BranchFilter::BranchFilter(Settings settings)
    : QObject(settings.codeEdit), settings_(std::move(settings)), branches_(kBranchSql) {
    if (!settings_.codeEdit || !settings_.nameEdit || !settings_.searchButton ||
        !settings_.messages || !settings_.closeRows) {
        throw std::invalid_argument(
            "Filtro de filial sem edição, nome, botão, mensagens ou "
            "fechamento dos registros.");
    }
    // Both keys are checked up front, before any handler is wired to the edit.
    settings_.messages->requireKey(settings_.notFoundKey);
    settings_.messages->requireKey(settings_.requiredKey);

    QLineEdit* edit = settings_.codeEdit;
    fw::onEnter(edit, [this] { entered(); });
    connect(edit, &QLineEdit::textChanged, this, fw::guarded([this] { changed(); }));
    fw::onExit(edit, [this] { left(); });

    fw::TBtnPesquisa* search = settings_.searchButton;
    search->setAssociate(edit);
    search->setList(&branches_.model());
    // Before each search the query is reopened on every branch (TCDFILIAL = T), so the list does
    // not show only the branch looked up last.
    search->OnBeforePesq = [this](bool&) { openBranches(QString(), QStringLiteral("T")); };
    // The row indexes the model given to setList, so MoveTo brings the query to the picked branch
    // before its fields are read. Setting the code fires textChanged, which clears the name, so
    // the name is written after the code.
    search->OnAfterPesq = [this](int row) {
        branches_.MoveTo(row);
        settings_.codeEdit->setText(branches_.FieldText(QStringLiteral("CDFILIAL")));
        settings_.nameEdit->setText(branches_.FieldText(QStringLiteral("NMFILIAL")));
    };
}

QString BranchFilter::typed() const { return fw::maskedText(settings_.codeEdit); }

QString BranchFilter::required() const {
    const QString code = typed();
    // An empty code raises the required message before any padding.
    if (fw::EmptyString(code)) fw::MensErro(settings_.messages->Msg(settings_.requiredKey), true);
    return fw::Ajusta(code, kBranchWidth);
}

// A typed code is left as it is. Otherwise TrataFili writes in the host's branch, and the edit
// takes the focus only while it is still enabled, that is, when the operator may change the
// branch.
bool BranchFilter::fillEmpty() {
    if (!fw::EmptyString(typed())) return false;
    TrataFili(settings_.codeEdit, settings_.nameEdit, settings_.searchButton);
    if (!settings_.codeEdit->isEnabled()) return false;
    settings_.codeEdit->setFocus(Qt::OtherFocusReason);
    return true;
}

void BranchFilter::entered() { settings_.closeRows(); }

void BranchFilter::changed() {
    settings_.closeRows();
    settings_.nameEdit->clear();
}

void BranchFilter::left() {
    const QString code = typed();
    if (fw::EmptyString(code)) return;
    const QString branch = fw::Ajusta(code, kBranchWidth);
    // The padded code is written back only when it differs, since setText fires changed(), which
    // closes the rows and clears the name.
    if (branch != code) settings_.codeEdit->setText(branch);
    openBranches(branch, QString());
    if (branches_.IsEmpty()) fw::MensErro(settings_.messages->Msg(settings_.notFoundKey), true);
    // The name is written after the code because a change of the code clears the name.
    settings_.codeEdit->setText(branches_.FieldText(QStringLiteral("CDFILIAL")));
    settings_.nameEdit->setText(branches_.FieldText(QStringLiteral("NMFILIAL")));
    // branchChosen is optional, so it runs only when set, after the code and the name are shown.
    if (settings_.branchChosen) settings_.branchChosen();
}

// The query is closed before its parameters change, then reopened. An empty code with T lists all
// branches; a code with an empty flag lists that one branch.
void BranchFilter::openBranches(const QString& code, const QString& allFlag) {
    branches_.Close();
    branches_.setParam(QStringLiteral("CDFILIAL"), code);
    branches_.setParam(QStringLiteral("TCDFILIAL"), allFlag);
    branches_.Open();
}

}  // namespace vnd::screens
