// Lookups that write more than a bound code, on a store page over the host's real database: the
// cover-charge product typed by its tree code in an unbound edit while the row stores the
// product's internal code, and the operation type whose entry/exit flag is copied with its
// name. A row rule failing on a field written by a lookup focuses the lookup's edit.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "framework/controls/bind_controls.h"
#include "framework/controls/btn_pesquisa.h"
#include "framework/controls/control_page.h"
#include "framework/controls/data_registry.h"
#include "framework/controls/screen_rules.h"
#include "framework/core/lookup_query.h"
#include "framework/core/messages.h"
#include "framework/lookup/lookup_field.h"
#include "framework/lookup/query_lookup_list.h"
#include "gateway/abort.h"
#include "rules/row_values.h"
#include "tests/support/screen_driver.h"
#include "tests/support/screen_fixture.h"

namespace vnd::fw {
namespace {

using testing::ScreenDriver;

// Runs LookupField on a store screen whose cdsLOJA rows come from a local two-row packet rather
// than the server. The product lookup edits an unbound field that shows CDARVCOUVER, while RowCode
// stores the found product's CDPRODUTO into CDPRODCOUVER. The operation lookup copies IDENTRSAIDOP
// along with its name. Each lookup queries through its own TADOIBQuery, whose SQL matches the code
// parameter or lists every row when the T-prefixed parameter is 'T'. The fixture seeds products
// and operation types, then builds the screen and then the driver. The tests check display
// following the row, typing, picking, copied fields, rules refocusing a lookup's edit, and finding
// each lookup from its edit.
const char* const kProdutoSql =
    "SELECT CDPRODUTO, CDARVPROD, NMPRODUTO FROM PRODUTO WHERE ((CDARVPROD = :CDARVPROD) OR "
    "(:TCDARVPROD = 'T')) ORDER BY CDARVPROD";
// The IDENTRSAIDOP = 'S' condition hides type 02, which is seeded with 'E', so typing it ends in
// the not-registered message.
const char* const kTipoOperSql =
    "SELECT CDTIPOOPER, NMTIPOOPER, IDENTRSAIDOP FROM TIPOOPERAC WHERE ((CDTIPOOPER = "
    ":CDTIPOOPER) OR (:TCDTIPOOPER = 'T')) AND (IDENTRSAIDOP = 'S') ORDER BY CDTIPOOPER";

// Two rows for branch 0001, stores 001 and 002, with tree code, product and name filled and the
// three operation fields null. The record set starts on the first row (tree code 01.01), and
// next() reaches 01.02.
DataPacket storePacket() {
    const auto text = [](const char* name, int size) {
        return FieldDef{name, FieldType::String, size};
    };
    // The five strings and three empty Values follow the order of the FieldDefs below, so the null
    // cells are CDTIPOOPER, NMTIPOOPER and IDENTRSAIDOP.
    const auto row = [](const char* store, const char* tree, const char* product,
                        const char* name) {
        return Row{std::string("0001"), std::string(store), std::string(tree),
                   std::string(product), std::string(name), Value{}, Value{}, Value{}};
    };
    return DataPacket{{text("CDFILIAL", 4), text("CDLOJA", 3), text("CDARVCOUVER", 20),
                       text("CDPRODCOUVER", 10), text("NMPRODCOUVER", 50), text("CDTIPOOPER", 2),
                       text("NMTIPOOPER", 30), text("IDENTRSAIDOP", 1)},
                      {row("001", "01.01", "P1", "Couvert"), row("002", "01.02", "P2", "Música")}};
}

// Sets vndField only when a field is given, so medCDARVCOUVER stays unbound. No edit gets its own
// vndDataSet; the form root carries cdsLOJA.
template <class Widget>
Widget* add(QWidget* page, const char* name, const char* field = nullptr) {
    auto* widget = new Widget(page);
    widget->setObjectName(name);
    if (field) widget->setProperty("vndField", field);
    page->layout()->addWidget(widget);
    return widget;
}

// cdsLOJA on the form root; page "tshGestao": the operation type; page "tshComanda": the
// cover-charge product.
class StoreScreen : public QWidget {
public:
    explicit StoreScreen(const TMessages& messages) {
        setObjectName("frmLoja");
        setProperty("vndDataSet", "cdsLOJA");
        new QVBoxLayout(this);
        // Tab order matters to the rule test: tshGestao is index 0 and tshComanda index 1.
        pages = add<QTabWidget>(this, "pgcParLoja");
        auto* gestao = new QWidget;
        gestao->setObjectName("tshGestao");
        new QVBoxLayout(gestao);
        QLineEdit* dbeCDTIPOOPER = add<QLineEdit>(gestao, "dbeCDTIPOOPERLOJA", "CDTIPOOPER");
        QLineEdit* dbeNMTIPOOPER = add<QLineEdit>(gestao, "dbeNMTIPOOPERLOJA", "NMTIPOOPER");
        auto* btnTipoOper = add<TBtnPesquisa>(gestao, "btnTipoOperacLoja");
        // Kept as a member so the rule test can expect this page to be brought forward.
        comanda = new QWidget;
        comanda->setObjectName("tshComanda");
        new QVBoxLayout(comanda);
        // Bound to no field; its text is the current row's CDARVCOUVER shown through
        // RowCode.shownField.
        medCDARVCOUVER = add<QLineEdit>(comanda, "medCDARVCOUVER");
        QLineEdit* dbeNMPRODCOUVER = add<QLineEdit>(comanda, "dbeNMPRODCOUVER", "NMPRODCOUVER");
        auto* btnProdCouver = add<TBtnPesquisa>(comanda, "btnProdCouver");
        pages->addTab(gestao, "Gestão Vendas");
        pages->addTab(comanda, "Comanda");

        // Loaded before bindControls so the controls are bound to a record set that already holds
        // the two packet rows.
        cdsLOJA = &registry.addRecordSet("cdsLOJA");
        cdsLOJA->loadFromPacket(storePacket());
        bindControls(this, registry);

        LookupField::Settings product;
        product.codeEdit = medCDARVCOUVER;
        product.nameEdit = dbeNMPRODCOUVER;
        product.searchButton = btnProdCouver;
        // The two parameter names match :CDARVPROD and :TCDARVPROD in kProdutoSql.
        product.list = std::make_unique<QueryLookupList>(qryPRODUTO, "CDARVPROD", "TCDARVPROD");
        product.listCodeField = "CDARVPROD";
        product.listNameField = "NMPRODUTO";
        product.messages = &messages;
        product.notFoundKey = "PRODNCAD";
        // The edit shows shownField of the row, while a found list row's listKeyField is stored
        // into keyField; typing 02.01 finds product P3 and stores "P3" in CDPRODCOUVER.
        product.rowCode = LookupField::RowCode{.row = registry.dataSourceOf("cdsLOJA"),
                                               .shownField = "CDARVCOUVER",
                                               .keyField = "CDPRODCOUVER",
                                               .listKeyField = "CDPRODUTO"};
        // Kept as a member pointer so LookupField::of can be compared against it.
        this->product = new LookupField(std::move(product));

        LookupField::Settings operation;
        operation.codeEdit = dbeCDTIPOOPER;
        operation.nameEdit = dbeNMTIPOOPER;
        operation.searchButton = btnTipoOper;
        operation.list =
            std::make_unique<QueryLookupList>(qryTIPOOPERAC, "CDTIPOOPER", "TCDTIPOOPER");
        operation.listCodeField = "CDTIPOOPER";
        operation.listNameField = "NMTIPOOPER";
        // With width 2, a typed "1" is stored as "01" by the operation test.
        operation.width = 2;
        operation.messages = &messages;
        operation.notFoundKey = "TIPOOPERNCAD";
        // Each pair names the list field and the row field it is written to; the operation test
        // expects IDENTRSAIDOP copied when a type is found and nulled when the code is cleared.
        operation.copies = {{"IDENTRSAIDOP", "IDENTRSAIDOP"}};
        this->operation = new LookupField(std::move(operation));
    }

