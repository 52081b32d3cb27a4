// "Integração Contas a Receber" / "Filial" through the real screen and server: the branch
// filter and what it loads, the branch record's receivables fields and their checks in its
// post (also from the "Filial" tab), and the branch's payment types: the code of a new row,
// its checks, and the row shown again after its save.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <functional>

#include "receivables_fixture_support.h"

namespace vnd::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class ReceivablesBranchTest : public ReceivablesFixture {
protected:
    void openAs(bool restricted) {
        fw::HostValues values = defaultHostValues();
        values.branchLocked = restricted;
        fw::setHostValues(values);
        openScreen();
    }
    // Codes of the branch rows loaded, with their branch.
    std::vector<std::string> loadedRows() {
        std::vector<std::string> rows;
        RecordSet& set = branchRows();
        for (int row = 0; row < set.rowCount(); ++row) {
            set.moveTo(row);
            rows.push_back(text(set, "CDFILIAL") + "/" + text(set, "CDTIPORECE"));
        }
        return rows;
    }
    // A new branch row of the payment type typed, with the row's controls in reach.
    void insertBranchRow(const char* typed) {
        driver->focus(QStringLiteral("dbgTipoRec"));
        include();
        branchRows().field("CDTIPORECE").setString(typed);
    }
    Rows storedBranchRows() {
        return server.rows(
            "SELECT CDFILIAL, CDTIPORECE, COALESCE(CDREDUCONT, ''), IDGERAFINFIL FROM "
            "TIPORECEFIL ORDER BY CDFILIAL, CDTIPORECE");
    }
};

TEST_F(ReceivablesBranchTest, TheFilterPadsTheBranchAndLoadsItsRowsOnly) {
    openAs(false);
    openBranchPanels(QStringLiteral("9"));
    driver->expectMessage(QStringLiteral("Filial não cadastrada."));
    driver->expectFocus(QStringLiteral("medFiltroFili"));
    openBranchPanels(QStringLiteral("2"));
    driver->expectNoMessage();
    driver->expectText(QStringLiteral("edtNmFiltroFili"), QStringLiteral("FILIAL CENTRO"));
    EXPECT_EQ(paravendText("CDFILIAL"), "0002");
    EXPECT_EQ(loadedRows(), (std::vector<std::string>{"0002/004"}));
    const auto& grid = driver->control<QAbstractItemView>(QStringLiteral("dbgTipoRec"));
    ASSERT_EQ(grid.model()->rowCount(), 1);
    EXPECT_EQ(grid.model()->index(0, 1).data().toString(), QStringLiteral("CARTAO DEBITO"));
    // Entering the filter closes what belongs to the branch shown.
    driver->focus(QStringLiteral("medFiltroFili"));
    EXPECT_FALSE(branchRows().active());
}

// Another tab may have loaded the branch record of another branch, or of the same one (the
// only one under ModuFili): each record set loads unless it holds the filter's branch.
TEST_F(ReceivablesBranchTest, BothRecordSetsLoadWhenTheBranchTabHoldsAnotherBranch) {
    openAs(false);
    openBranch(QStringLiteral("0002"));
    openBranchPanels(QStringLiteral("0001"));
    EXPECT_EQ(paravendText("CDFILIAL"), "0001");
    EXPECT_EQ(loadedRows(), (std::vector<std::string>{"0001/003", "0001/005"}));
}

TEST_F(ReceivablesBranchTest, UnderModuFiliTheBranchRowsLoadAfterTheBranchTabLoadedTheRecord) {
    openAs(true);
    driver->goToTab(QStringLiteral("tshParFilial1"));
    ASSERT_EQ(paravendText("CDFILIAL"), "0001");
    driver->goToTab(QStringLiteral("tshIntRecFilial"));
    EXPECT_EQ(loadedRows(), (std::vector<std::string>{"0001/003", "0001/005"}));
}

TEST_F(ReceivablesBranchTest, LeavingTheSeriesWithoutABranchInTheFilterAsksForOne) {
    openAs(false);
    openBranchPanels(QStringLiteral("0001"));
    driver->type(QStringLiteral("medFiltroFili"), QString());
    driver->focus(QStringLiteral("dbeFilCDSERIECNTREC"));
    driver->leave();
    driver->expectMessage(QStringLiteral("Filial deve ser informada."));
}

// The series are those of the registrations of the record's own branch, whichever tab posts
// it and whatever branch this tab's filter holds; an unknown series is kept as typed.
TEST_F(ReceivablesBranchTest, TheSeriesIsLookedUpWithTheRegistrationsOfTheRowsBranch) {
    openAs(false);
    openBranchPanels(QStringLiteral("0001"));
    openBranch(QStringLiteral("0002"));
    edit();
    paravend().field("CDSERIECNTREC").setString("2");
    confirm();
    driver->expectNoMessage();
    EXPECT_EQ(stored("SELECT CDSERIECNTREC || '/' || CDINSCESTA || '/' || CDINSCMUNI FROM "
                     "PARAVEND WHERE CDFILIAL = '0002'"),
              "2/110042490115/1234568");

    openBranchPanels(QStringLiteral("0001"));
    driver->focus(QStringLiteral("dbeFilCDSERIECNTREC"));
    edit();
    driver->type(QStringLiteral("dbeFilCDSERIECNTREC"), QStringLiteral("2"));
    driver->focus(QStringLiteral("dbeFilCDTPOPERCNTREC"));
    driver->expectNoMessage();
    driver->expectText(QStringLiteral("dbeFilDSSERIECNTREC"), QString());
    driver->type(QStringLiteral("dbeFilCDSERIECNTREC"), QStringLiteral("1"));
    driver->focus(QStringLiteral("dbeFilCDTPOPERCNTREC"));
    driver->expectText(QStringLiteral("dbeFilDSSERIECNTREC"), QStringLiteral("SERIE MATRIZ"));
    cancel();
}

