#include "screens/pargeral/branch/paravend_rules.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTabWidget>
#include <climits>
#include <cmath>
#include <optional>

#include "framework/controls/btn_pesquisa.h"
#include "framework/controls/data_source.h"
#include "framework/controls/focus_handlers.h"
#include "framework/core/consiste_error.h"
#include "framework/core/consiste_number.h"
#include "framework/core/consiste_text.h"
#include "framework/core/consiste_time.h"
#include "framework/core/dialogs.h"
#include "gateway/abort.h"
#include "screens/pargeral/branch/day_part_pickers.h"
#include "screens/pargeral/branch/filial_lookups.h"
#include "screens/pargeral/branch/paravend_enabling.h"
#include "screens/pargeral/branch/paravend_rule_messages.h"
#include "screens/pargeral/branch/rule_controls.h"
#include "screens/pargeral/general/directory_text.h"

namespace vnd::screens {
namespace {

// A whole number typed into a text field; none for an empty or blank text and for anything
// that is not a number, which no range accepts.
std::optional<long> wholeNumber(const QString& text) {
    bool ok = false;
    const long number = text.trimmed().toLong(&ok);
    return ok ? std::optional<long>(number) : std::nullopt;
}

bool within(const QString& text, long low, long high) {
    const std::optional<long> number = wholeNumber(text);
    return number && *number >= low && *number <= high;
}

// The date typed into a date edit: empty when nothing is typed, none when it is no date.
std::optional<bool> dateTyped(QWidget* edit) {
    if (auto* dates = qobject_cast<QDateTimeEdit*>(edit)) {
        if (!dates->hasAcceptableInput()) return std::nullopt;
        return dates->date() > dates->minimumDate();  // the minimum stands for "no date"
    }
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

}  // namespace

ParavendRules::ParavendRules(fw::TfrmPadraoGrid& screen, QWidget* filialPage,
                             FilialLookups& lookups, ConnectionSource netParGeral)
    : screen_(screen),
      page_(filialPage),
      lookups_(lookups),
      cdsPARAVEND([&]() -> RecordSet& {
          RecordSet* set = screen.data().recordSet(QStringLiteral("cdsPARAVEND"));
          if (set == nullptr) {
              throw std::logic_error("cdsPARAVEND deve ser registrado antes das suas regras.");
          }
          return *set;
      }()),
      messages_(paravendRuleMessages()),
      fncRegisters_(std::move(netParGeral), &screen),
      dayParts_(std::make_unique<DayPartPickers>(filialPage, cdsPARAVEND)),
      enabling_(std::make_unique<ParavendEnabling>(filialPage)) {
    // A closed row (another branch in the filter) leaves no times in the pickers.
    connect(screen.data().dataSourceOf(QStringLiteral("cdsPARAVEND")),
            &fw::DataSource::dataReloaded, this, [this] {
                if (!cdsPARAVEND.active()) dayParts_->fillFromRow();
            });
    fw::onExit(control("dbeDiasFech"), [this] { dbeDiasFechExit(); });
    fw::onExit(control("dbdDataProc"), [this] { dbdDataProcExit(); });
    // The button chooses a directory, not a row of a list.
    ruleControl<fw::TBtnPesquisa>(page_, "btnDirArqDotz")->OnBeforePesq = [this](bool& proceed) {
        proceed = false;
        btnDirArqDotzClick();
    };
}

ParavendRules::~ParavendRules() = default;

void ParavendRules::addPostCheck(ParavendCheckPoint point, std::function<void()> check) {
    checks_[point].push_back(std::move(check));
}

void ParavendRules::afterScroll() {
    dayParts_->fillFromRow();
    enabling_->applyAll();
}

void ParavendRules::afterPost() { dayParts_->forgetChange(); }

void ParavendRules::cdsPARAVENDBeforePost() {
    runLookups();
    storeDefaults();
    runLookup("dbeCDTABEPREC", &FilialLookups::dbeCDTABEPRECExit);
    storeComboPositions();
    checkConsolidationStart();
    runLookup("dbeCDGRPRODPDV", &FilialLookups::dbeCDGRPRODPDVExit);
    storeZeroWhenEmpty("NRDIASVENDA");
    storeZeroWhenEmpty("NRDIAFATVEND");
    if (const QString dotz = text("DSDIRARQDOTZ"); !dotz.isEmpty()) {
        // A directory of the field's full width has no room left for the separator.
        runAt("dbeDSDIRARQDOTZ", [&] { store("DSDIRARQDOTZ", withTrailingSeparator(dotz)); });
    }
    runChecks(ParavendCheckPoint::NfceLogDirectory);
    checkIntegrationAddresses();
    runChecks(ParavendCheckPoint::Receivables);
    padNoCashMenu();
    checkClosingDay();
    checkAccountAndWriteOff();
    checkProcessingDate();
    clearPostingDays();
    checkDayLimits();
    checkDayParts();
    runChecks(ParavendCheckPoint::Franchise);
    checkHotel();
    checkExportMinutes();
    runLookup("dbeCDTIPORETI", &FilialLookups::Vd_TipoReti);
    runLookup("dbeCDSETOR", &FilialLookups::Vd_Setor);
    if (!empty("NRSEGLIMPEZATAA") && !within(text("NRSEGLIMPEZATAA"), 20, LONG_MAX)) {
        failAt("dbeTimerLimpezaTAA", QStringLiteral("SEGLIMPEZATAA>20"));
    }
    if (!empty("NRTAMARQXML") && !within(text("NRTAMARQXML"), 1, 10)) {
        failAt("dbcQtdeDigCom", QStringLiteral("DIGTAM_11"));
    }
    runChecks(ParavendCheckPoint::ReceivablesAdjustments);
    checkPrinterPositions();
    checkWithdrawalLimits();
    checkNsuDigits();
    checkNfceTimes();
    checkRotationTime();
    normaliseAmount("VRCONVPONTO");
    runLookup("dbeCDCAIXANOCASH", &FilialLookups::dbeCDCAIXANOCASHExit);
    normaliseAmount("VRCASHBACK");
    checkLogoPositions();
    store("DSURLSERVAME", fw::AllTrim(text("DSURLSERVAME")));
    checkPayrollClosingDay();
    runLookup("dbeCDVERBAPADRAO", &FilialLookups::Vd_Verba);
    runLookup("dbeCDLOCALPADRAO", &FilialLookups::Vd_Local);
}

void ParavendRules::runLookups() {
    runLookup("dbeCDOPERADOR", &FilialLookups::dbeCDOPERADORExit);
    runLookup("medNRINSJURCLIE", &FilialLookups::medNRINSJURCLIEExit);
    runLookup("dbeCDCCUSCLIE", &FilialLookups::dbeCDCCUSCLIEExit);
    runLookup("dbeCDTIPOCONS", &FilialLookups::dbeCDTIPOCONSExit);
    // Checked on leaving its edit too; a confirm from the toolbar must not store an unknown
    // family either.
    runLookup("dbeCdFamiSaldPadr", &FilialLookups::dbeCdFamiSaldPadrExit);
}

void ParavendRules::runLookup(const char* codeEdit, void (FilialLookups::*check)()) {
    runAt(codeEdit, [this, check] { std::invoke(check, lookups_); });
}

void ParavendRules::runAt(const char* controlName, const std::function<void()>& step) {
    try {
        step();
    } catch (...) {
        // The control may lie on a sub-tab locked while another one is edited: open it, so
        // that the focus can reach it.
        QWidget* edit = control(controlName);
        showPageOf(edit);
        edit->setFocus(Qt::OtherFocusReason);
        throw;
    }
}

void ParavendRules::storeDefaults() {
    for (const char* field :
         {"QTDIGCDIDCON", "NRPOSINICONS", "NRPOSFINCONS", "VRPEEMITROCO", "VROBRIGCPFNOTA"}) {
        storeZeroWhenEmpty(field);
    }
}

void ParavendRules::storeComboPositions() {
    const int cost = ruleControl<QComboBox>(page_, "cbbIDCUSFOPRECO")->currentIndex();
    if (cost >= 0)
        store("IDCUSFOPRECO", QStringLiteral("%1").arg(cost + 1, 2, 10, QLatin1Char('0')));
    const int target = ruleControl<QComboBox>(page_, "cbbIDGERACAOTC")->currentIndex();
    if (target >= 0) store("IDGERACAOTC", QString::number(target + 1));
}

void ParavendRules::checkConsolidationStart() {
    QWidget* edit = control("depDTINITESCONS");
    if (!dateTyped(edit)) failAt(edit, QStringLiteral("DATAINV"), shownText(edit));
}

void ParavendRules::checkIntegrationAddresses() {
    struct Required {
        const char* edit;
        const char* field;
        const char* key;
    };
    struct Integration {
        std::vector<const char*> flags;  // the addresses are needed while any flag is "S"
        std::vector<Required> required;
    };
    static const std::vector<Integration> integrations = {
        {{"IDEXTCONSONLINE"}, {{"dbeCDURLWSEXTCONS", "CDURLWSEXTCONS", "URL_EXTCONS_INF"}}},
        {{"IDUTILFID4ALL"}, {{"dbeCDURLWSFID4ALL", "CDURLWSFID4ALL", "URL_EXTCONS_INF"}}},
        {{"IDUTICONSONLINE"}, {{"dbeCDURLCONSONLINE", "CDURLCONSONLINE", "URL_EXTCONS_INF"}}},
        {{"IDUTLWIBX"},
         {{"dbeIDWIBXENTERP", "IDWIBXENTERP", "WIBX_ENTERP_INF"},
          {"dbeIDWIBXTOKEN", "IDWIBXTOKEN", "WIBX_TOKEN_INF"},
          {"dbeIDWIBXSELLER", "IDWIBXSELLER", "WIBX_SELLER_INF"}}},
        {{"IDLIMPMESAPOS"},
         {{"dbeCDURLLIMPMESAPOS", "CDURLLIMPMESAPOS", "URL_EXTCONS_INF"},
          {"dbeCDAPIKEYLIMPMES", "CDAPIKEYLIMPMES", "URL_EXTCONS_INF"}}},
        {{"IDUTILFIDUDS"}, {{"dbeCDURLWSFIDUDS", "CDURLWSFIDUDS", "URL_EXTCONS_INF"}}},
        {{"IDUTILINTEPROMO"}, {{"dbeCDURLINTEPROMO", "CDURLINTEPROMO", "URL_EXTCONS_INF"}}},
        {{"IDDEBCONSCENTRAL", "IDEXTCONSCENTRAL"},
         {{"dbeNMSQLNAMEDB", "NMSQLNAMEDB", "NMSQLNAMEDB_INF"},
          {"dbeNMSQLSCHEMADB", "NMSQLSCHEMADB", "NMSQLSCHEMADB_INF"}}},
        {{"IDUTILINTVALPRE"}, {{"dbeCDURLINTVALPRE", "CDURLINTVALPRE", "URL_EXTCONS_INF"}}},
        {{"IDUTLAPICRACHA"},
         {{"dbeCDURLAPICRACHA", "CDURLAPICRACHA", "APICR_URL_INF"},
          {"dbeCDAPIKEYCRACHA", "CDAPIKEYCRACHA", "APICR_KEY_INF"}}},
        {{"IDUTICOREBANC"}, {{"dbeCDURLCOREBANC", "CDURLCOREBANC", "URL_EXTCONS_INF"}}},
    };
    for (const Integration& integration : integrations) {
        bool on = false;
        for (const char* flag : integration.flags) on = on || checked(flag);
        if (!on) continue;
        for (const Required& required : integration.required) {
            if (empty(required.field)) failAt(required.edit, QString::fromLatin1(required.key));
        }
    }
}

void ParavendRules::padNoCashMenu() {
    if (!empty("APPMENUCONFTE")) store("APPMENUCONFTE", fw::Ajusta(text("APPMENUCONFTE"), 5));
}

void ParavendRules::checkClosingDay() {
    if (!empty("NRDIAFECHAFOLHA") && !within(text("NRDIAFECHAFOLHA"), 0, 31)) {
        failAt("dbeDiasFech", QStringLiteral("DiaFech_Sup"));
    }
}

void ParavendRules::dbeDiasFechExit() {
    if (isEditing(cdsPARAVEND.state())) checkClosingDay();
}

void ParavendRules::checkAccountAndWriteOff() {
    // The two codes are edited on the branch's receivables sub-tab; without it the message
    // still refuses the post.
    const auto focusIfShown = [this](const char* name) {
        return screen_.findChild<QWidget*>(QString::fromLatin1(name));
    };
    if (empty("CDREDUCONT") && !empty("CDTPBAIXAREC")) {
        failAt(focusIfShown("dbeFilCDREDUCONT"), QStringLiteral("CONTCORRDEV"));
    }
    if (!empty("CDREDUCONT") && empty("CDTPBAIXAREC")) {
        failAt(focusIfShown("dbeFilCDTPBAIXAREC"), QStringLiteral("TIPOBAIXARECDEV"));
    }
}

void ParavendRules::checkProcessingDate() {
    QWidget* edit = control("dbdDataProc");
    const std::optional<bool> typed = dateTyped(edit);
    if (!typed) failAt(edit, QStringLiteral("DATAPROC_INV"), shownText(edit));
    if (!*typed && cdsPARAVEND.field("DTPROCVND").isNull()) {
        cdsPARAVEND.field("DTPROCVND").setString(kZeroDate);
    }
}

void ParavendRules::dbdDataProcExit() {
    if (!isEditing(cdsPARAVEND.state())) return;
    QWidget* edit = control("dbdDataProc");
    if (!dateTyped(edit)) failAt(edit, QStringLiteral("DATAPROC_INV"), shownText(edit));
}

void ParavendRules::clearPostingDays() {
    const std::pair<const char*, const char*> postings[] = {{"IDPERLANCANTDP", "NRDIAANTLANC"},
                                                            {"IDPERLANCPOSDP", "NRDIAPOSLANC"}};
    for (const auto& [allowed, days] : postings) {
        if (!checked(allowed)) {
            if (!cdsPARAVEND.field(days).isNull()) cdsPARAVEND.field(days).setNull();
        } else {
            storeZeroWhenEmpty(days);
        }
    }
}

void ParavendRules::checkDayLimits() {
    if (!empty("NRDIAVALTURCAIX") && !within(text("NRDIAVALTURCAIX"), 1, 30)) {
        failAt("dbeMaxDias", QStringLiteral("QTMAXDIA_INV"));
    }
    if (!empty("NRDIAVALIMPPROD") && !within(text("NRDIAVALIMPPROD"), 1, 30)) {
        failAt("dbeMaxDiasCadImp", QStringLiteral("QTMAXDIA_CADIMP"));
    }
}

void ParavendRules::checkDayParts() {
    if (const auto failure = dayParts_->completeAndStore()) {
        failAt(failure->picker, failure->messageKey);
    }
}

void ParavendRules::checkHotel() {
    if (checked("IDINTHOTEL") && empty("DSSTRINGHOTEL")) {
        failAt("dbeStringHotel", QStringLiteral("STRINGHOTEL_INF"));
    }
}

void ParavendRules::checkExportMinutes() {
    if (empty("NRMINEXPVENDA")) {
        store("NRMINEXPVENDA", QStringLiteral("5"));
    } else if (!within(text("NRMINEXPVENDA"), 1, 99)) {
        failAt("dbeNRMINEXPVENDA", QStringLiteral("MINEXPVENDA_1a99"));
    }
}

void ParavendRules::checkPrinterPositions() {
    if (!empty("NRPOSNVBEMA") && !within(text("NRPOSNVBEMA"), 1, 7)) {
        failAt("dbeNRPOSNVBEMA", QStringLiteral("NRPOSNV_1a7"));
    }
    if (!empty("NRPOSNV1EPSON") && !within(text("NRPOSNV1EPSON"), 32, 126)) {
        failAt("dbeNRPOSNV1EPSON", QStringLiteral("NRPOSNV_32a126"));
    }
    if (!empty("NRPOSNV2EPSON") && !within(text("NRPOSNV2EPSON"), 32, 126)) {
        failAt("dbeNRPOSNV2EPSON", QStringLiteral("NRPOSNV_32a126"));
    }
}

void ParavendRules::checkWithdrawalLimits() {
    for (const char* limit : {"VRMINSANGRIA", "VRMAXSANGRIA"}) {
        const RecordField field = cdsPARAVEND.field(limit);
        if (field.isNull() || field.asFloat() < 0) field.setFloat(0);
    }
    if (cdsPARAVEND.field("VRMAXSANGRIA").asFloat() < cdsPARAVEND.field("VRMINSANGRIA").asFloat()) {
        failAt("dbeValorMinimo", QStringLiteral("VRSANGRIA"));
    }
}

void ParavendRules::checkNsuDigits() {
    if (empty("QTDMAXDIGNSU")) {
        store("QTDMAXDIGNSU", QStringLiteral("0"));
    } else if (!within(text("QTDMAXDIGNSU"), 0, 50)) {
        failAt("dbeDigMaxNSU", QStringLiteral("DIGMAXNSU"));
    }
}

void ParavendRules::checkNfceTimes() {
    // Both values are edited on the NFC-e sub-tab; the message refuses the post even while
    // that sub-tab is not on the page.
    const auto nfceControl = [this](const char* name) {
        return page_->findChild<QWidget*>(QString::fromLatin1(name));
    };
    if (!empty("DSJUSTCANCNFCE") && text("DSJUSTCANCNFCE").size() < 15) {
        failAt(nfceControl("dbeJustCancAut"), QStringLiteral("Just_N_Val"));
    }
    if (!empty("NRTIMEOUTNFCE")) {
        if (!within(text("NRTIMEOUTNFCE"), 3, 45)) {
            failAt(nfceControl("dbeNRTIMEOUTNFCE"), QStringLiteral("TempoCons_Inv"));
        }
    } else if (fncRegisters_.anyIn(cdsPARAVEND.field("CDFILIAL").asString())) {
        failAt(nfceControl("dbeNRTIMEOUTNFCE"), QStringLiteral("TempoCons_nInf"));
    }
}

void ParavendRules::checkRotationTime() {
    if (empty("HRTEMPOROD")) return;
    const QString duration = text("HRTEMPOROD").trimmed();
    if (!fw::HorarioOk(duration)) failAt("dbeHRTEMPOROD", QStringLiteral("TempoRod_Inv"));
    QString digits;
    for (const QChar c : duration) {
        if (c.isDigit()) digits += c;
    }
    if (digits.toLong() == 0) failAt("dbeHRTEMPOROD", QStringLiteral("TempoRod_Zero"));
}

void ParavendRules::normaliseAmount(const char* amount) {
    const RecordField field = cdsPARAVEND.field(amount);
    if (field.isNull()) return;
    const double normal = std::fabs(fw::RoundDec(2, field.asFloat()));
    if (normal != field.asFloat()) field.setFloat(normal);
}

void ParavendRules::checkLogoPositions() {
    if (!checked("IDIMPLOGONF") || !empty("NRPOSNVBEMA")) return;
    if (empty("NRPOSNV1EPSON")) failAt("dbeNRPOSNV1EPSON", QStringLiteral("PosImpr_N_Inf"));
    if (empty("NRPOSNV2EPSON")) failAt("dbeNRPOSNV2EPSON", QStringLiteral("PosImpr_N_Inf"));
}

void ParavendRules::checkPayrollClosingDay() {
    if (checked("IDSALDEXTDEBCON") && empty("NRDIAFECHAFOLHA")) {
        failAt("dbeDiasFech", QStringLiteral("DiaFech_N_Inf"));
    }
}

void ParavendRules::runChecks(ParavendCheckPoint point) {
    const auto found = checks_.find(point);
    if (found == checks_.end()) return;
    for (const std::function<void()>& check : found->second) check();
}

void ParavendRules::btnDirArqDotzClick() {
    if (!cdsPARAVEND.active()) return;
    if (!isEditing(cdsPARAVEND.state())) cdsPARAVEND.edit();
    const std::optional<QString> chosen = fw::dialogs().chooseDirectory(
        messages_.Msg(QStringLiteral("DIRARQDOTZ")), text("DSDIRARQDOTZ"));
    if (chosen && !chosen->isEmpty()) store("DSDIRARQDOTZ", withTrailingSeparator(*chosen));
}

QString ParavendRules::text(const char* field) const {
    if (cdsPARAVEND.currentRow() < 0) return {};
    return QString::fromStdString(cdsPARAVEND.field(field).asString());
}

bool ParavendRules::empty(const char* field) const { return fw::EmptyString(text(field)); }

bool ParavendRules::checked(const char* field) const { return text(field) == QLatin1String("S"); }

void ParavendRules::store(const char* field, const QString& value) {
    const RecordField target = cdsPARAVEND.field(field);
    if (QString::fromStdString(target.asString()) == value) return;
    if (value.isEmpty()) {
        target.setNull();
    } else {
        target.setString(value.toStdString());
    }
}

void ParavendRules::storeZeroWhenEmpty(const char* field) {
    const RecordField target = cdsPARAVEND.field(field);
    if (target.isNull()) target.setInteger(0);
}

QWidget* ParavendRules::control(const char* name) const { return ruleControl(page_, name); }

void ParavendRules::showPageOf(QWidget* control) {
    if (control == nullptr || !page_->isAncestorOf(control)) return;
    for (QWidget* ancestor = control->parentWidget(); ancestor != nullptr && ancestor != page_;
         ancestor = ancestor->parentWidget()) {
        auto* tabs = qobject_cast<QTabWidget*>(ancestor);
        if (tabs == nullptr) continue;
        for (int index = 0; index < tabs->count(); ++index) {
            if (!tabs->widget(index)->isAncestorOf(control)) continue;
            tabs->setTabEnabled(index, true);
            tabs->setCurrentIndex(index);
        }
    }
}

void ParavendRules::failAt(QWidget* control, const QString& key, const QString& argument) {
    showPageOf(control);
    if (control != nullptr) control->setFocus(Qt::OtherFocusReason);
    QString message = messages_.Msg(key);
    if (!argument.isNull()) message.replace(QStringLiteral("%s"), argument);
    fw::MensErro(message, true);
    throw Abort();  // not reached: MensErro aborts, but it is not declared so
}

void ParavendRules::failAt(const char* controlName, const QString& key) {
    failAt(control(controlName), key);
}

}  // namespace vnd::screens
