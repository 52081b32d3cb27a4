// A search list filled by a remote method whose answer depends on the branch (getFamSaldoFili):
// a load that fails is reported and leaves the list empty, so the rows of an earlier branch
// are never offered.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QVBoxLayout>
#include <memory>

#include "framework/controls/bind_controls.h"
#include "framework/controls/btn_pesquisa.h"
#include "framework/controls/data_registry.h"
#include "framework/core/messages.h"
#include "framework/lookup/lookup_field.h"
#include "framework/lookup/remote_lookup_list.h"
#include "gateway/check_result.h"
#include "gateway/remote_connection.h"
#include "tests/support/screen_driver.h"
#include "tests/support/screen_fixture.h"

namespace vnd::fw {
namespace {

using testing::ScreenDriver;

// Builds a small family screen and checks how its remote search list behaves when the branch
// changes. The code and name edits are bound to cdsPARAVEND, which is loaded through the remote
// getPARAVEND call. The search button is served by a RemoteLookupList that calls getFamSaldoFili
// with arguments rebuilt from the screen's mutable branch member on each call. The fixture seeds
// two branches, each linked to one family, and connects before building the screen, because the
// screen's constructor already calls the server. The tests pick from branch 0001, then switch to
// branch 0002 with the server stopped.
class FamilyScreen : public QWidget {
public:
    // The record set is loaded for branch 0001 before bindControls runs, and the lookup is built
    // last, over edits and a data source that already exist.
    FamilyScreen(RemoteConnection& connection, const TMessages& messages) {
        setObjectName("frmFamilia");
        new QVBoxLayout(this);
        auto* code = addEdit("dbeCdFamiSaldPadr", "CDFAMISALDPADR");
        auto* name = addEdit("dbeNmFamiProdPadr", "NMFAMILISALD");
        button = new TBtnPesquisa(this);
        button->setObjectName("btnFamiProdPadr");
        layout()->addWidget(button);

        // Both record sets are registered before bindControls and before dataSourceOf is asked;
        // cdsFamiliaSaldo is only handed to the remote list below as its data source.
        cdsPARAVEND = &registry.addRecordSet("cdsPARAVEND");
        registry.addRecordSet("cdsFamiliaSaldo");
        cdsPARAVEND->loadFromPacket(
            CheckResultServ(connection.call("getPARAVEND", {"0001"}), true, 0).packet());
        bindControls(this, registry);

        LookupField::Settings family;
        family.codeEdit = code;
        family.nameEdit = name;
        family.searchButton = button;
        // The connection is reached through a lambda holding a reference, so it must outlive the
        // screen; the fixture declares connection before screen, and members are destroyed in
        // reverse order.
        family.list = std::make_unique<RemoteLookupList>(
            [&connection]() -> RemoteConnection& { return connection; }, "getFamSaldoFili",
            [this](const QString& typed, const QString& all) {
                return std::vector<std::string>{
                    branch, all == "T" ? all.toStdString() : typed.toStdString()};
            },
            *registry.dataSourceOf("cdsFamiliaSaldo"), 1);
        family.listCodeField = "CDFAMILISALD";
        family.listNameField = "NMFAMILISALD";
        family.width = 3;
        family.messages = &messages;
        family.notFoundKey = "Fam_n_cad";
        new LookupField(std::move(family));
    }

    // The vndDataSet and vndField properties set here are what bindControls in the constructor
    // sees, so every addEdit call comes before it.
    QLineEdit* addEdit(const char* name, const char* field) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setProperty("vndDataSet", "cdsPARAVEND");
        edit->setProperty("vndField", field);
        layout()->addWidget(edit);
        return edit;
    }

    DataRegistry registry;
    RecordSet* cdsPARAVEND;
    TBtnPesquisa* button;
    // Starts at the branch whose PARAVEND row is loaded; the failure test sets it to "0002" to ask
    // for another branch's families.
    std::string branch = "0001";
};

class RemoteLookupListTest : public testing::ScreenFixture {
protected:
    // Family 001 is linked only to branch 0001 and family 002 only to 0002, so each branch's list
    // has exactly one row. clearRecord drops the dialogs recorded while the screen was built.
    RemoteLookupListTest() {
        server.seed(
            "INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES ('0001', 'MATRIZ'), ('0002', 'LOJA');"
            "INSERT INTO FAMILISALD (CDFAMILISALD, NMFAMILISALD) VALUES ('001', 'Bebidas'), "
            "('002', 'Lanches');"
            "INSERT INTO FAMILISALDFILI (CDFILIAL, CDFAMILISALD) VALUES ('0001', '001'), "
            "('0002', '002');"
            "INSERT INTO PARAVEND (CDFILIAL) VALUES ('0001');");
        connection.connect();
        screen = std::make_unique<FamilyScreen>(connection, messages);
        driver = std::make_unique<ScreenDriver>(*screen, *dialogs);
        dialogs->clearRecord();
    }

    // True if any dialog recorded since the last clearRecord was a search list.
    bool searchListShown() const {
        for (const ScriptedDialogs::Shown& shown : dialogs->shown()) {
            if (shown.kind == ScriptedDialogs::Kind::SearchList) return true;
        }
        return false;
    }

    // server belongs to the base fixture, which is constructed before this member, so its port and
    // token are ready here.
    RemoteConnection connection{"vnd08600.rdmParGEral", "127.0.0.1", server.port(), server.token()};
    TMessages messages{"Fam_n_cad|Família de Produtos não cadastrada para a filial."};
    std::unique_ptr<FamilyScreen> screen;
    std::unique_ptr<ScreenDriver> driver;
};

// With branch 0001 only family 001 is listed, and picking it writes its name into the bound
// NMFAMILISALD field.
TEST_F(RemoteLookupListTest, TheListHoldsTheFamiliesOfTheBranchAsked) {
    driver->pick("btnFamiProdPadr", "CDFAMILISALD", "001");
    EXPECT_EQ(screen->button->list()->rowCount(), 1);
    EXPECT_EQ(screen->cdsPARAVEND->field("NMFAMILISALD").asString(), "Bebidas");
    EXPECT_EQ(dialogs->waitKinds(), std::vector<int>{1});
}

// The first pick fills the list with the 0001 row; cancel returns the record to Browse and
// clearRecord forgets that pick's dialogs. Stopping the server then makes the 0002 load fail, so
// exactly one non-empty message is expected, no list is shown, no 0001 row is left over and the
// wait indicator is hidden.
TEST_F(RemoteLookupListTest, AFailedLoadIsReportedAndLeavesTheListEmpty) {
    driver->pick("btnFamiProdPadr", "CDFAMILISALD", "001");
    screen->cdsPARAVEND->cancel();
    dialogs->clearRecord();
    screen->branch = "0002";
    server.stop();
    driver->click("btnFamiProdPadr");
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_FALSE(dialogs->messages().front().isEmpty());
    EXPECT_FALSE(searchListShown());
    EXPECT_EQ(screen->button->list()->rowCount(), 0);
    EXPECT_TRUE(dialogs->waitHidden());
    ScreenDriver::expectState(*screen->cdsPARAVEND, RecordSetState::Browse);
}

}  // namespace
}  // namespace vnd::fw