    DataRegistry registry;
    TADOIBQuery qryPRODUTO{kProdutoSql};
    TADOIBQuery qryTIPOOPERAC{kTipoOperSql};
    RecordSet* cdsLOJA = nullptr;
    QTabWidget* pages = nullptr;
    QWidget* comanda = nullptr;
    QLineEdit* medCDARVCOUVER = nullptr;
    LookupField* product = nullptr;
    LookupField* operation = nullptr;
};

class LookupRowCodeTest : public testing::ScreenFixture {
protected:
    // Only type 01 carries IDENTRSAIDOP 'S', and P3 is the product with no packet row of its own.
    LookupRowCodeTest() {
        server.seed(
            "INSERT INTO PRODUTO (CDPRODUTO, CDARVPROD, NMPRODUTO) VALUES "
            "('P1', '01.01', 'Couvert'), ('P2', '01.02', 'Música'), ('P3', '02.01', 'Taxa');"
            "INSERT INTO TIPOOPERAC (CDTIPOOPER, NMTIPOOPER, IDENTRSAIDOP) VALUES "
            "('01', 'Venda', 'S'), ('02', 'Devolução', 'E')");
        screen = std::make_unique<StoreScreen>(messages);
        driver = std::make_unique<ScreenDriver>(*screen, *dialogs);
    }

