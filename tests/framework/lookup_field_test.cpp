// The code lookup field on a real screen against the real server and database: the sector
// code of the branch parameters (width 4, bound to cdsPARAVEND) looked up either by the remote
// method GetSetor into an auxiliary record set (wait animation kind 6) or by a lookup query on
// the host's database; a price table restricted to the record's branch; and an unbound filter
// edit.

#include "framework/lookup/lookup_field.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>
#include <ostream>

#include "framework/controls/bind_controls.h"
#include "framework/controls/btn_pesquisa.h"
#include "framework/controls/data_registry.h"
#include "framework/core/lookup_query.h"
#include "framework/core/messages.h"
#include "framework/lookup/query_lookup_list.h"
#include "framework/lookup/remote_lookup_list.h"
#include "gateway/abort.h"
#include "gateway/check_result.h"
#include "gateway/remote_connection.h"
#include "tests/support/screen_driver.h"
#include "tests/support/screen_fixture.h"

namespace vnd::fw {
namespace {

using testing::ScreenDriver;

// Each LookupFieldTest runs once with a remote-method list and once with a lookup query list.
enum class ListKind { Remote, Query };

// Lets googletest print the parameter by name in failure output.
void PrintTo(ListKind kind, std::ostream* out) {
    *out << (kind == ListKind::Remote ? "remote method" : "lookup query");
}

// Returns one sector, or all of them when :TCDSETOR is 'T'.
const char* const kSetorSql =
    "SELECT CDSETOR, NMSETOR FROM SETOR WHERE ((CDSETOR = :CDSETOR) OR (:TCDSETOR = 'T')) "
    "ORDER BY CDSETOR";
// Price tables are filtered by branch and by code. Each filter is lifted by its own 'T' flag.
const char* const kTabePrecSql =
    "SELECT CDTABEPREC, NMTABEPREC, CDFILIAL FROM TABEPREC WHERE ((CDFILIAL = :CDFILIAL) OR "
    "(:TCDFILIAL = 'T')) AND ((CDTABEPREC = :CDTABEPREC) OR (:TCDTABEPREC = 'T')) ORDER BY "
    "CDFILIAL, CDTABEPREC";

// Edits created without a field stay unbound, like the filter, name and extra edits.
QLineEdit* addEdit(QWidget* page, const char* name, const char* field = nullptr) {
    auto* edit = new QLineEdit(page);
    edit->setObjectName(name);
    if (field) {
        edit->setProperty("vndDataSet", "cdsPARAVEND");
        edit->setProperty("vndField", field);
    }
    page->layout()->addWidget(edit);
    return edit;
}

TBtnPesquisa* addButton(QWidget* page, const char* name) {
    auto* button = new TBtnPesquisa(page);
    button->setObjectName(name);
    page->layout()->addWidget(button);
    return button;
}

// Packs the code and the all flag, in that order, as the string list that RemoteLookupList is
// given.
std::vector<std::string> codeAndAll(const QString& code, const QString& all) {
    return {code.toStdString(), all.toStdString()};
}

// Above a tab widget: a sector filter edit. Page "tshFrenteCaixa": the sector and the price
// table of cdsPARAVEND. Page "tshOutra": one more edit.
class ParametersScreen : public QWidget {
public:
    ParametersScreen(ListKind kind, RemoteConnection& connection, const TMessages& messages) {
        setObjectName("frmParametros");
        new QVBoxLayout(this);
        medSetor = addEdit(this, "medSetor");
        QLineEdit* edtNmSetor = addEdit(this, "edtNmSetor");
        edtNmSetor->setReadOnly(true);
        TBtnPesquisa* btnSetorFiltro = addButton(this, "btnSetorFiltro");

        auto* tabs = new QTabWidget(this);
        layout()->addWidget(tabs);
        page = new QWidget;
        page->setObjectName("tshFrenteCaixa");
        new QVBoxLayout(page);
        QLineEdit* dbeCDSETOR = addEdit(page, "dbeCDSETOR", "CDSETOR");
        QLineEdit* dbeNMSETOR = addEdit(page, "dbeNMSETOR", "NMSETOR");
        dbeNMSETOR->setReadOnly(true);
        TBtnPesquisa* btnSetor = addButton(page, "btnSetor");
        QLineEdit* dbeCDTABEPREC = addEdit(page, "dbeCDTABEPREC", "CDTABEPREC");
        QLineEdit* dbeNMTABEPREC = addEdit(page, "dbeNMTABEPREC", "NMTABEPREC");
        dbeNMTABEPREC->setReadOnly(true);
        auto* other = new QWidget;
        other->setObjectName("tshOutra");
        new QVBoxLayout(other);
        addEdit(other, "edtOutra");
        tabs->addTab(page, "Frente de Caixa");
        tabs->addTab(other, "Outra");

        // cdsSetor and cdsSetorFiltro give the two remote lookups separate auxiliary record sets.
        cdsPARAVEND = &registry.addRecordSet("cdsPARAVEND");
        registry.addRecordSet("cdsSetor");
        registry.addRecordSet("cdsSetorFiltro");
        cdsPARAVEND->loadFromPacket(
            CheckResultServ(connection.call("getPARAVEND", {"0001"}), true, 0).packet());
        bindControls(this, registry);

        LookupField::Settings sector;
        sector.codeEdit = dbeCDSETOR;
        sector.nameEdit = dbeNMSETOR;
        sector.searchButton = btnSetor;
        if (kind == ListKind::Remote) {
            sector.list = std::make_unique<RemoteLookupList>(connection, "GetSetor", codeAndAll,
                                                             *registry.dataSourceOf("cdsSetor"), 6);
        } else {
            // The query list fills the CDSETOR and TCDSETOR parameters of the sector query.
            sector.list = std::make_unique<QueryLookupList>(qrySETOR, "CDSETOR", "TCDSETOR");
        }
        sector.listCodeField = "CDSETOR";
        sector.listNameField = "NMSETOR";
        sector.width = 4;
        sector.messages = &messages;
        sector.notFoundKey = "SETORNCAD";
        // failurePage is the tab brought forward when a check of this field fails while another
        // tab is shown.
        sector.failurePage = page;
        this->sector = new LookupField(std::move(sector));

        LookupField::Settings priceTable;
        priceTable.codeEdit = dbeCDTABEPREC;
        priceTable.nameEdit = dbeNMTABEPREC;
        // The branch key calls back into the screen, so it reads the record's current CDFILIAL
        // each time the list runs. Leaving TCDFILIAL empty keeps the branch filter on.
        priceTable.list = std::make_unique<QueryLookupList>(
            qryTABEPREC, "CDTABEPREC", "TCDTABEPREC",
            QueryLookupList::ParentKeys{{"CDFILIAL", [this] { return field("CDFILIAL"); }},
                                        {"TCDFILIAL", [] { return QString(); }}});
        priceTable.listCodeField = "CDTABEPREC";
        priceTable.listNameField = "NMTABEPREC";
        priceTable.width = 3;
        priceTable.messages = &messages;
        priceTable.notFoundKey = "TABEPRECNCAD";
        // This field names no failurePage. The last test still expects the page holding its code
        // edit to come forward when a check fails.
        priceTable.showCodePage = true;
        this->priceTable = new LookupField(std::move(priceTable));

        // The filter lookup has neither messages nor notFoundKey, and its edits are unbound. An
        // unknown code is accepted silently and pads its code.
        LookupField::Settings filter;
        filter.codeEdit = medSetor;
        filter.nameEdit = edtNmSetor;
        filter.searchButton = btnSetorFiltro;
        filter.list = std::make_unique<RemoteLookupList>(
            connection, "GetSetor", codeAndAll, *registry.dataSourceOf("cdsSetorFiltro"), 6);
        filter.listCodeField = "CDSETOR";
        filter.listNameField = "NMSETOR";
        filter.width = 4;
        new LookupField(std::move(filter));
    }

