/*
 * Wires the code lookups of the Filial tab. Impl finds each code edit, name edit and search button
 * by object name in the page, and pairs them with either an SQL query on the host database or a
 * remote method that fills an auxiliary record set. It keeps the resulting lookup objects.
 * install() runs once from the constructor and needs cdsPARAVEND already registered in the screen.
 * Parent keys are read through lambdas from the current cdsPARAVEND row or the filter edit, so
 * each search uses the values present when it runs. The public exit handlers only forward to the
 * matching lookup's check().
 */
#include "screens/pargeral/branch/filial_lookups.h"

#include <QLineEdit>
#include <QPointer>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/controls/btn_pesquisa.h"
#include "framework/controls/edit_mask_support.h"
#include "framework/controls/required_control.h"
#include "framework/core/lookup_query.h"
#include "framework/core/messages.h"
#include "framework/lookup/lookup_builders.h"
#include "framework/lookup/lookup_field.h"
#include "framework/lookup/query_lookup_list.h"
#include "framework/lookup/remote_lookup_list.h"
#include "framework/lookup/tax_number_lookup.h"

namespace vnd::screens {
namespace {

using fw::LookupField;
using fw::QueryLookupList;
using fw::RemoteLookupList;

// Wait animations: the product family's list loads like a record; the other lists and checks
// by remote method are searches.
constexpr int kWaitLoading = 1;
constexpr int kWaitSearch = 6;

// Every query follows one pattern: a code parameter plus a T flag parameter; binding the flag to
// 'T' lists every row, and any other value restricts to the given code. Clients are also limited
// to those linked to the branch in CLIENFILIAL and to active ones (IDCLIEATIV 'S' or null).
const QString kClienteSql = QStringLiteral(
    "SELECT C.CDCLIENTE, C.NRINSJURCLIE, C.NMRAZSOCCLIE, C.IDTPIJURCLIE FROM CLIENTE C, "
    "CLIENFILIAL CF WHERE (CF.CDFILIAL = :CDFILIAL) AND (C.CDCLIENTE = CF.CDCLIENTE) AND "
    "((C.NRINSJURCLIE = :NRINSJURCLIE) OR (:TNRINSJURCLIE = 'T')) AND ((C.IDCLIEATIV = 'S') OR "
    "(C.IDCLIEATIV IS NULL)) ORDER BY C.CDCLIENTE");
const QString kCcusClieSql = QStringLiteral(
    "SELECT CDCCUSCLIE, NMCCUSCLIE FROM CCUSCLIE WHERE (CDCLIENTE = :CDCLIENTE) AND "
    "((CDCCUSCLIE = :CDCCUSCLIE) OR (:TCDCCUSCLIE = 'T')) ORDER BY CDCCUSCLIE");
const QString kTipoConsSql = QStringLiteral(
    "SELECT CDTIPOCONS, NMTIPOCONS FROM TIPOCONS WHERE ((CDTIPOCONS = :CDTIPOCONS) OR "
    "(:TCDTIPOCONS = 'T')) ORDER BY CDTIPOCONS");
const QString kOperadorSql = QStringLiteral(
    "SELECT CDOPERADOR, NMOPERADOR FROM OPERADOR WHERE ((CDOPERADOR = :CDOPERADOR) OR "
    "(:TCDOPERADOR = 'T')) ORDER BY CDOPERADOR");
// Price tables can be filtered by branch with the same flag pattern; the price-table lookup binds
// TCDFILIAL empty, so only the row's branch is listed.
const QString kTabePrecSql = QStringLiteral(
    "SELECT CDTABEPREC, NMTABEPREC, CDFILIAL FROM TABEPREC WHERE ((CDFILIAL = :CDFILIAL) OR "
    "(:TCDFILIAL = 'T')) AND ((CDTABEPREC = :CDTABEPREC) OR (:TCDTABEPREC = 'T')) ORDER BY "
    "CDFILIAL, CDTABEPREC");
// Series are keyed by company and by the state and municipal registrations, which installSeries
// reads from qryFILIAL before the list opens.
const QString kSerieNfSql = QStringLiteral(
    "SELECT CDEMPRESA, CDINSCESTA, CDINSCMUNI, CDSERIE, DSSERIE FROM SERIENF WHERE (CDEMPRESA = "
    ":CDEMPRESA) AND (CDINSCESTA = :CDINSCESTA) AND (CDINSCMUNI = :CDINSCMUNI) AND ((CDSERIE = "
    ":CDSERIE) OR (:TCDSERIE = 'T')) ORDER BY CDSERIE");
const QString kFilialSql = QStringLiteral(
    "SELECT CDFILIAL, NMFILIAL, CDEMPRESA, CDINSCMUNI, CDINSCESTA FROM FILIAL WHERE ((CDFILIAL = "
    ":CDFILIAL) OR (:TCDFILIAL = 'T')) ORDER BY CDFILIAL");
const QString kGrupProdSql = QStringLiteral(
    "SELECT CDGRUPPROD, NMGRUPPROD FROM GRUPPROD WHERE ((CDGRUPPROD = :CDGRUPPROD) OR "
    "(:TCDGRUPPROD = 'T')) ORDER BY CDGRUPPROD");
// Uses P_ prefixed parameter names with the 'T' literal on the left; installCashRegister gives
// QueryLookupList these same names.
const QString kCaixaPesqSql = QStringLiteral(
    "SELECT CDCAIXA, NMCAIXA FROM CAIXA WHERE CDFILIAL = :P_CDFILIAL AND ((CDCAIXA = :P_CDCAIXA) "
    "OR ('T' = :P_TCDCAIXA)) ORDER BY 1, 2");

// Not-found texts by key; the notFoundKey set on each lookup below names one of these keys.
fw::TMessages lookupMessages() {
    return fw::TMessages(
        QStringLiteral("CLIENTENCAD|Cliente não cadastrado.\n"
                       "CCUSTONCAD|Centro de custo não cadastrado para o cliente informado.\n"
                       "TIPOCONSNCAD|Tipo consumidor não cadastrado.\n"
                       "OPERADORNCAD|Operador não cadastrado.\n"
                       "Fam_n_cad|Família de Produtos não cadastrada para a filial.\n"
                       "TABEPRECNCAD|Tabela de preço não cadastrada.\n"
                       "TIPORETI_N_CAD|Tipo de retirada não cadastrado.\n"
                       "SETORNCAD|Setor não cadastrado.\n"
                       "GRUPOPRODNCAD|Grupo de Produto não cadastrado.\n"
                       "CAIXA_N|Caixa não cadastrado para a filial informada.\n"
                       "VERBA_N_CAD|Verba de consumo não cadastrada.\n"
                       "LOCAL_N_CAD|Local de consumo não cadastrado."));
}

}  // namespace

// Owns the queries, the message table and the connection source that the lookups reference, and
// its destructor deletes the lookups before these members go.
struct FilialLookups::Impl {
    Impl(fw::TfrmPadraoGrid& screen, QWidget* page, ConnectionSource net)
        : screen(screen),
          page(page),
          medFilial(fw::requiredControl<QLineEdit>(page, "medFilial")),
          net(std::move(net)),
          messages(lookupMessages()) {}

