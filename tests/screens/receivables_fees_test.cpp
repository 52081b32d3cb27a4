// The installment fees of both sub-tabs through the real screen and server: the installment a
// new row takes, the fee rules before the save, the values a change sends (as the server's
// check of the fee before the change proves), deleting only the last installment, and the
// toolbar while a fee is edited.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QtTest/QTest>

#include "receivables_fixture_support.h"

namespace vnd::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Either grid of fees, with where it lies and how its stored rows are read.
struct FeeGrid {
    const char* name;
    const char* grid;
    const char* table;
    const char* owner;  // the WHERE of the payment type's fees
};

const FeeGrid kGeneral{"Geral", "dbgTaxaAdmParc", "TAXAADMPARC", "CDTIPORECE = '003'"};
const FeeGrid kBranch{"Filial", "dbgTaxaAdmParcFil", "TAXAADMPARCFIL",
                      "CDFILIAL = '0001' AND CDTIPORECE = '003'"};

class ReceivablesFeesTest : public ReceivablesFixture {
protected:
    void SetUp() override { openScreen(); }

    // Shows the fees of 003: company-wide (1 to 3) or of branch 0001 (1 and 2).
    RecordSet& show(const FeeGrid& grid) {
        if (&grid == &kGeneral) {
            openGeneral("003");
            return fees();
        }
        openBranchPanels(QStringLiteral("0001"));
        showBranchRow("003");
        return branchFees();
    }
    Rows storedFees(const FeeGrid& grid) {
        return server.rows(std::string("SELECT NUMPARCTAXA, VRPERCENTAXA FROM ") + grid.table +
                           " WHERE " + grid.owner + " ORDER BY NUMPARCTAXA");
    }
    void press(const FeeGrid& grid, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        driver->focus(QString::fromLatin1(grid.grid));
        QTest::keyClick(&driver->control(QString::fromLatin1(grid.grid)), key, modifiers);
    }
};

TEST_F(ReceivablesFeesTest, TheFirstFeeOfAPaymentTypeIsForOneInstallment) {
    openGeneral("004");
    ASSERT_EQ(fees().rowCount(), 0);
    typeFee("dbgTaxaAdmParc", QStringLiteral("2,5"));
    confirm();
    driver->expectNoMessage();
    EXPECT_EQ(server.rows("SELECT CDTIPORECE, NUMPARCTAXA, VRPERCENTAXA FROM TAXAADMPARC "
                          "WHERE CDTIPORECE = '004'"),
              (Rows{{"004", "1", "2.5"}}));
}

// Each list numbers its own rows: the branch's two fees do not move the company's count.
TEST_F(ReceivablesFeesTest, ANewRowTakesTheNextInstallmentOfItsOwnListAfterTheOtherGrid) {
    show(kGeneral);
    show(kBranch);
    driver->goToTab(QStringLiteral("tshIntRecGeral"));
    for (const FeeGrid* grid : {&kGeneral, &kBranch}) {
        SCOPED_TRACE(grid->name);
        RecordSet& set = show(*grid);
        const Rows before = storedFees(*grid);
        press(*grid, Qt::Key_Insert);
        ScreenDriver::expectState(set, RecordSetState::Insert);
        EXPECT_EQ(set.field("NUMPARCTAXA").asFloat(), double(before.size() + 1));
        typeFee(grid->grid, QStringLiteral("4,5"));
        confirm();
        driver->expectNoMessage();
        Rows expected = before;
        expected.push_back({std::to_string(before.size() + 1), "4.5"});
        EXPECT_EQ(storedFees(*grid), expected);
    }
}

TEST_F(ReceivablesFeesTest, ARowWithoutAFeeIsRefusedAndNothingIsStored) {
    for (const FeeGrid* grid : {&kGeneral, &kBranch}) {
        SCOPED_TRACE(grid->name);
        RecordSet& set = show(*grid);
        const Rows before = storedFees(*grid);
        press(*grid, Qt::Key_Insert);
        confirm();
        driver->expectMessage(QStringLiteral("Taxa Administrativa deve ser informada."));
        ScreenDriver::expectState(set, RecordSetState::Insert);
        cancel();
        EXPECT_EQ(storedFees(*grid), before);
    }
}

TEST_F(ReceivablesFeesTest, AFeeOutsideZeroToHundredIsRefusedAsTyped) {
    RecordSet& set = show(kGeneral);
    typeFee(kGeneral.grid, QStringLiteral("101"));
    confirm();
    driver->expectMessage(QStringLiteral("Valor deve estar entre 0 e 100."));
    cancel();
    EXPECT_EQ(set.field("VRPERCENTAXA").asFloat(), 2.0);
    EXPECT_EQ(storedFees(kGeneral).back(), (std::vector<std::string>{"3", "2"}));
}

