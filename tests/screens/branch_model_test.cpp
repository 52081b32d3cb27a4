// The "Filial" tab against the real server: the branch filter, loading the branch row and the
// contract, the unbound controls filled from the row, the locks while editing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest/QTest>

#include "branch_fixture_support.h"
#include "framework/core/host_wait_indicator.h"
#include "gateway/remote_record_set.h"

namespace vnd::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Tests of the branch row, the contract and the unbound controls, each opening the screen itself.
class BranchModelTest : public BranchFixture {
protected:
    // From now on, counts the loads of cdsPARAVEND.
    void countLoads() {
        // Counts the data source's reloads only while cdsPARAVEND is active, so closing the set is
        // not counted as a load. The screen is the context object, so the connection ends with the
        // screen.
        QObject::connect(screen->data().dataSourceOf(QStringLiteral("cdsPARAVEND")),
                         &fw::DataSource::dataReloaded, screen.get(), [this] {
                             if (paravend().active()) ++loads;
                         });
    }
    bool tabEnabled(const char* pages, const char* page) {
        auto& tabs = driver->control<QTabWidget>(QString::fromLatin1(pages));
        return tabs.isTabEnabled(tabs.indexOf(&driver->control(QString::fromLatin1(page))));
    }
    // What the user does by choosing an item of a combo box from its list.
    void choose(const char* combo, int index) {
        auto& box = driver->control<QComboBox>(QString::fromLatin1(combo));
        // In Qt, setCurrentIndex alone does not emit activated. The signal is emitted by hand so
        // the screen reacts as it does to a choice from the list.
        box.setCurrentIndex(index);
        Q_EMIT box.activated(index);
        QApplication::processEvents();
    }
    QString comboText(const char* combo) {
        return driver->control<QComboBox>(QString::fromLatin1(combo)).currentText();
    }

    // Stays 0 until countLoads is called.
    int loads = 0;
};

TEST_F(BranchModelTest, EnteringFilialFillsTheFilterWithTheHostBranchAndLoadsWhenItIsLeft) {
    openScreen();
    driver->goToTab(QStringLiteral("tshParFilial1"));
    driver->expectText(QStringLiteral("medFilial"), QStringLiteral("0001"));
    driver->expectText(QStringLiteral("edtNmFilial"), QStringLiteral("MATRIZ"));
    driver->expectFocus(QStringLiteral("medFilial"));
    // Entering the tab only fills the filter with the host's branch; the row waits until the
    // filter is left.
    EXPECT_FALSE(paravend().active()) << "the row waits for the user to leave the filter";
    // Enabled because the branch is not locked here; compare the locked test further down.
    EXPECT_TRUE(driver->control(QStringLiteral("dbeMaxDias")).isEnabled());
    EXPECT_EQ(screen->dtsPadrao.recordSet(), &paravend());

    driver->leave();
    driver->expectNoMessage();
    EXPECT_EQ(paravendText("CDFILIAL"), "0001");
    EXPECT_EQ(paravendText("CDINTEGRADOTZ"), "DOTZ-MATRIZ");
    // The branch row can be changed from this tab, but not added or deleted.
    EXPECT_TRUE(screen->sbtAlterar->isEnabled());
    EXPECT_FALSE(screen->sbtIncluir->isEnabled());
    EXPECT_FALSE(screen->sbtExcluir->isEnabled());
}

TEST_F(BranchModelTest, EnterInTheFilterLoadsTheBranchAsLeavingItDoes) {
    openScreen();
    driver->goToTab(QStringLiteral("tshParFilial1"));
    driver->type(QStringLiteral("medFilial"), QStringLiteral("0002"));
    // Return loads the branch as leaving the filter does, and moves the focus out of it.
    driver->press(Qt::Key_Return);
    driver->expectNoMessage();
    EXPECT_EQ(paravendText("CDFILIAL"), "0002");
    driver->expectText(QStringLiteral("edtNmFilial"), QStringLiteral("FILIAL CENTRO"));
    EXPECT_NE(QApplication::focusWidget(), &driver->control(QStringLiteral("medFilial")));

    // An unknown branch typed with Return is refused the same way, with the focus kept in the
    // filter.
    driver->type(QStringLiteral("medFilial"), QStringLiteral("0099"));
    driver->press(Qt::Key_Return);
    driver->expectMessage(QStringLiteral("Filial não cadastrada."));
    driver->expectFocus(QStringLiteral("medFilial"));
}