    // The record's value of a field; empty while cdsPARAVEND is inactive.
    QString paravend(const char* field) const {
        // The record set is fetched on every call, so a parent key reflects the current row at the
        // moment the list opens.
        RecordSet* record = screen.data().recordSet(QStringLiteral("cdsPARAVEND"));
        if (!record || !record->active()) return {};
        return QString::fromStdString(record->field(field).asString());
    }

    // The branch typed in the tab's filter.
    QString filterBranch() const { return fw::maskedText(medFilial); }

    // A code edit, its name edit and its search button, found by name.
    LookupField::Settings controls(const char* code, const char* name, const char* button) {
        // The message table is passed by address; it lives in this Impl, next to the lookups that
        // use it.
        return fw::lookupControls(page, code, name, button, &messages);
    }

    // A lookup on the host's database: on failure the sub-tab holding the code is made current.
    LookupField* queryLookup(LookupField::Settings settings, fw::TADOIBQuery& query,
                             const QString& listCode, const QString& listName,
                             QueryLookupList::ParentKeys parents = {}) {
        // parents maps query parameter names to functions that are evaluated when the list is
        // opened.
        fw::listOnQuery(settings, query, listCode, listName, std::move(parents));
        // Only host-database lookups set showCodePage, which makes the sub-tab holding the code
        // current on failure; the remote lookups leave it unset.
        settings.showCodePage = true;
        return new LookupField(std::move(settings));
    }