    // Reads a field of the current cdsPARAVEND record as text.
    QString field(const char* name) const {
        return QString::fromStdString(cdsPARAVEND->field(name).asString());
    }

    DataRegistry registry;
    TADOIBQuery qrySETOR{kSetorSql};
    TADOIBQuery qryTABEPREC{kTabePrecSql};
    RecordSet* cdsPARAVEND;
    QWidget* page;
    QLineEdit* medSetor;
    LookupField* sector;
    LookupField* priceTable;
};

class LookupFieldTest : public testing::ScreenFixture,
                        public ::testing::WithParamInterface<ListKind> {
protected:
    LookupFieldTest() {
        // Sector 9 is stored unpadded so the browse-state test can see it left as is. Price table
        // 002 belongs to branch 0002 to test the branch restriction.
        server.seed(
            "INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES ('0001', 'MATRIZ'), ('0002', 'LOJA');"
            "INSERT INTO SETOR (CDSETOR, NMSETOR) VALUES ('0001', 'Salão'), ('0002', 'Cozinha');"
            "INSERT INTO TABEPREC (CDFILIAL, CDTABEPREC, NMTABEPREC) VALUES "
            "('0001', '001', 'Balcão'), ('0002', '002', 'Atacado');"
            "INSERT INTO PARAVEND (CDFILIAL, CDSETOR) VALUES ('0001', '9');");
        connection.connect();
        screen = std::make_unique<ParametersScreen>(GetParam(), connection, messages);
        driver = std::make_unique<ScreenDriver>(*screen, *dialogs);
        // Waits and messages from building the screen are cleared so each test counts only its
        // own.
        dialogs->clearRecord();
    }

    // The wait animation a lookup of the sector shows.
    std::vector<int> sectorWaits() const {
        // Only the remote list shows a wait animation, and the query list shows none.
        return GetParam() == ListKind::Remote ? std::vector<int>{6} : std::vector<int>{};
    }
    std::string field(const char* name) const { return screen->field(name).toStdString(); }
    RecordSet& paravend() const { return *screen->cdsPARAVEND; }

    RemoteConnection connection{"vnd08600.rdmParGEral", "127.0.0.1", server.port(), server.token()};
    TMessages messages{
        "SETORNCAD|Setor não cadastrado.\nTABEPRECNCAD|Tabela de preço não cadastrada."};
    std::unique_ptr<ParametersScreen> screen;
    std::unique_ptr<ScreenDriver> driver;
};

TEST_P(LookupFieldTest, LeavingTheCodeWhileEditingPadsLooksUpAndAcceptsOrRefuses) {
    struct Case {
        const char* typed;
        const char* code;  // stored in CDSETOR
        const char* name;  // stored in NMSETOR and shown beside the code
        const char* message;
        const char* focus;  // after leaving
        bool looksUp;
    };
    // The sector width is 4. "1" pads to 0001, finds Salão, and the focus moves on. Empty or blank
    // input clears both fields without a lookup. "77" pads to 0077 and is not found, so the
    // message shows, the focus stays, and the padded code stays.
    const Case cases[] = {
        {"1", "0001", "Salão", nullptr, "dbeNMSETOR", true},
        {"", "", "", nullptr, "dbeNMSETOR", false},
        {"  ", "", "", nullptr, "dbeNMSETOR", false},
        {"77", "0077", "", "Setor não cadastrado.", "dbeCDSETOR", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case edits the record afresh, and the cancel at the end undoes it.
        paravend().edit();
        dialogs->clearRecord();
        driver->type("dbeCDSETOR", c.typed);
        driver->leave();
        if (c.message) {
            driver->expectMessage(c.message);
        } else {
            driver->expectNoMessage();
        }
        driver->expectFocus(c.focus);
        ScreenDriver::expectState(paravend(), RecordSetState::Edit);
        EXPECT_EQ(field("CDSETOR"), c.code);
        EXPECT_EQ(field("NMSETOR"), c.name);
        driver->expectText("dbeNMSETOR", c.name);
        // A wait animation appears only when a lookup is made, and it is always hidden afterwards.
        EXPECT_EQ(dialogs->waitKinds(), c.looksUp ? sectorWaits() : std::vector<int>{});
        EXPECT_TRUE(dialogs->waitHidden());
        paravend().cancel();
    }
}

TEST_P(LookupFieldTest, ThePaddedCodeIsWhatASaveStores) {
    paravend().edit();
    driver->type("dbeCDSETOR", "1");
    driver->leave();
    // The change log is sent with setPARAVEND, and the database then holds the padded 0001, not
    // the typed 1.
    paravend().post();
    const ChangeLog changes = paravend().changeLog();
    CheckResultServ(connection.call("setPARAVEND", {changes}), true, 0);
    EXPECT_EQ(server.rows("SELECT CDSETOR FROM PARAVEND WHERE CDFILIAL = '0001'"),
              std::vector<std::vector<std::string>>{{"0001"}});
}

TEST_P(LookupFieldTest, LeavingTheCodeInBrowseStateChecksNothing) {
    // The record stays in browse state, so leaving checks nothing: sector 9 keeps its stored,
    // unpadded value.
    driver->focus("dbeCDSETOR");
    driver->leave();
    driver->expectNoMessage();
    EXPECT_TRUE(dialogs->waitKinds().empty());
    EXPECT_EQ(field("CDSETOR"), "9");
    ScreenDriver::expectState(paravend(), RecordSetState::Browse);
}

TEST_P(LookupFieldTest, TypingClearsTheNameUntilTheCodeIsChecked) {
    paravend().edit();
    driver->type("dbeCDSETOR", "1");
    driver->leave();
    // Typing clears the name in the record and on screen before any check. Leaving looks the new
    // code up.
    driver->type("dbeCDSETOR", "2");
    EXPECT_EQ(field("NMSETOR"), "");
    driver->expectText("dbeNMSETOR", "");
    driver->leave();
    EXPECT_EQ(field("NMSETOR"), "Cozinha");
}

TEST_P(LookupFieldTest, APickInBrowseStatePutsTheRecordIntoEditAndCopiesCodeAndName) {
    // Picking from the search list in browse state puts the record into edit by itself.
    driver->pick("btnSetor", "CDSETOR", "0002");
    ScreenDriver::expectState(paravend(), RecordSetState::Edit);
    EXPECT_EQ(field("CDSETOR"), "0002");
    EXPECT_EQ(field("NMSETOR"), "Cozinha");
    EXPECT_EQ(dialogs->waitKinds(), sectorWaits());
    EXPECT_TRUE(dialogs->waitHidden());
    driver->expectNoMessage();
}

TEST_P(LookupFieldTest, ACheckFailingFromElsewhereBringsTheFieldsPageForward) {
    paravend().edit();
    // The code is set on the record, not typed, and the focus is on another tab. The explicit
    // check throws Abort, brings the page forward, focuses the code edit and shows the message. It
    // still pads 5 to 0005.
    paravend().field("CDSETOR").setString("5");
    driver->goToTab("tshOutra");
    driver->focus("edtOutra");
    EXPECT_THROW(screen->sector->check(), Abort);
    EXPECT_TRUE(screen->page->isVisible());
    driver->expectFocus("dbeCDSETOR");
    driver->expectMessage("Setor não cadastrado.");
    EXPECT_EQ(field("CDSETOR"), "0005");
}

// The name lambda gives each instantiation the suffix Remote or Query.
INSTANTIATE_TEST_SUITE_P(BothLists, LookupFieldTest,
                         ::testing::Values(ListKind::Remote, ListKind::Query),
                         [](const auto& info) {
                             return info.param == ListKind::Remote ? "Remote" : "Query";
                         });

using LookupFieldRemoteTest = LookupFieldTest;

// These tests are instantiated with the remote list only, below.
TEST_P(LookupFieldRemoteTest, AServerFailureIsShownKeepsTheFocusAndHidesTheWaitAnimation) {
    paravend().edit();
    driver->type("dbeCDSETOR", "1");
    // With the server stopped after typing, the GetSetor call fails on leaving. Only a non-empty
    // message is required, not its text.
    server.stop();
    driver->leave();
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_FALSE(dialogs->messages().front().isEmpty());
    driver->expectFocus("dbeCDSETOR");
    EXPECT_EQ(dialogs->waitKinds(), std::vector<int>{6});
    EXPECT_TRUE(dialogs->waitHidden());
    ScreenDriver::expectState(paravend(), RecordSetState::Edit);
}

TEST_P(LookupFieldRemoteTest, AFilterEditIsCheckedInAnyStateAndAcceptsAnUnknownCodeWithoutAKey) {
    // The filter edit is unbound and the record is in browse state, yet leaving still looks the
    // code up.
    driver->type("medSetor", "2");
    driver->leave();
    driver->expectText("medSetor", "0002");
    driver->expectText("edtNmSetor", "Cozinha");
    // Typing clears the name before any check.
    driver->type("medSetor", "8");
    driver->expectText("edtNmSetor", "");
    driver->leave();
    // The unknown 8 still pads to 0008, and no message is shown because the filter has no key.
    driver->expectText("medSetor", "0008");
    driver->expectText("edtNmSetor", "");
    driver->expectNoMessage();
}

TEST_P(LookupFieldRemoteTest, AQueryListIsRestrictedToItsParentKey) {
    paravend().edit();
    // The record's branch is 0001, so table 001 is found but table 002 of branch 0002 is not.
    driver->type("dbeCDTABEPREC", "1");
    driver->leave();
    EXPECT_EQ(field("NMTABEPREC"), "Balcão");
    driver->type("dbeCDTABEPREC", "2");
    driver->leave();
    driver->expectMessage("Tabela de preço não cadastrada.");
    driver->expectFocus("dbeCDTABEPREC");
    // The refused code stays padded to the field's width of 3, and the name is cleared.
    EXPECT_EQ(field("CDTABEPREC"), "002");
    EXPECT_EQ(field("NMTABEPREC"), "");
}

TEST_P(LookupFieldRemoteTest, ACheckFailingFromElsewhereShowsThePageHoldingTheCode) {
    paravend().edit();
    paravend().field("CDSETOR").setString("0001");  // a valid sector, passed on the way
    // The price table code 2 is unknown to branch 0001, so only the price table check fails.
    paravend().field("CDTABEPREC").setString("2");
    driver->goToTab("tshOutra");
    driver->focus("edtOutra");
    EXPECT_THROW(screen->priceTable->check(), Abort);
    EXPECT_TRUE(screen->page->isVisible());
    driver->expectFocus("dbeCDTABEPREC");
    driver->expectMessage("Tabela de preço não cadastrada.");
}

INSTANTIATE_TEST_SUITE_P(RemoteSector, LookupFieldRemoteTest, ::testing::Values(ListKind::Remote));

}  // namespace
}  // namespace vnd::fw