    RecordSet& loja() const { return *screen->cdsLOJA; }
    // The stored value as text, "<null>" for null.
    std::string field(const char* name) const {
        const RecordField value = loja().field(name);
        return value.isNull() ? "<null>" : value.asString();
    }

    TMessages messages{
        "PRODNCAD|Produto não cadastrado.\nTIPOOPERNCAD|Tipo de operação não cadastrado."};
    std::unique_ptr<StoreScreen> screen;
    std::unique_ptr<ScreenDriver> driver;
};

// The unbound edit follows every change of the current row: navigation, a direct field write while
// in Edit, cancel restoring the stored 01.02, and close leaving it empty.
TEST_F(LookupRowCodeTest, TheUnboundEditShowsTheRowsTreeCodeWhereverTheRowGoes) {
    driver->expectText("medCDARVCOUVER", "01.01");
    loja().next();
    driver->expectText("medCDARVCOUVER", "01.02");
    loja().edit();
    loja().field("CDARVCOUVER").setString("02.01");  // a handler writing the row
    driver->expectText("medCDARVCOUVER", "02.01");
    loja().cancel();
    driver->expectText("medCDARVCOUVER", "01.02");
    loja().close();
    driver->expectText("medCDARVCOUVER", "");
}

// Each case starts on the first row (P1, 01.01); typing alone puts the row into Edit, and leaving
// runs the lookup. An unknown 09.09 keeps the typed tree code and the old P1 but nulls the name,
// then shows the message and returns focus. Each case cancels and checks that 01.01 is shown
// again.
TEST_F(LookupRowCodeTest, TypingATreeCodeEditsTheRowAndLeavingStoresTheProductItNames) {
    struct Case {
        const char* typed;
        const char* tree;     // CDARVCOUVER
        const char* product;  // CDPRODCOUVER
        const char* name;     // NMPRODCOUVER
        const char* message;
    };
    const Case cases[] = {
        {"02.01", "02.01", "P3", "Taxa", nullptr},
        {"", "<null>", "<null>", "<null>", nullptr},  // the product is cleared with its code
        {"09.09", "09.09", "P1", "<null>", "Produto não cadastrado."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs->clearRecord();
        driver->type("medCDARVCOUVER", c.typed);
        ScreenDriver::expectState(loja(), RecordSetState::Edit);
        driver->leave();
        if (c.message) {
            driver->expectMessage(c.message);
            driver->expectFocus("medCDARVCOUVER");
        } else {
            driver->expectNoMessage();
        }
        EXPECT_EQ(field("CDARVCOUVER"), c.tree);
        EXPECT_EQ(field("CDPRODCOUVER"), c.product);
        EXPECT_EQ(field("NMPRODCOUVER"), c.name);
        loja().cancel();
        driver->expectText("medCDARVCOUVER", "01.01");
    }
}

// Picking 01.02 from the list, in Browse state, stores all three fields at once.
TEST_F(LookupRowCodeTest, APickEditsTheRowAndStoresTreeCodeProductAndName) {
    driver->pick("btnProdCouver", "CDARVPROD", "01.02");
    ScreenDriver::expectState(loja(), RecordSetState::Edit);
    driver->expectText("medCDARVCOUVER", "01.02");
    EXPECT_EQ(field("CDARVCOUVER"), "01.02");
    EXPECT_EQ(field("CDPRODCOUVER"), "P2");
    EXPECT_EQ(field("NMPRODCOUVER"), "Música");
}

// The row is put into Edit first. A refused code leaves the earlier copied flag in place, while
// clearing the code nulls both the code and the copied flag.
TEST_F(LookupRowCodeTest, FurtherFieldsOfTheRowFoundAreCopiedAndClearedWithTheCode) {
    loja().edit();
    driver->type("dbeCDTIPOOPERLOJA", "1");
    driver->leave();
    EXPECT_EQ(field("CDTIPOOPER"), "01");
    EXPECT_EQ(field("NMTIPOOPER"), "Venda");
    EXPECT_EQ(field("IDENTRSAIDOP"), "S");

    driver->type("dbeCDTIPOOPERLOJA", "2");  // an incoming operation: not offered
    driver->leave();
    driver->expectMessage("Tipo de operação não cadastrado.");
    EXPECT_EQ(field("IDENTRSAIDOP"), "S");  // the flag of the type still stored

    driver->type("dbeCDTIPOOPERLOJA", "");
    driver->leave();
    EXPECT_EQ(field("CDTIPOOPER"), "<null>");
    EXPECT_EQ(field("IDENTRSAIDOP"), "<null>");
}

// Neither CDPRODCOUVER nor IDENTRSAIDOP has a bound edit; the first is written through RowCode and
// the second through copies. A failing rule is therefore expected to focus the lookup's code edit
// and bring its page forward.
TEST_F(LookupRowCodeTest, ARuleFailingOnAFieldWrittenByALookupFocusesItsEdit) {
    // Builds a one-field rule that fails with key DEVINF when the field's text is empty, naming
    // the field both as the failure's field and as the message argument.
    const auto required = [](const char* rule, const char* field) {
        return rules::RowRule{rule, {field}, {"DEVINF"}, [field](rules::RuleRow& row) {
                                  return rules::text(row, field).empty()
                                             ? std::optional<rules::RuleFailure>(
                                                   rules::RuleFailure{field, "DEVINF", field})
                                             : std::nullopt;
                              }};
    };
    // One entry in key|format form; %s receives the field name, giving for example "CDPRODCOUVER
    // deve ser informado.".
    const rules::RuleMessages texts("DEVINF|%s deve ser informado.");
    struct Case {
        const char* field;
        const char* control;
        QWidget* page;
    };
    const Case cases[] = {
        {"CDPRODCOUVER", "medCDARVCOUVER", screen->comanda},
        {"IDENTRSAIDOP", "dbeCDTIPOOPERLOJA", screen->pages->widget(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // A fresh ScreenRules per case, holding only the rule for that case's field.
        ScreenRules rules(loja(), "cdsLOJA", screen.get(), screen.get(),
                          {required("required", c.field)}, texts);
        // Selects the other page first (index 0 when the target is tshComanda), so the page switch
        // is shown to come from the failing rule.
        screen->pages->setCurrentIndex(c.page == screen->comanda ? 0 : 1);
        loja().edit();
        loja().field(c.field).setNull();
        EXPECT_THROW(rules.run(), Abort);
        EXPECT_EQ(screen->pages->currentWidget(), c.page);
        driver->expectFocus(c.control);
        driver->expectMessage(QString("%1 deve ser informado.").arg(c.field));
        loja().cancel();
    }
}

// codeField is the field a lookup stores: CDPRODCOUVER for the product, not the shown CDARVCOUVER.
// The name edit maps to no lookup, and the screen is expected to hold exactly the two LookupField
// children.
TEST_F(LookupRowCodeTest, EachLookupIsFoundFromItsEditWithTheFieldItStores) {
    struct Case {
        const char* edit;
        LookupField* lookup;
        const char* field;
    };
    for (const Case& c : {Case{"medCDARVCOUVER", screen->product, "CDPRODCOUVER"},
                          Case{"dbeCDTIPOOPERLOJA", screen->operation, "CDTIPOOPER"}}) {
        SCOPED_TRACE(c.edit);
        const QWidget& edit = driver->control(c.edit);
        EXPECT_EQ(LookupField::of(&edit), c.lookup);
        EXPECT_EQ(c.lookup->codeSource(), screen->registry.dataSourceOf("cdsLOJA"));
        EXPECT_EQ(c.lookup->codeField(), c.field);
    }
    EXPECT_EQ(LookupField::of(&driver->control("dbeNMPRODCOUVER")), nullptr);
    EXPECT_EQ(screen->findChildren<LookupField*>().size(), 2);
}

}  // namespace
}  // namespace vnd::fw