    // A lookup by remote method into an auxiliary record set: on failure only the focus moves.
    LookupField* remoteLookup(LookupField::Settings settings, const char* method,
                              RemoteLookupList::Arguments arguments, const char* auxiliarySet,
                              const QString& listCode, const QString& listName, int waitKind) {
        fw::listOnRemote(settings, screen.data(), connection(), method, std::move(arguments),
                         QString::fromLatin1(auxiliarySet), listCode, listName, waitKind);
        return new LookupField(std::move(settings));
    }

    RemoteLookupList::ConnectionSource connection() {
        // The lambda captures this and calls net on each use, so a remote list asks the source for
        // its connection at search time.
        return [this]() -> RemoteConnection& { return net(); };
    }

    // A QPointer turns null when its lookup was already destroyed with its edit, so each delete
    // here either frees a live lookup or does nothing.
    ~Impl() {
        delete client.data();
        for (LookupField* lookup :
             {costCentre.data(), consumerType.data(), operatorCode.data(), family.data(),
              priceTable.data(), series.data(), withdrawalType.data(), sector.data(),
              productGroup.data(), cashRegister.data(), allowance.data(), place.data()}) {
            delete lookup;
        }
    }
    // Copying is refused because the lambdas handed to the lookups capture this.
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void install();
    void installClient();
    void installSeries();
    void installFamily();
    void installCashRegister();

    fw::TfrmPadraoGrid& screen;
    QWidget* page;
    QLineEdit* medFilial;
    ConnectionSource net;
    fw::TMessages messages;

    // The queries are declared after the message table and before the QPointers; the destructor
    // body deletes the lookups while the queries are still alive.
    fw::TADOIBQuery qryCLIENTE{kClienteSql};
    fw::TADOIBQuery qryCCUSCLIE{kCcusClieSql};
    fw::TADOIBQuery qryTIPOCONS{kTipoConsSql};
    fw::TADOIBQuery qryOPERADOR{kOperadorSql};
    fw::TADOIBQuery qryTABEPREC{kTabePrecSql};
    fw::TADOIBQuery qrySERIENF{kSerieNfSql};
    fw::TADOIBQuery qryFILIAL{kFilialSql};
    fw::TADOIBQuery qryGRUPPROD{kGrupProdSql};
    fw::TADOIBQuery qryCaixaPesq{kCaixaPesqSql};