// The server changes the fee of the installment sent only while it holds the fee sent as the
// one before the change: a change stored proves the payment type, the new fee, the
// installment, ALTERACAO (an INCLUSAO of a present installment is refused), the fee before
// and the installment before; the same change over a fee another user changed is refused.
TEST_F(ReceivablesFeesTest, AChangedFeeSendsTheFeeAndInstallmentBeforeTheChange) {
    for (const FeeGrid* grid : {&kGeneral, &kBranch}) {
        SCOPED_TRACE(grid->name);
        RecordSet& set = show(*grid);
        set.moveTo(1);
        ASSERT_EQ(set.field("NUMPARCTAXA").asFloat(), 2.0);
        typeFee(grid->grid, QStringLiteral("2,25"));
        confirm();
        driver->expectNoMessage();
        EXPECT_EQ(storedFees(*grid).at(1), (std::vector<std::string>{"2", "2.25"}));
        EXPECT_EQ(int(storedFees(*grid).size()), set.rowCount());

        server.seed(std::string("UPDATE ") + grid->table + " SET VRPERCENTAXA = 7.5 WHERE " +
                    grid->owner + " AND NUMPARCTAXA = 2");
        set.moveTo(1);
        typeFee(grid->grid, QStringLiteral("3"));
        confirm();
        driver->expectMessage(QStringLiteral(
            "O registro foi alterado por outro usuário. Recarregue os dados e tente novamente."));
        EXPECT_EQ(storedFees(*grid).at(1), (std::vector<std::string>{"2", "7.5"}));
        ScreenDriver::expectState(set, RecordSetState::Browse);
    }
}

TEST_F(ReceivablesFeesTest, OnlyTheLastInstallmentIsDeletedAndTheListIsLoadedAgain) {
    for (const FeeGrid* grid : {&kGeneral, &kBranch}) {
        SCOPED_TRACE(grid->name);
        RecordSet& set = show(*grid);
        const Rows before = storedFees(*grid);
        set.moveTo(0);
        driver->answer(fw::mrYes);
        press(*grid, Qt::Key_Delete, Qt::ControlModifier);
        driver->expectMessage(QStringLiteral("Confirma exclusão?"));
        driver->expectMessage(QStringLiteral("Somente a última parcela pode ser excluída."));
        EXPECT_EQ(storedFees(*grid), before);

        set.moveTo(set.rowCount() - 1);
        driver->answer(fw::mrYes);
        press(*grid, Qt::Key_Delete, Qt::ControlModifier);
        driver->expectMessage(QStringLiteral("Confirma exclusão?"));
        driver->expectNoMessage();
        const Rows after(before.begin(), before.end() - 1);
        EXPECT_EQ(storedFees(*grid), after);
        // Loaded again: the rows the server has, the cursor on the last.
        EXPECT_EQ(set.rowCount(), int(after.size()));
        EXPECT_EQ(set.pendingChangeCount(), 0);
        EXPECT_EQ(set.currentRow(), set.rowCount() - 1);
    }
}

TEST_F(ReceivablesFeesTest, AFeeEditLeavesOnlyConfirmAndCancelAndLocksWhatWouldReloadIt) {
    for (const FeeGrid* grid : {&kGeneral, &kBranch}) {
        SCOPED_TRACE(grid->name);
        show(*grid);
        typeFee(grid->grid, QStringLiteral("5"));
        EXPECT_TRUE(screen->mnuConfirmar->isEnabled());
        EXPECT_TRUE(screen->mnuCancelar->isEnabled());
        for (QAction* action :
             {screen->mnuIncluir, screen->mnuAlterar, screen->mnuExcluir, screen->mnuProcurar}) {
            EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
        }
        EXPECT_FALSE(driver->control(QStringLiteral("dbgIntegracaoREC")).isEnabled());
        EXPECT_FALSE(driver->control(QStringLiteral("dbgTipoRec")).isEnabled());
        EXPECT_FALSE(driver->control(QStringLiteral("pnlFiltroFili")).isEnabled());
        cancel();
        EXPECT_FALSE(screen->mnuExcluir->isEnabled());
        EXPECT_TRUE(driver->control(QStringLiteral("dbgIntegracaoREC")).isEnabled());
    }
}

// On "Filial" the toolbar's delete acts on the branch row: a click on a fee cell turns it off.
TEST_F(ReceivablesFeesTest, AClickOnAFeeCellTurnsTheToolbarsDeleteOff) {
    show(kBranch);
    driver->focus(QStringLiteral("dbgTipoRec"));
    ASSERT_TRUE(screen->mnuExcluir->isEnabled());
    auto& grid = driver->control<QAbstractItemView>(QString::fromLatin1(kBranch.grid));
    const QRect cell = grid.visualRect(grid.model()->index(0, 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_FALSE(screen->mnuExcluir->isEnabled());
    EXPECT_FALSE(screen->sbtExcluir->isEnabled());
    EXPECT_EQ(branchRows().rowCount(), 2);
}

}  // namespace
}  // namespace vnd::testing