TEST_F(BranchModelTest, TheRowIsLoadedOnceAndSwitchingSubTabsDoesNotReloadIt) {
    openScreen();
    countLoads();
    openBranch(QStringLiteral("0001"));
    ASSERT_EQ(loads, 1);
    // The server changes after the load, so a reload would show the new value.
    server.seed("UPDATE PARAVEND SET CDINTEGRADOTZ = 'OUTRO' WHERE CDFILIAL = '0001'");

    // tshDadosGerais is visited twice. The unchanged count and value prove that no sub-tab switch
    // fetched the row.
    for (const char* page :
         {"tshRegrasPreco", "tshConsolidacao", "tshGestaoVendas", "tshDayPart", "tshDadosGerais",
          "tshContratoFil", "tshDadosGerais", "tshCtrlCaixa3", "tshCfeSat", "tshParFilial1"}) {
        driver->goToTab(QString::fromLatin1(page));
    }
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(paravendText("CDINTEGRADOTZ"), "DOTZ-MATRIZ");
    EXPECT_EQ(screen->dtsPadrao.recordSet(), &paravend());

    // sbtVerificar fetches the row again, so the count reaches 2 and the server's new value shows.
    driver->click(QStringLiteral("sbtVerificar"));
    EXPECT_EQ(loads, 2) << "the reload fetches the row again";
    EXPECT_EQ(paravendText("CDINTEGRADOTZ"), "OUTRO");
}

TEST_F(BranchModelTest, ChangingTheFilterClosesTheRowsAndTheNextEntryLoadsTheNewBranch) {
    openScreen();
    openBranch(QStringLiteral("0001"));
    driver->goToTab(QStringLiteral("tshContratoFil"));
    ASSERT_TRUE(record("cdsContratoFil").active());
    driver->goToTab(QStringLiteral("tshRegrasPreco"));
    ASSERT_EQ(comboText("cbbIDCUSFOPRECO"), QStringLiteral("Custo de Reposição"));

    // Typing in the filter at once closes both record sets and clears the unbound controls, so
    // nothing of branch 0001 stays on screen.
    driver->type(QStringLiteral("medFilial"), QStringLiteral("2"));
    EXPECT_FALSE(paravend().active());
    EXPECT_FALSE(record("cdsContratoFil").active());
    driver->expectText(QStringLiteral("edtNmFilial"), QString());
    driver->expectText(QStringLiteral("medNRINSJURCLIE"), QString());
    EXPECT_EQ(comboText("cbbIDCUSFOPRECO"), QString()) << "nothing of the closed row is shown";

    // Entering a branch sub-tab loads the branch in the filter; the "2" typed is loaded as 0002.
    driver->goToTab(QStringLiteral("tshConsolidacao"));
    EXPECT_EQ(paravendText("CDFILIAL"), "0002");
    EXPECT_EQ(paravendText("CDINTEGRADOTZ"), "DOTZ-CENTRO");
    EXPECT_EQ(comboText("cbbIDCUSFOPRECO"), QStringLiteral("Custo Médio"));

    // Leaving the filter afterwards shows the padded code and the branch name.
    driver->leave();
    driver->expectNoMessage();
    driver->expectText(QStringLiteral("medFilial"), QStringLiteral("0002"));
    driver->expectText(QStringLiteral("edtNmFilial"), QStringLiteral("FILIAL CENTRO"));
    EXPECT_EQ(paravendText("CDFILIAL"), "0002");
}

TEST_F(BranchModelTest, UnknownBranchIsRefusedWithTheFocusKeptInTheFilter) {
    openScreen();
    driver->goToTab(QStringLiteral("tshParFilial1"));
    driver->type(QStringLiteral("medFilial"), QStringLiteral("77"));
    driver->leave();
    driver->expectMessage(QStringLiteral("Filial não cadastrada."));
    driver->expectFocus(QStringLiteral("medFilial"));
    // The code is padded to 0077 even though it is refused.
    driver->expectText(QStringLiteral("medFilial"), QStringLiteral("0077"));
    EXPECT_FALSE(paravend().active());
}

