// The client chosen by tax number on a real screen against the real server and database: an
// unbound mask edit on a sub-tab, the client's name bound to cdsPARAVEND, the clients of the
// record's branch looked up by a query on the host's database.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

#include "framework/controls/bind_controls.h"
#include "framework/controls/btn_pesquisa.h"
#include "framework/controls/data_registry.h"
#include "framework/controls/edit_mask_support.h"
#include "framework/core/lookup_query.h"
#include "framework/core/messages.h"
#include "framework/core/model_roles.h"
#include "framework/lookup/query_lookup_list.h"
#include "framework/lookup/tax_number_list_model.h"
#include "framework/lookup/tax_number_lookup.h"
#include "gateway/abort.h"
#include "gateway/check_result.h"
#include "gateway/remote_connection.h"
#include "tests/support/screen_driver.h"
#include "tests/support/screen_fixture.h"

namespace vnd::fw {
namespace {

using testing::ScreenDriver;

// Runs TaxNumberLookup on a screen with an unbound masked tax-number edit on sub-tab tshDefinicao
// and a read-only name edit bound to NMRAZSOCCLIE of cdsPARAVEND, which is loaded through
// getPARAVEND. The client list is a QueryLookupList over kClienteSql. That query keeps clients
// linked to the record's CDFILIAL that are active or have a null IDCLIEATIV, and it matches
// NRINSJURCLIE unless the T switch is 'T'. The fixture seeds six clients, each exercising one
// filter path, and a PARAVEND row for branch 0001 holding client 2. The tests cover typing,
// leaving, refusal, a check from another page, picks, the list's display masks, formatWithMask,
// and leaving in Browse state.
const char* const kClienteSql =
    "SELECT C.CDCLIENTE, C.NRINSJURCLIE, C.NMRAZSOCCLIE, C.IDTPIJURCLIE FROM CLIENTE C, "
    "CLIENFILIAL CF WHERE (CF.CDFILIAL = :CDFILIAL) AND (C.CDCLIENTE = CF.CDCLIENTE) AND "
    "((C.NRINSJURCLIE = :NRINSJURCLIE) OR (:TNRINSJURCLIE = 'T')) AND ((C.IDCLIEATIV = 'S') OR "
    "(C.IDCLIEATIV IS NULL)) ORDER BY C.CDCLIENTE";

// The tab caption is the page's object name.
QWidget* addPage(QTabWidget* tabs, const char* name) {
    auto* page = new QWidget;
    page->setObjectName(name);
    new QVBoxLayout(page);
    tabs->addTab(page, name);
    return page;
}

template <class Widget>
Widget* add(QWidget* page, const char* name) {
    auto* widget = new Widget(page);
    widget->setObjectName(name);
    page->layout()->addWidget(widget);
    return widget;
}

// Page "tshFrenteCaixa" holds the sub-tabs "tshDefinicao" (the client) and "tshCaixa"; page
// "tshOutra" one more edit.
class ClientScreen : public QWidget {
public:
    // Builds the tabs and edits, loads the record, binds, creates the lookup and only then calls
    // showClient, which puts the loaded record's client tax number into the edit.
    ClientScreen(RemoteConnection& connection, const TMessages& messages) {
        setObjectName("frmParametros");
        new QVBoxLayout(this);
        auto* tabs = add<QTabWidget>(this, "pgcFilial");
        QWidget* frente = addPage(tabs, "tshFrenteCaixa");
        QWidget* other = addPage(tabs, "tshOutra");
        add<QLineEdit>(other, "edtOutra");
        auto* subTabs = add<QTabWidget>(frente, "pgcFrenteCaixa");
        page = addPage(subTabs, "tshDefinicao");
        add<QLineEdit>(addPage(subTabs, "tshCaixa"), "edtCaixa");

        medNRINSJURCLIE = add<QLineEdit>(page, "medNRINSJURCLIE");
        // The starting mask is twenty plain digit positions; the leave test expects it replaced by
        // a formatted mask for person types F and J and kept for anything else.
        setEditMask(medNRINSJURCLIE, "99999999999999999999;0; ");
        auto* dbeNMRAZSOCCLIE = add<QLineEdit>(page, "dbeNMRAZSOCCLIE");
        dbeNMRAZSOCCLIE->setProperty("vndDataSet", "cdsPARAVEND");
        dbeNMRAZSOCCLIE->setProperty("vndField", "NMRAZSOCCLIE");
        // Read-only, so the name changes only through the lookup writing NMRAZSOCCLIE.
        dbeNMRAZSOCCLIE->setReadOnly(true);
        button = add<TBtnPesquisa>(page, "btnCliente");

        cdsPARAVEND = &registry.addRecordSet("cdsPARAVEND");
        cdsPARAVEND->loadFromPacket(
            CheckResultServ(connection.call("getPARAVEND", {"0001"}), true, 0).packet());
        bindControls(this, registry);

        TaxNumberLookup::Settings client;
        client.taxNumberEdit = medNRINSJURCLIE;
        client.searchButton = button;
        client.record = registry.dataSourceOf("cdsPARAVEND");
        // The CDFILIAL parent key is a lambda that reads cdsPARAVEND each time it runs, so the
        // list follows the branch of the current record.
        client.list = std::make_unique<QueryLookupList>(
            qryCLIENTE, "NRINSJURCLIE", "TNRINSJURCLIE",
            QueryLookupList::ParentKeys{{"CDFILIAL", [this] { return field("CDFILIAL"); }}});
        client.codeField = "CDCLIENTE";
        client.nameField = "NMRAZSOCCLIE";
        client.taxNumberField = "NRINSJURCLIE";
        client.personTypeField = "IDTPIJURCLIE";
        client.messages = &messages;
        client.notFoundKey = "CLIENTENCAD";
        // The check test expects a failure raised while another sub-tab is current to make
        // tshDefinicao visible again.
        client.showEditPage = true;
        lookup = new TaxNumberLookup(std::move(client));
        lookup->showClient();
    }

