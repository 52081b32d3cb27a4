/*
 * Joins the control checks of the Filial page to the row rules of cdsPARAVEND. The constructor
 * builds the rule set from rules::paravendRules, and addScreenSteps inserts the page's own steps
 * (code lookups, combo positions, date and day-part checks) before named row rules, so one run
 * before each post goes through both. Exit handlers run single checks while the row is edited;
 * afterScroll and afterPost keep the day-part pickers and the enabling rules in step with the row.
 */
#include "screens/pargeral/branch/paravend_rules.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <functional>
#include <optional>
#include <stdexcept>

#include "framework/controls/btn_pesquisa.h"
#include "framework/controls/control_page.h"
#include "framework/controls/data_source.h"
#include "framework/controls/focus_handlers.h"
#include "framework/controls/record_set_row.h"
#include "framework/core/consiste_time.h"
#include "framework/core/dialogs.h"
#include "rules/branch/paravend_rules.h"
#include "rules/directory_text.h"
#include "screens/pargeral/branch/day_part_pickers.h"
#include "screens/pargeral/branch/filial_lookups.h"
#include "screens/pargeral/branch/fnc_registers.h"
#include "screens/pargeral/branch/paravend_enabling.h"
#include "screens/pargeral/branch/paravend_rule_messages.h"
#include "framework/controls/required_control.h"