TEST_F(BranchModelTest, ABranchSubTabNeedsABranchInTheFilter) {
    openScreen();
    driver->goToTab(QStringLiteral("tshParFilial1"));
    driver->type(QStringLiteral("medFilial"), QString());
    // Leaving an empty filter gives no message. The refusal comes only when a branch sub-tab is
    // entered, and nothing is loaded.
    driver->leave();
    driver->expectNoMessage();
    driver->goToTab(QStringLiteral("tshRegrasPreco"));
    driver->expectMessage(QStringLiteral("Filial deve ser informada."));
    EXPECT_FALSE(paravend().active());
    driver->goToTab(QStringLiteral("tshContratoFil"));
    driver->expectMessage(QStringLiteral("Filial deve ser informada."));
    EXPECT_FALSE(record("cdsContratoFil").active());
}

TEST_F(BranchModelTest, AnOperatorBoundToHisBranchGetsItsRowWithTheFilterLocked) {
    fw::HostValues values = defaultHostValues();
    // Set before openScreen, so the screen reads the locked branch when it opens.
    values.branchLocked = true;
    fw::setHostValues(values);
    openScreen();
    driver->goToTab(QStringLiteral("tshParFilial1"));
    driver->expectText(QStringLiteral("medFilial"), QStringLiteral("0001"));
    EXPECT_FALSE(driver->control(QStringLiteral("medFilial")).isEnabled());
    EXPECT_FALSE(driver->control(QStringLiteral("btnFilial")).isEnabled());
    EXPECT_FALSE(driver->control(QStringLiteral("dbeMaxDias")).isEnabled());
    // With the filter locked, the row is loaded when the tab is entered.
    EXPECT_EQ(paravendText("CDFILIAL"), "0001") << "loaded at once: nobody leaves the filter";
}

TEST_F(BranchModelTest, LeavingTheFilterOpensTheFranchisePageOfTheBranchRole) {
    openScreen();
    openBranch(QStringLiteral("0001"));
    // Branch 0001 enables tshMatriz and disables tshFranq; branch 0002 does the opposite. The
    // enabled page is also made current.
    EXPECT_TRUE(tabEnabled("pgcParFilial5", "tshMatriz"));
    EXPECT_FALSE(tabEnabled("pgcParFilial5", "tshFranq"));
    EXPECT_EQ(driver->control<QTabWidget>(QStringLiteral("pgcParFilial5")).currentWidget(),
              &driver->control(QStringLiteral("tshMatriz")));

    openBranch(QStringLiteral("0002"));
    EXPECT_FALSE(tabEnabled("pgcParFilial5", "tshMatriz"));
    EXPECT_TRUE(tabEnabled("pgcParFilial5", "tshFranq"));
    EXPECT_EQ(driver->control<QTabWidget>(QStringLiteral("pgcParFilial5")).currentWidget(),
              &driver->control(QStringLiteral("tshFranq")));
}

TEST_F(BranchModelTest, SearchButtonOfTheFilterPicksABranch) {
    openScreen();
    driver->goToTab(QStringLiteral("tshParFilial1"));
    // The pick fills the filter and the name and keeps the focus there, but loads nothing until
    // the filter is left.
    driver->pick(QStringLiteral("btnFilial"), QStringLiteral("CDFILIAL"), QStringLiteral("0002"));
    driver->expectText(QStringLiteral("medFilial"), QStringLiteral("0002"));
    driver->expectText(QStringLiteral("edtNmFilial"), QStringLiteral("FILIAL CENTRO"));
    driver->expectFocus(QStringLiteral("medFilial"));
    driver->leave();
    EXPECT_EQ(paravendText("CDFILIAL"), "0002");
}