TEST_F(ReceivablesBranchTest, UncheckingTheClosingRoutineClearsAndDisablesBothApprovals) {
    server.seed(
        "UPDATE PARAVEND SET IDFECHACUPOM = 'S', IDUTFECHAUTO = 'S', "
        "IDUTLIBERAPROV = 'S' WHERE CDFILIAL = '0001'");
    openAs(false);
    openBranchPanels(QStringLiteral("0001"));
    auto& automatic = driver->control<QCheckBox>(QStringLiteral("dckAprovAuto"));
    auto& release = driver->control<QCheckBox>(QStringLiteral("dckLiberAprov"));
    EXPECT_TRUE(automatic.isEnabled());
    EXPECT_TRUE(release.isEnabled());
    driver->focus(QStringLiteral("dbeFilCDTPOPERCNTREC"));
    edit();
    driver->click(QStringLiteral("dckUtFechaCupom"));
    EXPECT_FALSE(automatic.isEnabled() || automatic.isChecked());
    EXPECT_FALSE(release.isEnabled() || release.isChecked());
    confirm();
    driver->expectNoMessage();
    EXPECT_EQ(stored("SELECT IDFECHACUPOM || IDUTFECHAUTO || IDUTLIBERAPROV FROM PARAVEND "
                     "WHERE CDFILIAL = '0001'"),
              "NNN");
}

struct Refusal {
    const char* name;
    const char* typed;  // the code of the new row
    std::function<void(ScreenDriver&, RecordSet&)> change;
    const char* message;
    const char* focus;
};

// A new row's code, account and closing box are checked; nothing is stored.
const Refusal kRefusals[] = {
    {"no code", "", [](ScreenDriver&, RecordSet&) {}, "Tipo de recebimento deve ser informado.",
     "dbgTipoRec"},
    {"unknown code", "9", [](ScreenDriver&, RecordSet&) {}, "Tipo de recebimento não cadastrado.",
     "dbgTipoRec"},
    {"code the branch has", "3", [](ScreenDriver&, RecordSet&) {},
     "Tipo de recebimento já cadastrado para filial informada.", "dbgTipoRec"},
    {"unknown account", "4",
     [](ScreenDriver& d, RecordSet&) {
         d.type(QStringLiteral("dbeFilTpReceCDREDUCONT"), QStringLiteral("9"));
     },
     "Conta Corrente não cadastrada.", "dbeFilTpReceCDREDUCONT"},
    {"account without write-off", "4",
     [](ScreenDriver& d, RecordSet&) {
         d.type(QStringLiteral("dbeFilTpReceCDREDUCONT"), QStringLiteral("1"));
     },
     "Tipo de Baixa de Conta a Receber deve ser informada.", "dbeFilTpReceCDTPBAIXAREC"},
    {"closing box cleared", "4",
     [](ScreenDriver&, RecordSet& row) { row.field("IDGERAFINFIL").setNull(); },
     "Campo obrigatorio \"Gera Financeiro\".", "dckFinFechaCupomFilial"},
};

TEST_F(ReceivablesBranchTest, ANewRowIsRefusedWithTheTextAndFocusOfEachCheck) {
    openAs(false);
    openBranchPanels(QStringLiteral("0001"));
    const Rows before = storedBranchRows();
    for (const Refusal& r : kRefusals) {
        SCOPED_TRACE(r.name);
        insertBranchRow(r.typed);
        EXPECT_EQ(text(branchRows(), "IDGERAFINFIL"), "S");
        r.change(*driver, branchRows());
        confirm();
        driver->expectMessage(QString::fromUtf8(r.message));
        driver->expectFocus(QString::fromLatin1(r.focus));
        ScreenDriver::expectState(branchRows(), RecordSetState::Insert);
        cancel();
    }
    EXPECT_EQ(storedBranchRows(), before);
}

TEST_F(ReceivablesBranchTest, ASavedRowIsShownAgainAfterTheReloadAndItsCodeStaysFixed) {
    openAs(false);
    openBranchPanels(QStringLiteral("0001"));
    insertBranchRow("4");
    driver->type(QStringLiteral("dbeFilTpReceCDREDUCONT"), QStringLiteral("1"));
    driver->type(QStringLiteral("dbeFilTpReceCDTPBAIXAREC"), QStringLiteral("1"));
    confirm();
    driver->expectNoMessage();
    EXPECT_EQ(storedBranchRows(), (Rows{{"0001", "003", "002", "N"},
                                        {"0001", "004", "001", "S"},
                                        {"0001", "005", "", "S"},
                                        {"0002", "004", "", "S"}}));
    EXPECT_EQ(text(branchRows(), "CDTIPORECE"), "004");
    EXPECT_EQ(text(branchRows(), "NMTIPORECE"), "CARTAO DEBITO");
    EXPECT_EQ(branchRows().pendingChangeCount(), 0);

    // The account of a stored row is checked as the new row's was.
    edit();
    driver->type(QStringLiteral("dbeFilTpReceCDREDUCONT"), QStringLiteral("9"));
    confirm();
    driver->expectMessage(QStringLiteral("Conta Corrente não cadastrada."));
    cancel();
}

}  // namespace
}  // namespace vnd::testing
