// The loader every tab uses, against the real server: the cash registers of a branch as the
// master, the branch's contract as a detail that follows it, both scoped by CDFILIAL.

#include "screens/pargeral/shared/table_loader.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <string>
#include <vector>

#include "framework/controls/data_registry.h"
#include "gateway/remote_connection.h"
#include "tests/support/screen_fixture.h"

namespace vnd::screens {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class TableLoaderTest : public testing::ScreenFixture {
protected:
    TableLoaderTest() {
        server.seed(
            "INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES ('0001', 'MATRIZ'), ('0002', 'LOJA'), "
            "('0003', 'SEM CAIXAS');"
            "INSERT INTO CAIXA (CDFILIAL, CDCAIXA, NMCAIXA) VALUES ('0001', '001', 'Caixa 1'), "
            "('0001', '002', 'Caixa 2'), ('0002', '001', 'Caixa A');"
            "INSERT INTO CONTRATOFIL (CDFILIAL, TXCONTRATOFIL) VALUES ('0001', 'Contrato matriz'), "
            "('0002', 'Contrato loja');");
        connection.connect();
    }

    std::string contractText() {
        return cdsContratoFil.field("TXCONTRATOFIL").asString();
    }

    RemoteConnection connection{"vnd08600.rdmParGEral", "127.0.0.1", server.port(), server.token()};
    ConnectionSource net = [this]() -> RemoteConnection& { return connection; };
    QWidget window;
    fw::DataRegistry registry;
    RecordSet& cdsCAIXA = registry.addRecordSet("cdsCAIXA");
    RecordSet& cdsContratoFil = registry.addRecordSet("cdsContratoFil");
    TableLoader registers{cdsCAIXA, net, {"getCAIXA", "setCAIXA"}, &window, {"CDFILIAL"}};
    TableLoader contract{
        cdsContratoFil, net, {"getCONTRATOFIL", "setCONTRATOFIL"}, &window, {"CDFILIAL"}};
};

TEST_F(TableLoaderTest, ADetailIsLoadedForEachMasterRowShownAndClosesWithTheMaster) {
    contract.follow(cdsCAIXA);
    registers.load({"0001"});
    EXPECT_TRUE(contract.holds({"0001"}));
    EXPECT_EQ(contractText(), "Contrato matriz");

    // Each row shown loads the detail again: another user's change appears on the next row.
    server.seed("UPDATE CONTRATOFIL SET TXCONTRATOFIL = 'Contrato novo' WHERE CDFILIAL = '0001'");
    cdsCAIXA.next();
    EXPECT_EQ(contractText(), "Contrato novo");

    registers.load({"0002"});
    EXPECT_TRUE(contract.holds({"0002"}));
    EXPECT_EQ(contractText(), "Contrato loja");

    // A master without rows shows no detail: nothing of the branch shown before stays.
    registers.load({"0003"});
    EXPECT_FALSE(cdsContratoFil.active());

    registers.load({"0001"});
    ASSERT_TRUE(cdsContratoFil.active());
    cdsCAIXA.close();  // a filter being changed
    EXPECT_FALSE(cdsContratoFil.active());
}

TEST_F(TableLoaderTest, HoldsTellsWhetherTheRowsShownAreThoseOfTheScope) {
    EXPECT_FALSE(contract.holds({"0001"}));  // never loaded
    contract.load({"0001"});
    EXPECT_TRUE(contract.holds({"0001"}));
    EXPECT_FALSE(contract.holds({"0002"}));

    // Without a row, the scope of the last load answers.
    contract.load({"0003"});
    EXPECT_TRUE(contract.holds({"0003"}));
    EXPECT_FALSE(contract.holds({"0001"}));

    // Another loader filled the record set for another branch: its row says so.
    TableLoader other{
        cdsContratoFil, net, {"getCONTRATOFIL", "setCONTRATOFIL"}, &window, {"CDFILIAL"}};
    other.load({"0002"});
    EXPECT_TRUE(contract.holds({"0002"}));
    EXPECT_FALSE(contract.holds({"0003"}));

    cdsContratoFil.close();
    EXPECT_FALSE(contract.holds({"0002"}));
}

TEST_F(TableLoaderTest, TheReloadFetchesTheRowsOfTheLastLoadAgain) {
    contract.load({"0002"});
    server.seed("UPDATE CONTRATOFIL SET TXCONTRATOFIL = 'Revisto' WHERE CDFILIAL = '0002'");
    contract.reload();
    EXPECT_TRUE(contract.holds({"0002"}));
    EXPECT_EQ(contractText(), "Revisto");
}

TEST_F(TableLoaderTest, PostsAndDeletesAreSaved) {
    contract.load({"0002"});
    cdsContratoFil.edit();
    cdsContratoFil.field("TXCONTRATOFIL").setString("Alterado");
    cdsContratoFil.post();
    EXPECT_EQ(cdsContratoFil.pendingChangeCount(), 0);
    EXPECT_EQ(server.rows("SELECT TXCONTRATOFIL FROM CONTRATOFIL WHERE CDFILIAL = '0002'"),
              (Rows{{"Alterado"}}));

    cdsContratoFil.deleteRow();
    EXPECT_EQ(cdsContratoFil.pendingChangeCount(), 0);
    EXPECT_EQ(server.rows("SELECT TXCONTRATOFIL FROM CONTRATOFIL WHERE CDFILIAL = '0002'"), Rows{});
}

TEST_F(TableLoaderTest, SaveArgumentsFollowTheChangeLog) {
    // setCONTRATOFIL takes the change log alone: a save that sends two flags after it is a
    // call of another shape, which the server refuses; the change stays pending.
    int computed = 0;
    contract.setSaveArguments([&computed] {
        ++computed;
        return TableLoader::Arguments{true, false};
    });
    contract.load({"0001"});
    cdsContratoFil.edit();
    cdsContratoFil.field("TXCONTRATOFIL").setString("Com bandeiras");
    EXPECT_ANY_THROW(cdsContratoFil.post());
    EXPECT_EQ(computed, 1);
    EXPECT_EQ(cdsContratoFil.pendingChangeCount(), 1);
    EXPECT_EQ(server.rows("SELECT TXCONTRATOFIL FROM CONTRATOFIL WHERE CDFILIAL = '0001'"),
              (Rows{{"Contrato matriz"}}));

    contract.setSaveArguments(nullptr);
    contract.save();
    EXPECT_EQ(cdsContratoFil.pendingChangeCount(), 0);
    EXPECT_EQ(server.rows("SELECT TXCONTRATOFIL FROM CONTRATOFIL WHERE CDFILIAL = '0001'"),
              (Rows{{"Com bandeiras"}}));
}

}  // namespace
}  // namespace vnd::screens