TEST_F(BranchModelTest, EditingTheRowLocksTheFilterAndTheContract) {
    openScreen();
    openBranch(QStringLiteral("0001"));
    driver->click(QStringLiteral("sbtAlterar"));
    // While editing, the filter panel, the contract page and the general tab tshParGeral are
    // locked. The other sub-tabs of the row stay reachable.
    EXPECT_FALSE(driver->control(QStringLiteral("pnlFiltroParFilial")).isEnabled());
    EXPECT_FALSE(tabEnabled("pgcIntSiteFil", "tshContratoFil"));
    EXPECT_TRUE(tabEnabled("pgcIntSiteFil", "tshDadosGerais"));
    EXPECT_TRUE(tabEnabled("pgcParFilial", "tshConsolidacao"));
    EXPECT_TRUE(tabEnabled("pgcParFilial", "tshNfceXml"));
    EXPECT_FALSE(tabEnabled("pgcPadrao", "tshParGeral"));

    // Cancel unlocks the filter and the contract page again.
    driver->click(QStringLiteral("sbtCancelar"));
    EXPECT_TRUE(driver->control(QStringLiteral("pnlFiltroParFilial")).isEnabled());
    EXPECT_TRUE(tabEnabled("pgcIntSiteFil", "tshContratoFil"));
}

TEST_F(BranchModelTest, TheSiteIntegrationOpensOnItsGeneralDataWhileTheRowIsEdited) {
    openScreen();
    openBranch(QStringLiteral("0001"));
    driver->goToTab(QStringLiteral("tshContratoFil"));
    driver->goToTab(QStringLiteral("tshRegrasPreco"));
    driver->click(QStringLiteral("sbtAlterar"));
    // The contract page, last shown on this tab widget, is locked during the edit, so entering
    // tshIntSiteFil shows tshDadosGerais. The default data source stays on the branch row.
    driver->goToTab(QStringLiteral("tshIntSiteFil"));
    EXPECT_EQ(driver->control<QTabWidget>(QStringLiteral("pgcIntSiteFil")).currentWidget(),
              &driver->control(QStringLiteral("tshDadosGerais")));
    EXPECT_EQ(screen->dtsPadrao.recordSet(), &paravend());
    ScreenDriver::expectState(paravend(), RecordSetState::Edit);
}

TEST_F(BranchModelTest, ContractIsIncludedOnlyWhileTheBranchHasNoneAndDeletedWhileItHasOne) {
    openScreen();
    openBranch(QStringLiteral("0001"));
    driver->goToTab(QStringLiteral("tshContratoFil"));
    RecordSet& contract = record("cdsContratoFil");
    ASSERT_TRUE(contract.active());
    // On its tab, the contract becomes the set the toolbar buttons act on. An empty contract
    // allows only an insert.
    EXPECT_EQ(screen->dtsPadrao.recordSet(), &contract);
    EXPECT_TRUE(contract.isEmpty());
    EXPECT_TRUE(screen->sbtIncluir->isEnabled());
    EXPECT_FALSE(screen->sbtExcluir->isEnabled());

    // While a contract is inserted, the filter tab and the general data page are locked, but
    // tshCfeSat stays open.
    driver->click(QStringLiteral("sbtIncluir"));
    EXPECT_FALSE(tabEnabled("pgcParFilial", "tshParFilial1"));
    EXPECT_FALSE(tabEnabled("pgcIntSiteFil", "tshDadosGerais"));
    EXPECT_TRUE(tabEnabled("pgcParFilial", "tshCfeSat"));
    // An empty contract is refused, and the set stays in Insert with the focus on the memo.
    driver->click(QStringLiteral("sbtConfirmar"));
    driver->expectMessage(
        QStringLiteral("Contrato / Termo de Adesão da filial deve ser informado."));
    driver->expectFocus(QStringLiteral("dbrContratoFil"));
    ScreenDriver::expectState(contract, RecordSetState::Insert);

    driver->type(QStringLiteral("dbrContratoFil"), QStringLiteral("Termo de adesao da filial"));
    driver->click(QStringLiteral("sbtConfirmar"));
    driver->expectNoMessage();
    EXPECT_EQ(server.rows("SELECT CDFILIAL, TXCONTRATOFIL FROM CONTRATOFIL"),
              (Rows{{"0001", "Termo de adesao da filial"}}));
    EXPECT_FALSE(screen->sbtIncluir->isEnabled());
    EXPECT_TRUE(screen->sbtExcluir->isEnabled());
    EXPECT_TRUE(tabEnabled("pgcParFilial", "tshParFilial1"));

    // The yes answer is scripted before the delete asks for confirmation.
    driver->answer(fw::mrYes);
    driver->click(QStringLiteral("sbtExcluir"));
    EXPECT_TRUE(server.rows("SELECT CDFILIAL FROM CONTRATOFIL").empty());
    EXPECT_TRUE(screen->sbtIncluir->isEnabled());
    EXPECT_FALSE(screen->sbtExcluir->isEnabled());
}