    // The lookups live as children of their edits but use the queries and the connection
    // above: the ones still alive go with this object, whichever goes first.
    QPointer<fw::TaxNumberLookup> client;
    QPointer<LookupField> costCentre;
    QPointer<LookupField> consumerType;
    QPointer<LookupField> operatorCode;
    QPointer<LookupField> family;
    QPointer<LookupField> priceTable;
    QPointer<LookupField> series;
    QPointer<LookupField> withdrawalType;
    QPointer<LookupField> sector;
    QPointer<LookupField> productGroup;
    QPointer<LookupField> cashRegister;
    QPointer<LookupField> allowance;
    QPointer<LookupField> place;
};

// installClient runs first and throws when cdsPARAVEND is not registered, before any other lookup
// is created.
void FilialLookups::Impl::install() {
    installClient();

    LookupField::Settings ccus = controls("dbeCDCCUSCLIE", "dbeNMCCUSCLIE", "btnCentroCusto");
    ccus.width = 10;
    ccus.notFoundKey = QStringLiteral("CCUSTONCAD");
    // Cost centres depend on the row's client: CDCLIENTE is read from cdsPARAVEND when the list
    // opens, so a different client gives a different list.
    costCentre = queryLookup(
        std::move(ccus), qryCCUSCLIE, QStringLiteral("CDCCUSCLIE"), QStringLiteral("NMCCUSCLIE"),
        {{QStringLiteral("CDCLIENTE"), [this] { return paravend("CDCLIENTE"); }}});

    LookupField::Settings tipoCons =
        controls("dbeCDTIPOCONS", "dbeNMTIPOCONS", "btnTipoConsumidor");
    tipoCons.width = 2;
    tipoCons.notFoundKey = QStringLiteral("TIPOCONSNCAD");
    consumerType = queryLookup(std::move(tipoCons), qryTIPOCONS, QStringLiteral("CDTIPOCONS"),
                               QStringLiteral("NMTIPOCONS"));

    LookupField::Settings oper = controls("dbeCDOPERADOR", "dbeNMOPERADOR", "btnOperador");
    oper.width = 12;
    oper.notFoundKey = QStringLiteral("OPERADORNCAD");
    operatorCode = queryLookup(std::move(oper), qryOPERADOR, QStringLiteral("CDOPERADOR"),
                               QStringLiteral("NMOPERADOR"));

    installFamily();

    LookupField::Settings tabe = controls("dbeCDTABEPREC", "dbeNMTABEPREC", "btnTabelaPreco");
    tabe.width = 3;
    tabe.notFoundKey = QStringLiteral("TABEPRECNCAD");
    // Example: with the row's branch 5, CDFILIAL is bound to 5 and TCDFILIAL to empty, so the SQL
    // flag test fails and only branch 5's price tables appear.
    priceTable = queryLookup(std::move(tabe), qryTABEPREC, QStringLiteral("CDTABEPREC"),
                             QStringLiteral("NMTABEPREC"),
                             {{QStringLiteral("CDFILIAL"), [this] { return paravend("CDFILIAL"); }},
                              {QStringLiteral("TCDFILIAL"), [] { return QString(); }}});

    installSeries();

    LookupField::Settings reti = controls("dbeCDTIPORETI", "dbeNMTIPORETI", "btnTipoReti");
    reti.width = 2;
    reti.notFoundKey = QStringLiteral("TIPORETI_N_CAD");
    // Withdrawal types and sectors pass fw::codeAndAllFlag as arguments, while allowance and place
    // pass fw::codeOrAll; each remote list fills its own auxiliary record set.
    withdrawalType =
        remoteLookup(std::move(reti), "getTipoReti", fw::codeAndAllFlag, "cdsTipoReti",
                     QStringLiteral("CDTIPORETI"), QStringLiteral("NMTIPORETI"), kWaitSearch);

    LookupField::Settings setor = controls("dbeCDSETOR", "dbeNMSETOR", "btnSetor");
    setor.width = 4;
    setor.notFoundKey = QStringLiteral("SETORNCAD");
    sector = remoteLookup(std::move(setor), "GetSetor", fw::codeAndAllFlag, "cdsSetor",
                          QStringLiteral("CDSETOR"), QStringLiteral("NMSETOR"), kWaitSearch);

    LookupField::Settings grupo = controls("dbeCDGRPRODPDV", "dbeNMGRUPPRODPDV", "btnGrupoProdPDV");
    grupo.width = 10;
    grupo.notFoundKey = QStringLiteral("GRUPOPRODNCAD");
    productGroup = queryLookup(std::move(grupo), qryGRUPPROD, QStringLiteral("CDGRUPPROD"),
                               QStringLiteral("NMGRUPPROD"));

    installCashRegister();

    LookupField::Settings verba =
        controls("dbeCDVERBAPADRAO", "dbeNMVERBAPADRAO", "btnCDVERBAPADRAO");
    verba.width = 3;
    verba.notFoundKey = QStringLiteral("VERBA_N_CAD");
    allowance = remoteLookup(std::move(verba), "getVerbaConsumo", fw::codeOrAll, "cdsVerbaConsumo",
                             QStringLiteral("CDVERBA"), QStringLiteral("NMVERBA"), kWaitSearch);

    LookupField::Settings local =
        controls("dbeCDLOCALPADRAO", "dbeNMLOCALPADRAO", "btnCDLOCALPADRAO");
    local.width = 3;
    local.notFoundKey = QStringLiteral("LOCAL_N_CAD");
    place = remoteLookup(std::move(local), "getLocalConsumo", fw::codeOrAll, "cdsLocalConsumo",
                         QStringLiteral("CDLOCAL"), QStringLiteral("NMLOCAL"), kWaitSearch);
}

void FilialLookups::Impl::installClient() {
    // The client lookup is given this data source directly, so its absence is reported here with a
    // logic_error.
    fw::DataSource* record = screen.data().dataSourceOf(QStringLiteral("cdsPARAVEND"));
    if (!record) {
        throw std::logic_error("cdsPARAVEND deve ser registrado antes das pesquisas da filial.");
    }
    fw::TaxNumberLookup::Settings settings;
    settings.taxNumberEdit = fw::requiredControl<QLineEdit>(page, "medNRINSJURCLIE");
    settings.searchButton = fw::requiredControl<fw::TBtnPesquisa>(page, "btnCliente");
    settings.record = record;
    // Clients are searched by tax number: NRINSJURCLIE is the code parameter and TNRINSJURCLIE the
    // all flag, restricted to the row's branch.
    settings.list = std::make_unique<QueryLookupList>(
        qryCLIENTE, QStringLiteral("NRINSJURCLIE"), QStringLiteral("TNRINSJURCLIE"),
        QueryLookupList::ParentKeys{
            {QStringLiteral("CDFILIAL"), [this] { return paravend("CDFILIAL"); }}});
    settings.codeField = QStringLiteral("CDCLIENTE");
    settings.nameField = QStringLiteral("NMRAZSOCCLIE");
    settings.taxNumberField = QStringLiteral("NRINSJURCLIE");
    settings.personTypeField = QStringLiteral("IDTPIJURCLIE");
    settings.messages = &messages;
    settings.notFoundKey = QStringLiteral("CLIENTENCAD");
    settings.showEditPage = true;
    client = new fw::TaxNumberLookup(std::move(settings));
}

void FilialLookups::Impl::installSeries() {
    // The series belong to the company and registrations of the branch in the filter. A code
    // not found is accepted: the description stays empty.
    LookupField::Settings settings = controls("dbeCDSERIE", "dbeDSSERIE", "btnSerieNF");
    settings.list = std::make_unique<QueryLookupList>(
        qrySERIENF, QStringLiteral("CDSERIE"), QStringLiteral("TCDSERIE"),
        QueryLookupList::BindParents([this](fw::TADOIBQuery& query) {
            // Closing first lets the parameters change and the query reopen for the branch now in
            // the filter.
            qryFILIAL.Close();
            qryFILIAL.setParam(QStringLiteral("CDFILIAL"), filterBranch());
            qryFILIAL.setParam(QStringLiteral("TCDFILIAL"), QString());
            qryFILIAL.Open();
            for (const char* key : {"CDEMPRESA", "CDINSCESTA", "CDINSCMUNI"}) {
                const QString name = QString::fromLatin1(key);
                query.setParam(name, qryFILIAL.IsEmpty() ? QString() : qryFILIAL.FieldText(name));
            }
        }));
    settings.listCodeField = QStringLiteral("CDSERIE");
    settings.listNameField = QStringLiteral("DSSERIE");
    settings.clearName = LookupField::ClearName::Always;
    settings.showCodePage = true;
    series = new LookupField(std::move(settings));
}

void FilialLookups::Impl::installFamily() {
    // The families of the branch in the filter; a list that cannot be loaded is reported and
    // left empty, so that no other branch's families are offered.
    LookupField::Settings settings =
        controls("dbeCdFamiSaldPadr", "dbeNmFamiProdPadr", "btnFamiProdPadr");
    settings.width = 3;
    settings.notFoundKey = QStringLiteral("Fam_n_cad");
    // The remote method receives the filter branch first and the code argument second, so families
    // follow the branch in the filter, not the row's branch.
    fw::listOnRemote(
        settings, screen.data(), connection(), "getFamSaldoFili",
        [this](const QString& code, const QString& allFlag) {
            // Only the first element of fw::codeOrAll's result is sent; together with the branch
            // it forms the two arguments.
            return std::vector<std::string>{filterBranch().toStdString(),
                                            fw::codeOrAll(code, allFlag).front()};
        },
        QStringLiteral("cdsFamiliaSaldo"), QStringLiteral("CDFAMILISALD"),
        QStringLiteral("NMFAMILISALD"), kWaitLoading);
    settings.showCodePage = true;
    family = new LookupField(std::move(settings));
}

void FilialLookups::Impl::installCashRegister() {
    // The change handler empties the name field; on failure the focus goes to the code before
    // the message, without a page change.
    LookupField::Settings settings =
        controls("dbeCDCAIXANOCASH", "dbeNMCAIXANOCASH", "btnCDCAIXANOCASH");
    settings.width = 3;
    settings.notFoundKey = QStringLiteral("CAIXA_N");
    // The register list is restricted to the row's branch through P_CDFILIAL, which is read when
    // the list opens.
    settings.list = std::make_unique<QueryLookupList>(
        qryCaixaPesq, QStringLiteral("P_CDCAIXA"), QStringLiteral("P_TCDCAIXA"),
        QueryLookupList::ParentKeys{
            {QStringLiteral("P_CDFILIAL"), [this] { return paravend("CDFILIAL"); }}});
    settings.listCodeField = QStringLiteral("CDCAIXA");
    settings.listNameField = QStringLiteral("NMCAIXA");
    settings.failureOrder = LookupField::FailureOrder::FocusThenMessage;
    cashRegister = new LookupField(std::move(settings));
}

// All setup happens here, so a missing control or record set throws before any exit handler can be
// called.
FilialLookups::FilialLookups(fw::TfrmPadraoGrid& screen, QWidget* filialPage,
                             ConnectionSource netParGeral)
    : impl_(std::make_unique<Impl>(screen, filialPage, std::move(netParGeral))) {
    impl_->install();
}

FilialLookups::~FilialLookups() = default;

// Each handler forwards to its lookup's check(); the four Vd_ handlers cover the lookups by remote
// method.
void FilialLookups::dbeCDOPERADORExit() { impl_->operatorCode->check(); }
void FilialLookups::medNRINSJURCLIEExit() { impl_->client->check(); }
void FilialLookups::dbeCDCCUSCLIEExit() { impl_->costCentre->check(); }
void FilialLookups::dbeCDTIPOCONSExit() { impl_->consumerType->check(); }
void FilialLookups::dbeCdFamiSaldPadrExit() { impl_->family->check(); }
void FilialLookups::dbeCDTABEPRECExit() { impl_->priceTable->check(); }
void FilialLookups::dbeCDSERIEExit() { impl_->series->check(); }
void FilialLookups::Vd_TipoReti() { impl_->withdrawalType->check(); }
void FilialLookups::Vd_Setor() { impl_->sector->check(); }
void FilialLookups::dbeCDGRPRODPDVExit() { impl_->productGroup->check(); }
void FilialLookups::dbeCDCAIXANOCASHExit() { impl_->cashRegister->check(); }
void FilialLookups::Vd_Verba() { impl_->allowance->check(); }
void FilialLookups::Vd_Local() { impl_->place->check(); }

}  // namespace vnd::screens