    QString field(const char* name) const {
        return QString::fromStdString(cdsPARAVEND->field(name).asString());
    }

    DataRegistry registry;
    TADOIBQuery qryCLIENTE{kClienteSql};
    RecordSet* cdsPARAVEND;
    QWidget* page;
    QLineEdit* medNRINSJURCLIE;
    TBtnPesquisa* button;
    TaxNumberLookup* lookup;
};

// The client of the row, its tax number as shown, and its stored fields.
struct Client {
    const char* code;
    const char* name;
    const char* taxNumber;
    const char* personType;
    const char* shown;
};

// Codes are 21 characters as seeded; shown is the stored tax number laid into the mask for its
// person type.
const Client kMaria{"000000000000000000001", "Maria Silva", "12345678909", "F", "123.456.789-09"};
const Client kComercio{"000000000000000000002", "Comércio Ltda", "11222333000181", "J",
                       "11.222.333/0001-81"};
// Its empty personType makes the mask expectation fall through to the plain twenty-digit mask.
const Client kNone{"", "", "", "", ""};

class TaxNumberLookupTest : public testing::ScreenFixture {
protected:
    TaxNumberLookupTest() {
        // Clients 1 and 6 share a tax number in branch 0001. Client 3 is inactive ('N'), client 4
        // is linked only to branch 0002, client 5 has a null tax number, and client 2 has a null
        // IDCLIEATIV, which the query counts as active.
        server.seed(
            "INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES ('0001', 'MATRIZ'), ('0002', 'LOJA');"
            "INSERT INTO CLIENTE (CDCLIENTE, NRINSJURCLIE, NMRAZSOCCLIE, IDTPIJURCLIE, "
            "IDCLIEATIV) VALUES "
            "('000000000000000000001', '12345678909', 'Maria Silva', 'F', 'S'),"
            "('000000000000000000002', '11222333000181', 'Comércio Ltda', 'J', NULL),"
            "('000000000000000000003', '98765432100', 'Cliente Inativo', 'F', 'N'),"
            "('000000000000000000004', '52998224725', 'Cliente da Loja', 'F', 'S'),"
            "('000000000000000000005', NULL, 'Sem Documento', 'J', 'S'),"
            "('000000000000000000006', '12345678909', 'Maria Silva Filial', 'F', 'S');"
            "INSERT INTO CLIENFILIAL (CDCLIENTE, CDFILIAL) VALUES "
            "('000000000000000000001', '0001'), ('000000000000000000002', '0001'),"
            "('000000000000000000003', '0001'), ('000000000000000000004', '0002'),"
            "('000000000000000000005', '0001'), ('000000000000000000006', '0001');"
            "INSERT INTO PARAVEND (CDFILIAL, CDCLIENTE) VALUES ('0001', '000000000000000000002');");
        connection.connect();
        screen = std::make_unique<ClientScreen>(connection, messages);
        driver = std::make_unique<ScreenDriver>(*screen, *dialogs);
        dialogs->clearRecord();
    }