TEST_F(BranchModelTest, ContractOverFourThousandBytesIsRefusedAndNothingIsStored) {
    openScreen();
    openBranch(QStringLiteral("0001"));
    driver->goToTab(QStringLiteral("tshContratoFil"));
    driver->click(QStringLiteral("sbtIncluir"));
    driver->focus(QStringLiteral("dbrContratoFil"));
    // 2,001 characters of two bytes each: under 4,000 characters, over 4,000 bytes.
    driver->control<QPlainTextEdit>(QStringLiteral("dbrContratoFil"))
        .setPlainText(QString(2001, QChar(u'ç')));
    const qsizetype before = dialogs->messages().size();
    driver->click(QStringLiteral("sbtConfirmar"));
    // Exactly one more message is shown for the refusal; its wording is not checked.
    EXPECT_EQ(dialogs->messages().size(), before + 1) << "the refusal is shown";
    EXPECT_TRUE(server.rows("SELECT CDFILIAL FROM CONTRATOFIL").empty());
    EXPECT_EQ(record("cdsContratoFil").pendingChangeCount(), 1) << "the text is not lost";
}

TEST_F(BranchModelTest, ClickingTheContractInBrowseFetchesItAgain) {
    server.seed("INSERT INTO CONTRATOFIL (CDFILIAL, TXCONTRATOFIL) VALUES ('0001', 'Primeiro')");
    openScreen();
    openBranch(QStringLiteral("0001"));
    driver->goToTab(QStringLiteral("tshContratoFil"));
    auto& memo = driver->control<QPlainTextEdit>(QStringLiteral("dbrContratoFil"));
    ASSERT_EQ(memo.toPlainText(), QStringLiteral("Primeiro"));
    server.seed("UPDATE CONTRATOFIL SET TXCONTRATOFIL = 'Segundo' WHERE CDFILIAL = '0001'");
    // In Browse, a click on the memo's viewport fetches the contract again, so the server's new
    // text shows.
    QTest::mouseClick(memo.viewport(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("Segundo"));
}

TEST_F(BranchModelTest, CostTypeComboShowsTheStoredPositionAndStoresTheChosenOne) {
    openScreen();
    openBranch(QStringLiteral("0001"));
    driver->goToTab(QStringLiteral("tshRegrasPreco"));
    auto& costs = driver->control<QComboBox>(QStringLiteral("cbbIDCUSFOPRECO"));
    ASSERT_EQ(costs.count(), 5);
    // The stored cost type is shown at position 2 of the five items.
    EXPECT_EQ(costs.currentIndex(), 2);
    EXPECT_EQ(costs.currentText(), QStringLiteral("Custo de Reposição"));
    EXPECT_EQ(comboText("cbbIDGERACAOTC"), QStringLiteral("Arquivo txt"));

    // Choosing from the list in Browse puts the row into Edit. Index 0 is stored as "01".
    choose("cbbIDCUSFOPRECO", 0);
    ScreenDriver::expectState(paravend(), RecordSetState::Edit);
    driver->click(QStringLiteral("sbtConfirmar"));
    driver->expectNoMessage();
    EXPECT_EQ(stored("SELECT IDCUSFOPRECO FROM PARAVEND WHERE CDFILIAL = '0001'"), "01");

    driver->click(QStringLiteral("sbtAlterar"));
    choose("cbbIDCUSFOPRECO", 1);
    driver->click(QStringLiteral("sbtCancelar"));
    // Cancel restores the stored "01", whose text at index 0 is "Custo Médio", not the item at
    // index 1 just chosen.
    EXPECT_EQ(costs.currentText(), QStringLiteral("Custo Médio")) << "a cancel shows the row again";
}

TEST_F(BranchModelTest, CodedFieldsShowTheirTextsAndTheChosenTextStoresItsCode) {
    openScreen();
    openBranch(QStringLiteral("0001"));
    driver->goToTab(QStringLiteral("tshConsolidacao"));
    EXPECT_EQ(comboText("dbeGeraContabil"), QStringLiteral("Sim"));
    EXPECT_EQ(comboText("dbcIDTPVENDACONS"),
              QStringLiteral("4 - Débito Consumidor/Crédito Pessoal"));
    EXPECT_EQ(comboText("dbcIDAMBIENTEAME"), QStringLiteral("Produção"));
    EXPECT_TRUE(driver->control<QRadioButton>(QStringLiteral("dbrIDIMPCUPFIS0")).isChecked())
        << "an empty IDIMPCUPFIS is the first option";
    driver->expectText(QStringLiteral("dbeVRCASHBACK"), QStringLiteral("1.234,50"));
    driver->expectText(QStringLiteral("medNRINSJURCLIE"), QStringLiteral("11.444.777/0001-61"));

    driver->click(QStringLiteral("sbtAlterar"));
    // Index 1 of each combo stores "N" and "H", as the query below shows.
    choose("dbeGeraContabil", 1);
    choose("dbcIDAMBIENTEAME", 1);
    driver->goToTab(QStringLiteral("tshDefPadroes"));
    driver->focus(QStringLiteral("dbcIDTPVENDACONS"));
    // Backspace empties dbcIDTPVENDACONS, and the empty text stores a null.
    QTest::keyClick(&driver->control(QStringLiteral("dbcIDTPVENDACONS")), Qt::Key_Backspace);
    EXPECT_EQ(comboText("dbcIDTPVENDACONS"), QString());
    driver->click(QStringLiteral("sbtConfirmar"));
    driver->expectNoMessage();
    EXPECT_EQ(server.rows("SELECT IDUTILCONTAB, IDAMBIENTEAME, IDTPVENDACONS FROM PARAVEND "
                          "WHERE CDFILIAL = '0001'"),
              (Rows{{"N", "H", "<null>"}}));

    driver->goToTab(QStringLiteral("tshCtrlCaixa1"));
    // Radio 2 stores "2", and radio 0 stores a null. Each round is a separate edit and confirm.
    for (const auto& [radio, code] :
         {std::pair{"dbrIDIMPCUPFIS2", "2"}, {"dbrIDIMPCUPFIS0", "<null>"}}) {
        driver->click(QStringLiteral("sbtAlterar"));
        driver->click(QString::fromLatin1(radio));
        driver->click(QStringLiteral("sbtConfirmar"));
        EXPECT_EQ(stored("SELECT IDIMPCUPFIS FROM PARAVEND WHERE CDFILIAL = '0001'"), code);
    }

    // Loading 0002 in Browse shows its own stored texts, so nothing of 0001's edits remains on
    // screen.
    openBranch(QStringLiteral("0002"));
    ScreenDriver::expectState(paravend(), RecordSetState::Browse);
    EXPECT_EQ(comboText("dbcIDTPVENDACONS"), QStringLiteral("7 - Todos"));
    driver->expectText(QStringLiteral("medNRINSJURCLIE"), QStringLiteral("529.982.247-25"));
}

TEST_F(BranchModelTest, NumericEditsTakeDigitsOnlyAndListCombosTakeNoTyping) {
    openScreen();
    openBranch(QStringLiteral("0001"));
    driver->click(QStringLiteral("sbtAlterar"));
    const std::pair<const char*, const char*> edits[] = {
        {"tshGestaoGeral", "dbeNRDIASVENDA"}, {"tshCtrlCaixa1", "dbeNRPOSINICONS"},
        {"tshDefPadroes", "dbeDiasFech"},     {"tshCtrlCaixa3", "dbeTimerLimpezaTAA"},
        {"tshCtrlCaixa3", "dbeNrMaxPesMesa"}, {"tshDadosGerais", "dbeAPPMENUCONFTE"},
    };
    for (const auto& [page, edit] : edits) {
        SCOPED_TRACE(edit);
        driver->goToTab(QString::fromLatin1(page));
        driver->type(QString::fromLatin1(edit), QStringLiteral("1a-2"));
        // "1a-2" keeps only its digits, "12", in every numeric edit.
        driver->expectText(QString::fromLatin1(edit), QStringLiteral("12"));
    }
    driver->goToTab(QStringLiteral("tshGestaoGeral"));
    driver->type(QStringLiteral("dbeNRDIASVENDA"), QStringLiteral("12345"));
    // A number field takes its width from the screen.
    driver->expectText(QStringLiteral("dbeNRDIASVENDA"), QStringLiteral("123"));
    driver->goToTab(QStringLiteral("tshConsolidacao"));
    driver->focus(QStringLiteral("dbeGeraContabil"));
    // Typing "N" into the list combo leaves "Sim", because the combo takes no typed text.
    QTest::keyClicks(&driver->control(QStringLiteral("dbeGeraContabil")), QStringLiteral("N"));
    EXPECT_EQ(comboText("dbeGeraContabil"), QStringLiteral("Sim"));
}

TEST_F(BranchModelTest, HotelStringIsShownMaskedInAReadOnlyMemoAndChangedThroughItsDialog) {
    openScreen();
    openBranch(QStringLiteral("0001"));
    driver->goToTab(QStringLiteral("tshCtrlCaixa2"));
    auto& memo = driver->control<QPlainTextEdit>(QStringLiteral("dbeStringHotel"));
    const QString masked = QStringLiteral("Provider=SQLOLEDB;Password=*******;Data Source=hotel");
    EXPECT_EQ(memo.toPlainText(), masked);

    driver->click(QStringLiteral("sbtAlterar"));
    EXPECT_TRUE(memo.isReadOnly()) << "typing would store the asterisks over the password";
    memo.setFocus();
    // Typing into the read-only memo changes nothing.
    QTest::keyClicks(&memo, QStringLiteral("x"));
    EXPECT_EQ(memo.toPlainText(), masked);

    const QString chosen = QStringLiteral("Provider=SQLOLEDB;Password=nova;Data Source=hotel2");
    // The dialog's answer is scripted before the button opens it.
    dialogs->answerConnectionString(chosen);
    driver->click(QStringLiteral("btnStringHotel"));
    // The dialog receives the stored string with its password, not the masked text.
    EXPECT_EQ(dialogs->shown().back().text,
              QStringLiteral("Provider=SQLOLEDB;Password=segredo;Data Source=hotel"))
        << "the dialog starts from the whole string";
    // The chosen password "nova" has 4 characters, so it is shown as 4 asterisks; the whole string
    // is what is stored.
    EXPECT_EQ(memo.toPlainText(),
              QStringLiteral("Provider=SQLOLEDB;Password=****;Data Source=hotel2"));
    driver->click(QStringLiteral("sbtConfirmar"));
    driver->expectNoMessage();
    EXPECT_EQ(stored("SELECT DSSTRINGHOTEL FROM PARAVEND WHERE CDFILIAL = '0001'"),
              chosen.toStdString());
}

TEST_F(BranchModelTest, RowLoadedByAnotherTabForAnotherBranchIsReloadedOnEntry) {
    openScreen();
    openBranch(QStringLiteral("0001"));
    driver->goToTab(QStringLiteral("tshParGeral"));
    {
        // What the receivables tab does with its own branch filter.
        fw::HostWaitIndicator wait(screen.get());
        const std::string other = "0002";
        // Loads branch 0002 into the same cdsPARAVEND while the filter still holds 0001.
        loadRecordSet(*screen->netParGeral, "getPARAVEND", {other}, paravend(), wait);
    }
    ASSERT_EQ(paravendText("CDFILIAL"), "0002");

    // Entering a branch sub-tab finds the row of another branch than the filter's and reloads
    // 0001.
    driver->goToTab(QStringLiteral("tshRegrasPreco"));
    EXPECT_EQ(paravendText("CDFILIAL"), "0001");
    EXPECT_EQ(comboText("cbbIDCUSFOPRECO"), QStringLiteral("Custo de Reposição"));
    driver->click(QStringLiteral("sbtAlterar"));
    // The click sets IDPRECDIFCOM of 0001 to "S"; the row of 0002 keeps its "N".
    driver->click(QStringLiteral("dbcIDPRECDIFCOM"));
    driver->click(QStringLiteral("sbtConfirmar"));
    EXPECT_EQ(server.rows("SELECT CDFILIAL, IDPRECDIFCOM FROM PARAVEND ORDER BY CDFILIAL"),
              (Rows{{"0001", "S"}, {"0002", "N"}}))
        << "the change goes to the branch of the filter";
}

}  // namespace
}  // namespace vnd::testing
