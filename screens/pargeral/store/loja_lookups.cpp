/*
 * Creates the code lookups of the store tab from fixed tables of edit names and SQL texts. Each
 * lookup is a LookupField built from settings that name its code edit, name edit, search button,
 * list query and not-found message key. Impl owns the list queries and tracks the lookups, and the
 * constructor runs install once, which requires cdsLOJA's data source to be registered already.
 * Lists narrowed by branch, store or stock room read those values from the current cdsLOJA row
 * through parent-key callbacks when the query runs. check finds the lookup attached to a named
 * edit and runs its exit check, which is the entry point used by the post rules.
 */
#include "screens/pargeral/store/loja_lookups.h"

#include <QLineEdit>
#include <QPointer>
#include <stdexcept>
#include <vector>

#include "framework/controls/edit_mask_support.h"
#include "framework/controls/required_control.h"
#include "framework/controls/record_set_row.h"
#include "framework/core/host_values.h"
#include "framework/core/lookup_query.h"
#include "framework/lookup/lookup_builders.h"
#include "framework/lookup/lookup_field.h"

namespace vnd::screens {
namespace {

using fw::LookupField;

// Each query takes the typed code and a flag parameter. With the flag at 'T', the code condition
// is bypassed and the whole list returns; otherwise only the matching row is returned. Product
// rows are limited to those with a stock code.
const QString kProdutoSql = QStringLiteral(
    "SELECT CDPRODUTO, CDARVPROD, NMPRODUTO FROM PRODUTO WHERE (CDPRODESTO IS NOT NULL) AND "
    "((CDARVPROD = :CDARVPROD) OR (:TCDARVPROD = 'T')) ORDER BY CDARVPROD");
const QString kVendedorSql = QStringLiteral(
    "SELECT CDVENDEDOR, NMRAZSOCVEN FROM VENDEDOR WHERE ((CDVENDEDOR = :CDVENDEDOR) OR "
    "(:TCDVENDEDOR = 'T')) ORDER BY CDVENDEDOR");
const QString kGrupoCorSql = QStringLiteral(
    "SELECT CDGRPOCOR, DSGRPOCOR FROM GRUPOCOR WHERE ((CDGRPOCOR = :CDGRPOCOR) OR "
    "(:TCDGRPOCOR = 'T')) ORDER BY CDGRPOCOR");
// The stock-room list excludes a blank code and is restricted to the store's branch.
const QString kAlmoxarifadoSql = QStringLiteral(
    "SELECT CDALMOXARIFE, DSALMOXARIFE FROM ALMOXARIFADO WHERE (CDFILIAL = :CDFILIAL) AND "
    "(CDALMOXARIFE <> ' ') AND ((CDALMOXARIFE = :CDALMOXARIFE) OR (:TCDALMOXARIFE = 'T')) "
    "ORDER BY CDALMOXARIFE");
// Locations are restricted to both the store's branch and its stock room, so this list needs two
// parent keys.
const QString kLocalEstoqueSql = QStringLiteral(
    "SELECT CDLOCALESTOQ, DSLOCALESTOQ FROM LOCALESTOQUE WHERE (CDFILIAL = :CDFILIAL) AND "
    "(CDALMOXARIFE = :CDALMOXARIFE) AND (CDLOCALESTOQ <> ' ') AND ((CDLOCALESTOQ = "
    ":CDLOCALESTOQ) OR (:TCDLOCALESTOQ = 'T')) ORDER BY CDLOCALESTOQ");
const QString kTabePrecSql = QStringLiteral(
    "SELECT CDTABEPREC, NMTABEPREC, CDFILIAL FROM TABEPREC WHERE (CDFILIAL = :CDFILIAL) AND "
    "((CDTABEPREC = :CDTABEPREC) OR (:TCDTABEPREC = 'T')) ORDER BY CDTABEPREC");
// Only operation types with IDENTRSAIDOP = 'S' are listed.
const QString kTipoOperacSql = QStringLiteral(
    "SELECT CDTIPOOPER, NMTIPOOPER, IDENTRSAIDOP FROM TIPOOPERAC WHERE (IDENTRSAIDOP = 'S') AND "
    "((CDTIPOOPER = :CDTIPOOPER) OR (:TCDTIPOOPER = 'T')) ORDER BY CDTIPOOPER");
// This query names its parameters with a P_ prefix, unlike the others, so install builds its list
// by hand.
const QString kMesaSql = QStringLiteral(
    "SELECT CDFILIAL, CDLOJA, NRMESA, NMMESA FROM MESA WHERE (CDFILIAL = :P_CDFILIAL) AND "
    "(CDLOJA = :P_CDLOJA) AND ((NRMESA = :P_MESA) OR (:P_TODOS = 'T')) ORDER BY NRMESA");

// A product edit: the row's tree-code field it shows and the product-code field it fills.
struct ProductEdit {
    const char* codeEdit;
    const char* nameEdit;
    const char* button;
    const char* treeField;
    const char* productField;
};

// Each of the six products is typed by tree code. The row keeps both the tree code (treeField) and
// the product code (productField), and the list's CDPRODUTO fills the latter.
constexpr ProductEdit kProducts[] = {
    {"medCDARVCOUVER", "dbeNMPRODCOUVER", "btnProdCouver", "CDARVCOUVER", "CDPRODCOUVER"},
    {"medCDARVCONSUM", "dbeNMPRODCONSUM", "btnConsM", "CDARVCONSUM", "CDPRODCONSUM"},
    {"medCDARVCONSUF", "dbeNMPRODCONSUF", "btnConsF", "CDARVCONSUF", "CDPRODCONSUF"},
    {"medCdArqProdTaxa", "dbeNMPRODTAXA", "btnProdTaxa", "CDARVTAXA", "CDPRODTAXASERV"},
    {"medCdArqProdTaxaExcede", "dbeNMPRODTAXAEXCEDE", "btnProdTaxaExcede", "CDARVTAXAEXCEDE",
     "CDPRODTXEXCEDE"},
    {"medCdArqProdEntr", "dbeNMPRODENTR", "btnProdEntr", "CDARVENTR", "CDPRODTAXAENTR"},
};

struct GroupEdit {
    const char* codeEdit;
    const char* nameEdit;
    const char* button;
};

// The five group edits share one SQL text, but add gives each its own query object.
constexpr GroupEdit kGroups[] = {
    {"dbeCDGRPOCORPED", "dbeNMOBSARVPED", "btnGrupoPed"},
    {"dbeCDGRPOCORCAN", "dbeNMOBSARVCAN", "btnGrupoCan"},
    {"dbeCDGRPOCORCANCUP", "dbeNMOBSARVCANCUP", "btnGrupoCanCup"},
    {"dbeCDGRPOCORDESC", "dbeNMOBSARVDESC", "btnGrupoDesc"},
    {"dbeCDGROBENVMENSP", "dbeNMOBSERVMSGPROD", "btnPesqMsgProd"},
};

}  // namespace

struct LojaLookups::Impl {
    Impl(fw::TfrmPadraoGrid& screen, QWidget* page, const fw::TMessages& messages)
        : screen(screen), page(page), messages(messages) {}