    RecordSet& paravend() const { return *screen->cdsPARAVEND; }

    // Checks the four stored fields and the bound name edit together.
    void expectClient(const Client& client) const {
        EXPECT_EQ(screen->field("CDCLIENTE"), client.code);
        EXPECT_EQ(screen->field("NMRAZSOCCLIE"), client.name);
        EXPECT_EQ(screen->field("NRINSJURCLIE"), client.taxNumber);
        EXPECT_EQ(screen->field("IDTPIJURCLIE"), client.personType);
        driver->expectText("dbeNMRAZSOCCLIE", client.name);
    }

    RemoteConnection connection{"vnd08600.rdmParGEral", "127.0.0.1", server.port(), server.token()};
    TMessages messages{"CLIENTENCAD|Cliente não cadastrado."};
    std::unique_ptr<ClientScreen> screen;
    std::unique_ptr<ScreenDriver> driver;
};

// The first keystroke puts the record into Edit and empties the name, but CDCLIENTE keeps client 2
// until the edit is left.
TEST_F(TaxNumberLookupTest, TypingPutsTheRecordIntoEditAndClearsTheNameOnly) {
    driver->type("medNRINSJURCLIE", "1");
    ScreenDriver::expectState(paravend(), RecordSetState::Edit);
    EXPECT_EQ(screen->field("NMRAZSOCCLIE"), "");
    EXPECT_EQ(screen->field("CDCLIENTE"), kComercio.code);
}

// Each case edits, types, leaves and cancels. The record stays in Edit, the found client is
// stored, and the edit shows the formatted number with the mask picked from the first character of
// personType. An empty entry stores the all-empty client with no message.
TEST_F(TaxNumberLookupTest, LeavingTheEditTakesTheClientOfTheTaxNumberOrEmptiesIt) {
    struct Case {
        const char* typed;
        Client client;
    };
    const Case cases[] = {
        {"12345678909", kMaria},
        {"11222333000181", kComercio},
        {"", kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        paravend().edit();
        driver->type("medNRINSJURCLIE", c.typed);
        driver->leave();
        driver->expectNoMessage();
        ScreenDriver::expectState(paravend(), RecordSetState::Edit);
        expectClient(c.client);
        driver->expectText("medNRINSJURCLIE", c.client.shown);
        EXPECT_EQ(editMaskOf(screen->medNRINSJURCLIE),
                  *c.client.personType == 'F'   ? "999.999.999-99;0; "
                  : *c.client.personType == 'J' ? "99.999.999/9999-99;0; "
                                                : "99999999999999999999;0; ");
        paravend().cancel();
    }
}

// The cases are an unknown number, the inactive client 3 and branch 0002's client 4; each is
// refused with focus back on the edit and client 2 left stored.
TEST_F(TaxNumberLookupTest, AnUnknownInactiveOrOtherBranchsClientIsRefused) {
    for (const char* typed : {"99999999999", "98765432100", "52998224725"}) {
        SCOPED_TRACE(typed);
        paravend().edit();
        driver->type("medNRINSJURCLIE", typed);
        driver->leave();
        driver->expectMessage("Cliente não cadastrado.");
        driver->expectFocus("medNRINSJURCLIE");
        ScreenDriver::expectState(paravend(), RecordSetState::Edit);
        EXPECT_EQ(screen->field("CDCLIENTE"), kComercio.code);
        paravend().cancel();
    }
}

// setText writes the edit without typing; focus then moves to another sub-tab before check is
// called directly, so the Abort, the message, the visible page and the refocus all come from the
// check.
TEST_F(TaxNumberLookupTest, ACheckFailingFromAnotherPageBringsTheEditsSubTabForward) {
    paravend().edit();
    screen->medNRINSJURCLIE->setText("99999999999");
    driver->goToTab("tshCaixa");
    driver->focus("edtCaixa");
    EXPECT_THROW(screen->lookup->check(), Abort);
    driver->expectMessage("Cliente não cadastrado.");
    EXPECT_TRUE(screen->page->isVisible());
    driver->expectFocus("medNRINSJURCLIE");
}

// The pick starts in Browse and moves the record to Edit. Clients 3 and 4 are filtered out, and
// leaving afterwards keeps the picked client with no message.
TEST_F(TaxNumberLookupTest, APickInBrowseStateTakesTheClientFromTheBranchsActiveClients) {
    driver->pick("btnCliente", "CDCLIENTE", kMaria.code);
    ScreenDriver::expectState(paravend(), RecordSetState::Edit);
    expectClient(kMaria);
    EXPECT_EQ(screen->button->list()->rowCount(), 4);  // 1, 2, 5 and 6
    driver->leave();
    driver->expectNoMessage();
    expectClient(kMaria);
    driver->expectText("medNRINSJURCLIE", kMaria.shown);
}

// DisplayRole gives the masked text and EditRole the stored digits; client 5's null tax number is
// empty in both, and rows come ordered by CDCLIENTE as 1, 2, 5, 6.
TEST_F(TaxNumberLookupTest, TheListShowsEachTaxNumberWithTheMaskOfItsPersonType) {
    driver->pick("btnCliente", "CDCLIENTE", kMaria.code);
    const QAbstractItemModel& list = *screen->button->list();
    const int taxNumber = fieldColumn(list, "NRINSJURCLIE");
    ASSERT_GE(taxNumber, 0);
    QStringList shown;
    QStringList stored;
    for (int row = 0; row < list.rowCount(); ++row) {
        shown << list.index(row, taxNumber).data(Qt::DisplayRole).toString();
        stored << list.index(row, taxNumber).data(Qt::EditRole).toString();
    }
    EXPECT_EQ(shown, QStringList({kMaria.shown, kComercio.shown, "", kMaria.shown}));
    EXPECT_EQ(stored, QStringList({kMaria.taxNumber, kComercio.taxNumber, "", kMaria.taxNumber}));
}

// Characters are laid into the mask's positions only when their count fits it: 13 characters for a
// 14-position mask and 12 for an 11-position mask come back as stored, and an empty mask returns
// the input unchanged.
TEST(FormatWithMask, LaysTheStoredCharactersIntoTheMaskOrLeavesAMisfitAsStored) {
    struct Case {
        const char* stored;
        const char* mask;
        const char* shown;
    };
    const Case cases[] = {
        {"52998224725", "999.999.999-99;0; ", "529.982.247-25"},
        {"11444777000161", "99.999.999/9999-99;0; ", "11.444.777/0001-61"},
        {"1144477700016", "99.999.999/9999-99;0; ", "1144477700016"},
        {"529982247251", "999.999.999-99;0; ", "529982247251"},
        {"0530", "!99\\:99;0;_", "05:30"},
        {"123", "", "123"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatWithMask(c.stored, c.mask), c.shown) << c.stored << " " << c.mask;
    }
}

// Client 5 has no tax number and client 6 shares client 1's, so a check must keep the picked code
// rather than report it or switch to client 1.
TEST_F(TaxNumberLookupTest, ACheckKeepsAPickedClientWithoutOrWithASharedTaxNumber) {
    for (const char* code : {"000000000000000000005", "000000000000000000006"}) {
        SCOPED_TRACE(code);
        driver->pick("btnCliente", "CDCLIENTE", code);
        screen->lookup->check();
        driver->expectNoMessage();
        EXPECT_EQ(screen->field("CDCLIENTE"), code);
        paravend().cancel();
    }
}

// After a pick of person-type F client 1, a 14-digit number is still accepted, switching the
// stored client to 2 and the display to its mask.
TEST_F(TaxNumberLookupTest, ACnpjCanBeTypedOverTheTaxNumberOfAPerson) {
    driver->pick("btnCliente", "CDCLIENTE", kMaria.code);
    driver->type("medNRINSJURCLIE", kComercio.taxNumber);
    driver->leave();
    driver->expectNoMessage();
    expectClient(kComercio);
    driver->expectText("medNRINSJURCLIE", kComercio.shown);
}

// In Browse, focus shows the raw stored digits of client 2, and leaving only reformats them, with
// no lookup, no message and no change of state.
TEST_F(TaxNumberLookupTest, LeavingInBrowseStateLooksNothingUpAndShowsTheRecordsClient) {
    driver->focus("medNRINSJURCLIE");
    driver->expectText("medNRINSJURCLIE", kComercio.taxNumber);
    driver->leave();
    driver->expectNoMessage();
    driver->expectText("medNRINSJURCLIE", kComercio.shown);
    ScreenDriver::expectState(paravend(), RecordSetState::Browse);
}

}  // namespace
}  // namespace vnd::fw
