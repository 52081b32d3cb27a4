/*
 * Builds the search fields of the receivables tab's pages and lets the tab check them by name.
 * Each code edit, name edit and search button trio becomes a LookupField listing code and name
 * from its own query. A tax-number lookup fills the client of the payment-type record. Impl owns
 * the queries, and it creates and deletes the lookups. The constructor installs every lookup
 * before check() or checkClient() can run.
 */
#include "screens/pargeral/receivables/receivables_lookups.h"

#include <QLineEdit>
#include <QPointer>
#include <stdexcept>
#include <vector>

#include "framework/controls/required_control.h"
#include "framework/core/host_values.h"
#include "framework/core/lookup_query.h"
#include "framework/lookup/lookup_builders.h"
#include "framework/lookup/lookup_field.h"
#include "framework/lookup/tax_number_lookup.h"

namespace vnd::screens {
namespace {

using fw::LookupField;

// Each list query follows the same pattern: with the all parameter equal to 'T' it lists every
// row, otherwise only the row whose code matches the code parameter.
const QString kContCorrSql = QStringLiteral(
    "SELECT CDREDUCONT, DSCONTCORR FROM CONTCORR WHERE (CDREDUCONT = :P_CDREDUCONT OR "
    ":P_TCDREDUCONT = 'T') ORDER BY CDREDUCONT");
const QString kTipoBaixaSql = QStringLiteral(
    "SELECT CDTPBAIXAREC, NMTPBAIXAREC FROM TIPOBAIXAREC WHERE (CDTPBAIXAREC = :P_CDTPBAIXAREC "
    "OR :P_TCDTPBAIXAREC = 'T')");
const QString kTipoCtReceberSql = QStringLiteral(
    "SELECT CDTPCTRECEB, DSTPCTRECEB FROM TIPOCTRECEBER WHERE (CDTPCTRECEB = :P_CDTPCTRECEB OR "
    ":P_TCDTPCTRECEB = 'T') ORDER BY CDTPCTRECEB");
// Only rows with IDTPAJRECEBER = 'N' and the kind bound to P_IDAJUCTREC are listed, so one query
// text serves both the "A" and "D" rows of kAdjustments.
const QString kTpAjRecSql = QStringLiteral(
    "SELECT CDAJUCTREC, DSAJUCTREC FROM TIPOAJRECEBER WHERE IDAJUCTREC = :P_IDAJUCTREC AND "
    "IDTPAJRECEBER = 'N' AND (:P_CDAJUCTREC = CDAJUCTREC OR :P_TCDAJUCTREC = 'T') ORDER BY "
    "CDAJUCTREC");
// Only clients linked to the branch in P_CDFILIAL through CLIENFILIAL are listed; install binds
// that parameter to fw::FiliProc().
const QString kClienteSql = QStringLiteral(
    "SELECT CL.CDCLIENTE, CL.NRINSJURCLIE, CL.NMRAZSOCCLIE, CL.IDTPIJURCLIE, CL.IDCALCDVCLIE "
    "FROM CLIENTE CL, CLIENFILIAL CF WHERE ((CL.NRINSJURCLIE = :P_NRINSJURCLIE) OR "
    "(:P_TNRINSJURCLIE = 'T')) AND (CL.CDCLIENTE = CF.CDCLIENTE) AND (CF.CDFILIAL = "
    ":P_CDFILIAL ) ORDER BY CL.CDCLIENTE");
const QString kFormPgtoSql = QStringLiteral(
    "SELECT CDFORMPGTO, NMFORMPGTO FROM FORMPGTO WHERE ((CDFORMPGTO = :P_CDFORMPGTO) OR "
    "(:P_TCDFORMPGTO = 'T')) ORDER BY CDFORMPGTO");
// Only operations with IDENTRSAIDOP = 'S' are listed. Its parameters have no P_ prefix, and the
// add call for the operation passes the same names.
const QString kTipoOperacSql = QStringLiteral(
    "SELECT CDTIPOOPER, NMTIPOOPER, IDENTRSAIDOP FROM TIPOOPERAC WHERE ((CDTIPOOPER = "
    ":CDTIPOOPER) OR (:TCDTIPOOPER = 'T')) AND (IDENTRSAIDOP = 'S') ORDER BY CDTIPOOPER");
// The series of the branch's company and registrations, read from FILIAL at each call.
const QString kSerieSql = QStringLiteral(
    "SELECT S.CDEMPRESA, S.CDINSCESTA, S.CDINSCMUNI, S.CDSERIE, S.DSSERIE FROM SERIENF S, "
    "FILIAL F WHERE (F.CDFILIAL = :CDFILIAL) AND (S.CDEMPRESA = F.CDEMPRESA) AND "
    "(S.CDINSCESTA = F.CDINSCESTA) AND (S.CDINSCMUNI = F.CDINSCMUNI) AND ((S.CDSERIE = "
    ":CDSERIE) OR (:TCDSERIE = 'T')) ORDER BY S.CDSERIE");

// The object names of one lookup's controls on the page, which fw::lookupControls resolves when
// the lookup is built.
struct CodeEdit {
    const char* codeEdit;
    const char* nameEdit;
    const char* button;
};

// Each row gets its own lookup on the account query, with width 3 and the key CONTCORRNCAD set in
// install.
constexpr CodeEdit kAccounts[] = {
    {"dbeGerCDREDUCONT", "dbeGerDSCONTCORR", "btnGerContaCorrente"},
    {"dbeFilTpReceCDREDUCONT", "dbeFilTpRecebDSCONTCORR", "btnFilTpReceConta"},
    {"dbeFilCDREDUCONT", "dbeFilDSCONTCORR", "btnConCor"},
};
// One write-off lookup per row, with width 2 and the key TIPOBAIXARECNCAD.
constexpr CodeEdit kWriteOffs[] = {
    {"dbeGerCDTPBAIXAREC", "dbeGerNMTPBAIXAREC", "btnGerTpBaixCtReceber"},
    {"dbeFilTpReceCDTPBAIXAREC", "dbeFilTpRecebNMTPBAIXAREC", "btnFilTpReceTpBaixa"},
    {"dbeFilCDTPBAIXAREC", "dbeFilNMTPBAIXAREC", "btnTipoBai"},
};
// One payment-form lookup per row, with width 2 and the key FORMAPGTO_NCAD.
constexpr CodeEdit kPaymentForms[] = {
    {"dbeGerCDFORMPGTO", "dbeGerNMFORMPGTO", "btnGerFormaPagamento"},
    {"dbeFilTpReceCDFORMPGTO", "dbeFilTpRecebNMFORMPGTO", "btnFilTpReceFormPgto"},
};

// A lookup on the adjustment query. `kind` is bound to P_IDAJUCTREC to pick the list, and
// notFoundKey is the message key for an unknown code.
struct Adjustment {
    CodeEdit edit;
    const char* kind;
    const char* notFoundKey;
};

// Only the first row has its own not-found key; every other row shares TPAJREC_N_CAD.
constexpr Adjustment kAdjustments[] = {
    {{"dbeGerCDAJTXADMREC", "dbeGerDSAJUCTREC", "btnGerTpAjuCtReceber"}, "D", "CDAJTXADMRECNCAD"},
    {{"dbeTpAjDifAcresc", "dbeNmTpAjDifAcresc", "btnTpAjDifAcresc"}, "A", "TPAJREC_N_CAD"},
    {{"dbeTpAjDifReduc", "dbeNmTpAjDifReduc", "btnTpAjDifReduc"}, "D", "TPAJREC_N_CAD"},
    {{"dbeAjAcrSang", "dbeNmAjAcrSang", "btnPesqAjAcrSang"}, "A", "TPAJREC_N_CAD"},
    {{"dbeAjRedSang", "dbeNmAjRedSang", "btnPesqAjRedSang"}, "D", "TPAJREC_N_CAD"},
    {{"dbeTpAjRec", "dbeDsTpAjRec", "bntTpAjRec"}, "A", "TPAJREC_N_CAD"},
    {{"dbeTpAjTxServ", "dbeNmTpAjTxServ", "btnTpAjTxServ"}, "A", "TPAJREC_N_CAD"},
    {{"dbeTpAjTxAdminTxServ", "dbeNmTpAjTxAdminTxServ", "btnTpAjTxAdminTxServ"},
     "A",
     "TPAJREC_N_CAD"},
};

}  // namespace

struct ReceivablesLookups::Impl {
    Impl(QWidget* page, const fw::TMessages& messages, std::function<QString()> branch,
         fw::DataSource* paymentTypes)
        : page(page), messages(messages), branch(std::move(branch)), paymentTypes(paymentTypes) {}