namespace vnd::screens {
namespace {

// The date typed into a date edit: empty when nothing is typed, none when it is no date.
std::optional<bool> dateTyped(QWidget* edit) {
    // A date edit that cannot read its text gives none before its date is looked at.
    if (auto* dates = qobject_cast<QDateTimeEdit*>(edit)) {
        if (!dates->hasAcceptableInput()) return std::nullopt;
        return dates->date() > dates->minimumDate();  // the minimum stands for "no date"
    }
    // Any other edit is taken as a line edit whose text is parsed as a date; a parse to an empty
    // text means nothing was typed.
    const std::optional<QString> parsed =
        fw::ParseDateTime(FieldType::Date, static_cast<QLineEdit*>(edit)->text());
    if (!parsed) return std::nullopt;
    return !parsed->isEmpty();
}

QString shownText(QWidget* edit) {
    if (auto* dates = qobject_cast<QDateTimeEdit*>(edit)) return dates->text();
    if (auto* line = qobject_cast<QLineEdit*>(edit)) return line->text();
    return {};
}

// The stand-in for "no date" of the programs that read the processing date.
const char* const kZeroDate = "1899-12-30T00:00:00";

// The row rule before which the checks of each point run.
std::string ruleAfter(ParavendCheckPoint point) {
    // Each point names the row rule its checks go before, e.g. the Franchise checks run just
    // before "hotel".
    switch (point) {
        case ParavendCheckPoint::NfceLogDirectory:
            return "integrationAddresses";
        case ParavendCheckPoint::Receivables:
            return "noCashMenu";
        case ParavendCheckPoint::Franchise:
            return "hotel";
        case ParavendCheckPoint::ReceivablesAdjustments:
            return "printerPositions";
    }
    throw std::logic_error("Ponto de verificação desconhecido.");
}

RecordSet& registeredParavend(fw::TfrmPadraoGrid& screen) {
    RecordSet* set = screen.data().recordSet(QStringLiteral("cdsPARAVEND"));
    // The rules bind cdsPARAVEND by reference, so the tab must register it before building them.
    if (set == nullptr) {
        throw std::logic_error("cdsPARAVEND deve ser registrado antes das suas regras.");
    }
    return *set;
}

}  // namespace

ParavendRules::ParavendRules(fw::TfrmPadraoGrid& screen, QWidget* filialPage,
                             FilialLookups& lookups, ConnectionSource netParGeral)
    : page_(filialPage),
      lookups_(lookups),
      cdsPARAVEND(registeredParavend(screen)),
      messages_(paravendRuleMessages()),
      dayParts_(std::make_unique<DayPartPickers>(filialPage, cdsPARAVEND)),
      enabling_(std::make_unique<ParavendEnabling>(filialPage)),
      // The codes of the branch's receivables lie on the receivables tab, outside this page.
      rules_(cdsPARAVEND, QStringLiteral("cdsPARAVEND"), &screen, filialPage,
             rules::paravendRules(std::make_shared<FncRegisters>(std::move(netParGeral), &screen)),
             rules::paravendRuleMessages()) {
    addScreenSteps();
    // A closed row (another branch in the filter) leaves no times in the pickers.
    connect(screen.data().dataSourceOf(QStringLiteral("cdsPARAVEND")),
            &fw::DataSource::dataReloaded, this, [this] {
                if (!cdsPARAVEND.active()) dayParts_->fillFromRow();
            });
    fw::onExit(control("dbeDiasFech"), [this] { dbeDiasFechExit(); });
    fw::onExit(control("dbdDataProc"), [this] { dbdDataProcExit(); });
    // The button chooses a directory, not a row of a list.
    fw::requiredControl<fw::TBtnPesquisa>(page_, "btnDirArqDotz")->OnBeforePesq =
        [this](bool& proceed) {
            // Refusing the search keeps the button from opening its list; the directory dialog
            // runs instead.
            proceed = false;
            btnDirArqDotzClick();
        };
}

ParavendRules::~ParavendRules() = default;

// Each step goes before the named row rule; those before salesDays look up the price table, store
// the combo positions, check the consolidation start and look up the product group, and the last
// two lookups come after every row rule.
void ParavendRules::addScreenSteps() {
    rules_.addStepBefore("consumerDefaults", [this] { runLookups(); });
    rules_.addStepBefore("salesDays", lookup("dbeCDTABEPREC", &FilialLookups::dbeCDTABEPRECExit));
    rules_.addStepBefore("salesDays", [this] { storeComboPositions(); });
    rules_.addStepBefore("salesDays", [this] { checkConsolidationStart(); });
    rules_.addStepBefore("salesDays",
                         lookup("dbeCDGRPRODPDV", &FilialLookups::dbeCDGRPRODPDVExit));
    rules_.addStepBefore("postingDays", [this] { checkProcessingDate(); });
    rules_.addStepBefore("hotel", [this] { checkDayParts(); });
    rules_.addStepBefore("cleaningTimer", lookup("dbeCDTIPORETI", &FilialLookups::Vd_TipoReti));
    rules_.addStepBefore("cleaningTimer", lookup("dbeCDSETOR", &FilialLookups::Vd_Setor));
    rules_.addStepBefore("cashbackAmount",
                         lookup("dbeCDCAIXANOCASH", &FilialLookups::dbeCDCAIXANOCASHExit));
    rules_.addStepAtEnd(lookup("dbeCDVERBAPADRAO", &FilialLookups::Vd_Verba));
    rules_.addStepAtEnd(lookup("dbeCDLOCALPADRAO", &FilialLookups::Vd_Local));
}

void ParavendRules::addPostCheck(ParavendCheckPoint point, std::function<void()> check) {
    rules_.addStepBefore(ruleAfter(point), std::move(check));
}

// A new row fills the day-part pickers with its times and runs every enabling rule again.
void ParavendRules::afterScroll() {
    dayParts_->fillFromRow();
    enabling_->applyAll();
}

void ParavendRules::afterPost() { dayParts_->forgetChange(); }

// Runs every row rule with the inserted steps; a step that throws ends the run.
void ParavendRules::cdsPARAVENDBeforePost() { rules_.run(); }

// Runs before consumerDefaults; the first lookup that throws stops the rest, and its edit gets the
// focus.
void ParavendRules::runLookups() {
    for (const auto& step :
         {lookup("dbeCDOPERADOR", &FilialLookups::dbeCDOPERADORExit),
          lookup("medNRINSJURCLIE", &FilialLookups::medNRINSJURCLIEExit),
          lookup("dbeCDCCUSCLIE", &FilialLookups::dbeCDCCUSCLIEExit),
          lookup("dbeCDTIPOCONS", &FilialLookups::dbeCDTIPOCONSExit),
          // Checked on leaving its edit too; a confirm from the toolbar must not store an
          // unknown family either.
          lookup("dbeCdFamiSaldPadr", &FilialLookups::dbeCdFamiSaldPadrExit)}) {
        step();
    }
}

// Wraps a FilialLookups check as a rule step, with the code edit that gets the focus when the
// check throws.
std::function<void()> ParavendRules::lookup(const char* codeEdit,
                                            void (FilialLookups::*check)()) {
    return [this, codeEdit, check] {
        try {
            std::invoke(check, lookups_);
        } catch (...) {
            // The code may lie on a sub-tab locked while another one is edited: open it, so
            // that the focus can reach it.
            QWidget* edit = control(codeEdit);
            fw::showPageOf(edit, page_);
            edit->setFocus(Qt::OtherFocusReason);
            throw;
        }
    };
}

// Combo positions are stored as one-based codes, IDCUSFOPRECO padded to two digits: index 2 stores
// "03", index 0 of IDGERACAOTC stores "1", and -1 (no selection) leaves the field.
void ParavendRules::storeComboPositions() {
    const int cost = fw::requiredControl<QComboBox>(page_, "cbbIDCUSFOPRECO")->currentIndex();
    if (cost >= 0) {
        fw::storeFieldText(cdsPARAVEND, "IDCUSFOPRECO",
                           QStringLiteral("%1").arg(cost + 1, 2, 10, QLatin1Char('0')));
    }
    const int target = fw::requiredControl<QComboBox>(page_, "cbbIDGERACAOTC")->currentIndex();
    if (target >= 0) fw::storeFieldText(cdsPARAVEND, "IDGERACAOTC", QString::number(target + 1));
}

// Only a date that cannot be read is refused; an empty one passes, as ! on an optional tests only
// whether it holds a value.
void ParavendRules::checkConsolidationStart() {
    QWidget* edit = control("depDTINITESCONS");
    if (!dateTyped(edit)) failAt(edit, QStringLiteral("DATAINV"), shownText(edit));
}

// Leaving the edit runs only the closingDay rule, and only while cdsPARAVEND is being edited.
void ParavendRules::dbeDiasFechExit() {
    if (isEditing(cdsPARAVEND.state())) rules_.run("closingDay");
}

// An unreadable date is refused; an empty edit over a null DTPROCVND fills in kZeroDate, and an
// empty edit over a stored date leaves the date.
void ParavendRules::checkProcessingDate() {
    QWidget* edit = control("dbdDataProc");
    const std::optional<bool> typed = dateTyped(edit);
    if (!typed) failAt(edit, QStringLiteral("DATAPROC_INV"), shownText(edit));
    if (!*typed && cdsPARAVEND.field("DTPROCVND").isNull()) {
        cdsPARAVEND.field("DTPROCVND").setString(kZeroDate);
    }
}

// The same readability check on leaving the edit, without storing kZeroDate.
void ParavendRules::dbdDataProcExit() {
    if (!isEditing(cdsPARAVEND.state())) return;
    QWidget* edit = control("dbdDataProc");
    if (!dateTyped(edit)) failAt(edit, QStringLiteral("DATAPROC_INV"), shownText(edit));
}

// completeAndStore returns the failing picker and message key; the Day_part texts have no %s, so
// no argument is passed.
void ParavendRules::checkDayParts() {
    if (const auto failure = dayParts_->completeAndStore()) {
        failAt(failure->picker, failure->messageKey);
    }
}

// Does nothing without a row; the row is put in edit before the dialog opens, so cancelling still
// leaves it in edit. The dialog starts at the stored directory, and a chosen one is stored with a
// trailing separator.
void ParavendRules::btnDirArqDotzClick() {
    if (!cdsPARAVEND.active()) return;
    if (!isEditing(cdsPARAVEND.state())) cdsPARAVEND.edit();
    const std::optional<QString> chosen = fw::dialogs().chooseDirectory(
        messages_.Msg(QStringLiteral("DIRARQDOTZ")), text("DSDIRARQDOTZ"));
    if (chosen && !chosen->isEmpty()) {
        fw::storeFieldText(
            cdsPARAVEND, "DSDIRARQDOTZ",
            QString::fromStdString(rules::withTrailingSeparator(chosen->toStdString())));
    }
}

QString ParavendRules::text(const char* field) const { return fw::fieldText(cdsPARAVEND, field); }

QWidget* ParavendRules::control(const char* name) const {
    return fw::requiredControl<QWidget>(page_, name);
}

// Every %s in the message becomes the argument; a null argument leaves the text as it is.
void ParavendRules::failAt(QWidget* control, const QString& key, const QString& argument) {
    QString message = messages_.Msg(key);
    if (!argument.isNull()) message.replace(QStringLiteral("%s"), argument);
    fw::refuseAt(control, page_, message);
}

}  // namespace vnd::screens