    ~Impl() {
        // Deletes only lookups whose QPointer is still set. A lookup already destroyed with its
        // edit has cleared its pointer, so no lookup is deleted twice. This body runs before the
        // members are destroyed, so the lookups go before the queries they use.
        for (const QPointer<LookupField>& lookup : lookups) delete lookup.data();
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // The store's value of a field; empty while cdsLOJA has no row.
    QString loja(const char* field) const {
        // Looked up on every call instead of cached, so each callback sees the record set as it is
        // when the query runs.
        RecordSet* record = screen.data().recordSet(QStringLiteral("cdsLOJA"));
        // A missing or closed cdsLOJA gives an empty value, so a branch-filtered list then matches
        // the empty key instead of failing.
        if (!record || !record->active()) return {};
        return fw::fieldText(*record, field);
    }

    fw::TADOIBQuery& query(const QString& sql) {
        // Each lookup gets its own query object, owned by queries. The unique_ptr keeps its
        // address fixed as the vector grows, which the returned reference and the lookup's list
        // depend on.
        return *queries.emplace_back(std::make_unique<fw::TADOIBQuery>(sql));
    }

    void add(LookupField::Settings settings, const QString& sql, const char* listCode,
             const char* listName, fw::QueryLookupList::ParentKeys parents = {}) {
        fw::listOnQuery(settings, query(sql), QString::fromLatin1(listCode),
                        QString::fromLatin1(listName), std::move(parents));
        settings.showCodePage = true;
        // The lookup is created with new and tracked through a QPointer, because it may also be
        // destroyed with its edit.
        lookups.emplace_back(new LookupField(std::move(settings)));
    }

    LookupField::Settings controls(const char* code, const char* name, const char* button,
                                   int width, const char* notFoundKey) {
        LookupField::Settings settings = fw::lookupControls(page, code, name, button, &messages);
        settings.width = width;
        settings.notFoundKey = QString::fromLatin1(notFoundKey);
        return settings;
    }

    fw::QueryLookupList::ParentKeys storesBranch() {
        // Returns a fresh parent-key list, so a caller may extend it, as the location lookup does.
        return {{QStringLiteral("CDFILIAL"), [this] { return loja("CDFILIAL"); }}};
    }

    void install();

    fw::TfrmPadraoGrid& screen;
    QWidget* page;
    const fw::TMessages& messages;
    std::vector<std::unique_ptr<fw::TADOIBQuery>> queries;
    // The lookups live as children of their edits and use the queries above: the ones still
    // alive go with this object, whichever goes first.
    std::vector<QPointer<LookupField>> lookups;
};

void LojaLookups::Impl::install() {
    fw::DataSource* store = screen.data().dataSourceOf(QStringLiteral("cdsLOJA"));
    // Throws before any lookup exists, so a wrong construction order fails at once with nothing
    // half installed.
    if (!store) throw std::logic_error("cdsLOJA deve ser registrado antes das pesquisas da loja.");

    for (const ProductEdit& product : kProducts) {
        LookupField::Settings settings =
            controls(product.codeEdit, product.nameEdit, product.button, 0, "PRODNCAD");
        fw::setEditMask(settings.codeEdit, fw::DBPict(0));
        // The code edit is not bound to the row. rowCode tells the lookup which row field to show
        // (the tree code) and which to fill with the list's CDPRODUTO.
        settings.rowCode = LookupField::RowCode{.row = store,
                                                .shownField = QString::fromLatin1(product.treeField),
                                                .keyField = QString::fromLatin1(product.productField),
                                                .listKeyField = QStringLiteral("CDPRODUTO")};
        // All six product lookups use the same SQL text and match the typed value against
        // CDARVPROD, each with its own query object.
        add(std::move(settings), kProdutoSql, "CDARVPROD", "NMPRODUTO");
    }

    // The width numbers passed to controls give each code edit its size: 4 for the waiter, 2 for
    // the groups and the operation type, 3 for the price table. The product and stock lookups pass
    // 0.
    add(controls("dbeCDVENDPADRAO", "dbeNMRAZSOCVEN", "btnVendedor", 4, "GARNCAD"), kVendedorSql,
        "CDVENDEDOR", "NMRAZSOCVEN");
    for (const GroupEdit& group : kGroups) {
        add(controls(group.codeEdit, group.nameEdit, group.button, 2, "GRUPNCAD"), kGrupoCorSql,
            "CDGRPOCOR", "DSGRPOCOR");
    }

    add(controls("dbeCDALMOXARIFE", "dbeDSALMOXARIFE", "btnAlmoxarifado", 0, "ALMOXNCAD"),
        kAlmoxarifadoSql, "CDALMOXARIFE", "DSALMOXARIFE", storesBranch());
    // The location list extends the branch key with the store's CDALMOXARIFE.
    fw::QueryLookupList::ParentKeys roomOfTheBranch = storesBranch();
    roomOfTheBranch.emplace_back(QStringLiteral("CDALMOXARIFE"),
                                 [this] { return loja("CDALMOXARIFE"); });
    add(controls("dbeCDLOCALESTOQ", "dbeDSLOCALESTOQ", "bntLocalizacao", 0, "LOCESTQNCAD"),
        kLocalEstoqueSql, "CDLOCALESTOQ", "DSLOCALESTOQ", std::move(roomOfTheBranch));
    add(controls("dbelCDTABEPREC", "dbelNMTABEPREC", "btnTabPrecLoja", 3, "TABEPRECNCAD"),
        kTabePrecSql, "CDTABEPREC", "NMTABEPREC", storesBranch());

    LookupField::Settings operation =
        controls("dbeCDTIPOOPERLOJA", "dbeNMTIPOOPERLOJA", "btnTipoOperacLoja", 2, "TIPOOPERNCAD");
    // Copies the chosen type's IDENTRSAIDOP into the row field of the same name.
    operation.copies = {{QStringLiteral("IDENTRSAIDOP"), QStringLiteral("IDENTRSAIDOP")}};
    add(std::move(operation), kTipoOperacSql, "CDTIPOOPER", "NMTIPOOPER");

    // The tables of the store shown: the branch and the store are the row's.
    LookupField::Settings table = controls("dbeNrMesaPadrao", "dbeNmMesa", "btpPesqMesa", 4,
                                           "MESA_N_CAD");
    // Builds the table list directly with QueryLookupList, naming P_MESA as the code parameter and
    // P_TODOS as the all-flag, instead of going through add.
    fw::TADOIBQuery& tables = query(kMesaSql);
    table.list = std::make_unique<fw::QueryLookupList>(
        tables, QStringLiteral("P_MESA"), QStringLiteral("P_TODOS"),
        fw::QueryLookupList::ParentKeys{
            {QStringLiteral("P_CDFILIAL"), [this] { return loja("CDFILIAL"); }},
            {QStringLiteral("P_CDLOJA"), [this] { return loja("CDLOJA"); }}});
    table.listCodeField = QStringLiteral("NRMESA");
    table.listNameField = QStringLiteral("NMMESA");
    // Sets by hand what add sets for every other lookup.
    table.showCodePage = true;
    lookups.emplace_back(new LookupField(std::move(table)));
}

LojaLookups::LojaLookups(fw::TfrmPadraoGrid& screen, QWidget* lojaPage,
                         const fw::TMessages& messages)
    : impl_(std::make_unique<Impl>(screen, lojaPage, messages)) {
    // If install throws, the already built impl_ is destroyed, which deletes the lookups and
    // queries made so far.
    impl_->install();
}

LojaLookups::~LojaLookups() = default;

void LojaLookups::check(const char* codeEdit) const {
    // LookupField::of finds the lookup attached to the edit. A null result means no lookup was
    // installed on that edit.
    LookupField* lookup = LookupField::of(fw::requiredControl<QLineEdit>(impl_->page, codeEdit));
    if (!lookup) {
        throw std::logic_error(std::string("Sem pesquisa no controle ") + codeEdit);
    }
    // Errors from the check itself, such as a code not found, pass through to the caller, where
    // LojaRules opens and focuses the edit.
    lookup->check();
}

}  // namespace vnd::screens