    // The lookups are made with a raw new and tracked by QPointer. If one was already destroyed
    // elsewhere, data() yields null and the delete does nothing.
    ~Impl() {
        for (const QPointer<LookupField>& lookup : lookups) delete lookup.data();
        delete clientLookup.data();
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Each query is held by a unique_ptr, so its address stays fixed when the vector grows. The
    // reference returned here stays valid for the list that keeps it.
    fw::TADOIBQuery& query(const QString& sql) {
        return *queries.emplace_back(std::make_unique<fw::TADOIBQuery>(sql));
    }

    // A null notFoundKey keeps the default key from lookupControls. Every lookup built here shows
    // the code page.
    LookupField::Settings controls(const CodeEdit& edit, int width, const char* notFoundKey) {
        LookupField::Settings settings =
            fw::lookupControls(page, edit.codeEdit, edit.nameEdit, edit.button, &messages);
        settings.width = width;
        if (notFoundKey) settings.notFoundKey = QString::fromLatin1(notFoundKey);
        settings.showCodePage = true;
        return settings;
    }

    // The list on a query whose code parameter is `codeParam` and whose all flag is `allParam`.
    void add(LookupField::Settings settings, const QString& sql, const char* codeParam,
             const char* allParam, const char* listCode, const char* listName,
             fw::QueryLookupList::ParentKeys parents = {}) {
        // Every lookup gets a fresh query, even when several share one SQL text, so their
        // parameters never interfere.
        settings.list = std::make_unique<fw::QueryLookupList>(
            query(sql), QString::fromLatin1(codeParam), QString::fromLatin1(allParam),
            std::move(parents));
        settings.listCodeField = QString::fromLatin1(listCode);
        settings.listNameField = QString::fromLatin1(listName);
        lookups.emplace_back(new LookupField(std::move(settings)));
    }

    void install();

    QWidget* page;
    const fw::TMessages& messages;
    std::function<QString()> branch;
    fw::DataSource* paymentTypes;
    std::vector<std::unique_ptr<fw::TADOIBQuery>> queries;
    QPointer<fw::TaxNumberLookup> clientLookup;
    std::vector<QPointer<LookupField>> lookups;
};

// Order of creation: accounts, write-offs, payment forms, the receivable account type, the
// adjustments, the client, the operation and the series.
void ReceivablesLookups::Impl::install() {
    for (const CodeEdit& edit : kAccounts) {
        add(controls(edit, 3, "CONTCORRNCAD"), kContCorrSql, "P_CDREDUCONT", "P_TCDREDUCONT",
            "CDREDUCONT", "DSCONTCORR");
    }
    for (const CodeEdit& edit : kWriteOffs) {
        add(controls(edit, 2, "TIPOBAIXARECNCAD"), kTipoBaixaSql, "P_CDTPBAIXAREC",
            "P_TCDTPBAIXAREC", "CDTPBAIXAREC", "NMTPBAIXAREC");
    }
    for (const CodeEdit& edit : kPaymentForms) {
        add(controls(edit, 2, "FORMAPGTO_NCAD"), kFormPgtoSql, "P_CDFORMPGTO", "P_TCDFORMPGTO",
            "CDFORMPGTO", "NMFORMPGTO");
    }
    add(controls({"dbeGerCDTPCTRECEB", "dbeGerDSTPCTRECEB", "btnGerTpContaReceber"}, 6,
                 "TIPOCTRECEBERNCAD"),
        kTipoCtReceberSql, "P_CDTPCTRECEB", "P_TCDTPCTRECEB", "CDTPCTRECEB", "DSTPCTRECEB");
    // `kind` is captured by value, so each parent key returns its own row's kind when the list
    // runs. For example, the second row always binds P_IDAJUCTREC to "A".
    for (const Adjustment& adjustment : kAdjustments) {
        const QString kind = QString::fromLatin1(adjustment.kind);
        add(controls(adjustment.edit, 4, adjustment.notFoundKey), kTpAjRecSql, "P_CDAJUCTREC",
            "P_TCDAJUCTREC", "CDAJUCTREC", "DSAJUCTREC",
            {{QStringLiteral("P_IDAJUCTREC"), [kind] { return kind; }}});
    }

    // The client is searched by tax number rather than by code. The found CDCLIENTE, NMRAZSOCCLIE,
    // NRINSJURCLIE and IDTPIJURCLIE go to the fields of `paymentTypes`.
    fw::TaxNumberLookup::Settings client;
    client.taxNumberEdit = fw::requiredControl<QLineEdit>(page, "dbeGerNRINSJURCLIE");
    client.searchButton = fw::requiredControl<fw::TBtnPesquisa>(page, "btnGerCliente");
    client.record = paymentTypes;
    // The branch parameter calls fw::FiliProc() each time the list is queried, not once here.
    client.list = std::make_unique<fw::QueryLookupList>(
        query(kClienteSql), QStringLiteral("P_NRINSJURCLIE"), QStringLiteral("P_TNRINSJURCLIE"),
        fw::QueryLookupList::ParentKeys{
            {QStringLiteral("P_CDFILIAL"), [] { return fw::FiliProc(); }}});
    client.codeField = QStringLiteral("CDCLIENTE");
    client.nameField = QStringLiteral("NMRAZSOCCLIE");
    client.taxNumberField = QStringLiteral("NRINSJURCLIE");
    client.personTypeField = QStringLiteral("IDTPIJURCLIE");
    client.messages = &messages;
    client.notFoundKey = QStringLiteral("CLIENTENCAD");
    client.showEditPage = true;
    clientLookup = new fw::TaxNumberLookup(std::move(client));

    // The operation's IDENTRSAIDOP is copied from the list row into the field of the same name.
    LookupField::Settings operation = controls(
        {"dbeFilCDTPOPERCNTREC", "dbeFilNMTIPOOPERCNTREC", "btnTipOper"}, 2, "TIPOOPERNCAD");
    operation.copies = {{QStringLiteral("IDENTRSAIDOP"), QStringLiteral("IDENTRSAIDOP")}};
    add(std::move(operation), kTipoOperacSql, "CDTIPOOPER", "TCDTIPOOPER", "CDTIPOOPER",
        "NMTIPOOPER");

    // An unknown series is kept as typed, without a description and without a message.
    LookupField::Settings series =
        controls({"dbeFilCDSERIECNTREC", "dbeFilDSSERIECNTREC", "btnSerie"}, 0, nullptr);
    // The series' company and state and municipal registrations are copied with it. The SQL
    // matches these to the branch's FILIAL row.
    series.copies = {{QStringLiteral("CDEMPRESA"), QStringLiteral("CDEMPRESA")},
                     {QStringLiteral("CDINSCESTA"), QStringLiteral("CDINSCESTA")},
                     {QStringLiteral("CDINSCMUNI"), QStringLiteral("CDINSCMUNI")}};
    // The lambda calls `branch` each time the list is queried, so the series always follow the
    // branch the tab currently supplies.
    add(std::move(series), kSerieSql, "CDSERIE", "TCDSERIE", "CDSERIE", "DSSERIE",
        {{QStringLiteral("CDFILIAL"), [this] { return branch(); }}});
}

// The lookups are installed here, so every lookup and the client lookup exist before any method
// can be called.
ReceivablesLookups::ReceivablesLookups(QWidget* page, const fw::TMessages& messages,
                                       std::function<QString()> branch,
                                       fw::DataSource* paymentTypes)
    : impl_(std::make_unique<Impl>(page, messages, std::move(branch), paymentTypes)) {
    impl_->install();
}

ReceivablesLookups::~ReceivablesLookups() = default;

// Finds the lookup attached to the named code edit and runs its check. It throws std::logic_error
// when that edit has no lookup, for example when a name is passed that install never used.
void ReceivablesLookups::check(const char* codeEdit) const {
    LookupField* lookup = LookupField::of(fw::requiredControl<QLineEdit>(impl_->page, codeEdit));
    if (!lookup) throw std::logic_error(std::string("Sem pesquisa no controle ") + codeEdit);
    lookup->check();
}

// clientLookup is assigned in install, which the constructor always runs, so it is set here unless
// the lookup was destroyed elsewhere.
void ReceivablesLookups::checkClient() const { impl_->clientLookup->check(); }

}  // namespace vnd::screens
