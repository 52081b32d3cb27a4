// Saving, reloading and navigating the "Gerais" and "Banco" tabs against the real server.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest/QTest>

#include "gateway/abort.h"
#include "general_fixture_support.h"

namespace vnd::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Every update of the general parameters fails in the database while it exists.
constexpr const char* kRefuseUpdates =
    "CREATE TRIGGER RECUSA_PARAMGERAL BEFORE UPDATE ON PARAMGERAL "
    "BEGIN SELECT RAISE(ABORT, 'alteração recusada pelo teste'); END";
// Dropping the trigger lets PARAMGERAL updates succeed again. It must follow a kRefuseUpdates
// seed, or there is no trigger to drop.
constexpr const char* kAcceptUpdates = "DROP TRIGGER RECUSA_PARAMGERAL";

class GeneralSavingTest : public GeneralFixture {
protected:
    // Counts the messages recorded so far, so a test can check that exactly one new message
    // appears.
    qsizetype messageCount() const { return dialogs->messages().size(); }
};

// While updates are refused, any save attempt would raise a message. None appears and nothing
// stays pending, so a confirm without changes sends nothing.
TEST_F(GeneralSavingTest, ConfirmingAnUntouchedRecordSendsNoSave) {
    server.seed(kRefuseUpdates);
    for (const char* page : {"tshGeral1", "tshEnvioCupomEmail", "tshRotinasAutomaticas"}) {
        SCOPED_TRACE(page);
        driver->goToTab(QString::fromLatin1(page));
        driver->click(QStringLiteral("sbtAlterar"));
        driver->click(QStringLiteral("sbtConfirmar"));
        driver->expectNoMessage();
        EXPECT_EQ(record("cdsPARAMGERAL").pendingChangeCount(), 0);
    }
}

// A refused update returns the record to Browse with one change pending and the column still null.
// Once the trigger is dropped, the next confirm sends the pending change together with the new
// one, and the row holds both values.
TEST_F(GeneralSavingTest, RefusedSaveKeepsTheChangeAndTheNextConfirmSendsBoth) {
    server.seed(kRefuseUpdates);
    RecordSet& geral = record("cdsPARAMGERAL");
    driver->click(QStringLiteral("sbtAlterar"));
    driver->type(QStringLiteral("dbeDirCat52"), QStringLiteral("C:\\Cat52"));
    const qsizetype before = messageCount();
    driver->click(QStringLiteral("sbtConfirmar"));
    EXPECT_EQ(messageCount(), before + 1) << "the refusal is shown";
    ScreenDriver::expectState(geral, RecordSetState::Browse);
    EXPECT_EQ(geral.pendingChangeCount(), 1);
    EXPECT_EQ(storedParam("DSDIRSALVCAT"), "<null>");

    server.seed(kAcceptUpdates);
    driver->click(QStringLiteral("sbtAlterar"));
    clickBox("dbcIDCADPRODCMP");
    driver->click(QStringLiteral("sbtConfirmar"));
    // No message beyond the earlier refusal, and the pending count returns to 0.
    EXPECT_EQ(dialogs->messages().size(), before + 1) << "no further message";
    EXPECT_EQ(geral.pendingChangeCount(), 0);
    EXPECT_EQ(server.rows("SELECT DSDIRSALVCAT, IDCADPRODCMP FROM PARAMGERAL"),
              (Rows{{"C:\\Cat52", "S"}}));
}

// sbtVerificar throws away the unsent change: the count drops to 0 and the edit shows the stored
// empty value. A later save writes only the new field, so DSDIRSALVCAT stays null.
TEST_F(GeneralSavingTest, ReloadDiscardsAPendingChange) {
    server.seed(kRefuseUpdates);
    RecordSet& geral = record("cdsPARAMGERAL");
    driver->click(QStringLiteral("sbtAlterar"));
    driver->type(QStringLiteral("dbeDirCat52"), QStringLiteral("C:\\Cat52"));
    driver->click(QStringLiteral("sbtConfirmar"));
    ASSERT_EQ(geral.pendingChangeCount(), 1);

    driver->click(QStringLiteral("sbtVerificar"));
    EXPECT_EQ(geral.pendingChangeCount(), 0);
    driver->expectText(QStringLiteral("dbeDirCat52"), QString());

    server.seed(kAcceptUpdates);
    driver->click(QStringLiteral("sbtAlterar"));
    driver->type(QStringLiteral("dbeNRMINVENDALOEXP"), QStringLiteral("15"));
    driver->click(QStringLiteral("sbtConfirmar"));
    EXPECT_EQ(server.rows("SELECT DSDIRSALVCAT, NRMINVENDALOEXT FROM PARAMGERAL"),
              (Rows{{"<null>", "15"}}));
}

// Each sub-tab reloads its own record set. The seed changes a table behind the screen (PARAMGERAL,
// GERPARAMGERAL, PARAMFISCAL or BANCO), and sbtVerificar must show the change in that tab's edit.
TEST_F(GeneralSavingTest, ReloadFetchesTheRecordOfTheCurrentSubTab) {
    struct Case {
        const char* page;
        const char* change;
        const char* edit;
        const char* shown;
    };
    const Case cases[] = {
        {"tshEnvioCupomEmail", "UPDATE PARAMGERAL SET DSSMTPSERVER = 'smtp.novo.com.br'",
         "dbeDSSMTPSERVER", "smtp.novo.com.br"},
        {"tshGeral3", "UPDATE GERPARAMGERAL SET CDURLFIDONLINE = 'https://novo.com.br'",
         "dbeCDURLFIDONLINE", "https://novo.com.br"},
        {"tshFiscal", "UPDATE PARAMFISCAL SET DSDIRARQMAG = 'D:\\Novo\\'", "dbeDSDIRARQMAG",
         "D:\\Novo\\"},
        {"tshParBanco", "UPDATE BANCO SET DSURLRETVND = 'https://retorno.com.br'", "dbeDSURLRETVND",
         "https://retorno.com.br"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        driver->goToTab(QString::fromLatin1(c.page));
        server.seed(c.change);
        driver->click(QStringLiteral("sbtVerificar"));
        driver->expectText(QString::fromLatin1(c.edit), QString::fromUtf8(c.shown));
    }
}

// sbtAlterar disables every other sub-tab of pgcParGeral as well as tshParBanco, and cancel
// re-enables them all. This holds also from tshEnvioCupomEmail, which edits cdsPARAMGERAL too.
TEST_F(GeneralSavingTest, EditingLocksTheOtherSubTabsAndTabsIncludingTheMailingOne) {
    auto& subTabs = driver->control<QTabWidget>(QStringLiteral("pgcParGeral"));
    for (const char* page : {"tshEnvioCupomEmail", "tshGeral1", "tshFiscal"}) {
        SCOPED_TRACE(page);
        driver->goToTab(QString::fromLatin1(page));
        driver->click(QStringLiteral("sbtAlterar"));
        for (int index = 0; index < subTabs.count(); ++index) {
            EXPECT_EQ(subTabs.isTabEnabled(index), index == subTabs.currentIndex())
                << subTabs.widget(index)->objectName().toStdString();
        }
        EXPECT_FALSE(driver->control(QStringLiteral("tshParBanco")).isEnabled());
        driver->click(QStringLiteral("sbtCancelar"));
        for (int index = 0; index < subTabs.count(); ++index) {
            EXPECT_TRUE(subTabs.isTabEnabled(index));
        }
    }
    driver->goToTab(QStringLiteral("tshEnvioCupomEmail"));
    // On the mailing sub-tab, dtsPadrao is still bound to cdsPARAMGERAL.
    EXPECT_EQ(screen->dtsPadrao.recordSet(), &record("cdsPARAMGERAL"));
}

// Choosing a directory through btnDirArqMagnetico puts cdsPARAMFISCAL into Edit by itself. Both a
// chosen and a typed directory gain a trailing backslash when saved.
TEST_F(GeneralSavingTest, FiscalDirectoryChosenIsStoredWithATrailingBackslash) {
    driver->goToTab(QStringLiteral("tshFiscal"));
    // answerDirectory sets what the directory dialog returns, so it must be called before the
    // button opens the dialog.
    dialogs->answerDirectory(QStringLiteral("E:\\Magnetico"));
    driver->click(QStringLiteral("btnDirArqMagnetico"));
    ScreenDriver::expectState(record("cdsPARAMFISCAL"), RecordSetState::Edit);
    driver->click(QStringLiteral("sbtConfirmar"));
    EXPECT_EQ(server.rows("SELECT DSDIRARQMAG FROM PARAMFISCAL"), (Rows{{"E:\\Magnetico\\"}}));

    driver->click(QStringLiteral("sbtAlterar"));
    driver->type(QStringLiteral("dbeDSDIRARQMAG"), QStringLiteral("F:\\Sintegra"));
    driver->click(QStringLiteral("sbtConfirmar"));
    EXPECT_EQ(server.rows("SELECT DSDIRARQMAG FROM PARAMFISCAL"), (Rows{{"F:\\Sintegra\\"}}));
}

// Cancel must restore every kind of bound control: check box, edit, radio button, seller code with
// its looked-up name, memo and combo. No message and no pending change may remain afterwards.
TEST_F(GeneralSavingTest, CancelShowsTheStoredValuesAgain) {
    auto& cript = driver->control<QComboBox>(QStringLiteral("dbcDSSMTPCRIPT"));
    auto& message = driver->control<QPlainTextEdit>(QStringLiteral("dbmDSMSGCUPOMEMAIL"));
    auto& composition = driver->control<QCheckBox>(QStringLiteral("dbcIDCADPRODCMP"));
    auto& byDistrict = driver->control<QRadioButton>(QStringLiteral("dbrValidaAten0"));

    driver->goToTab(QStringLiteral("tshGeral1"));
    driver->click(QStringLiteral("sbtAlterar"));
    clickBox("dbcIDCADPRODCMP");
    driver->type(QStringLiteral("dbeDirTC"), QStringLiteral("D:\\Outro"));
    driver->goToTab(QStringLiteral("tshGeral1"));
    driver->click(QStringLiteral("sbtCancelar"));
    EXPECT_FALSE(composition.isChecked());
    driver->expectText(QStringLiteral("dbeDirTC"), QStringLiteral("C:\\TC\\"));

    driver->goToTab(QStringLiteral("tshIntegracaoSite"));
    driver->click(QStringLiteral("sbtAlterar"));
    clickBox("dbrValidaAten1");
    driver->type(QStringLiteral("dbeCdVendedor"), QStringLiteral("7"));
    driver->leave();
    // Leaving the code edit pads 7 to 0007 and fills in the name. The cancel must restore both the
    // seeded 0090 and its name.
    driver->expectText(QStringLiteral("dbeNmVendedor"), QStringLiteral("ANA VENDEDORA"));
    driver->click(QStringLiteral("sbtCancelar"));
    EXPECT_TRUE(byDistrict.isChecked());
    driver->expectText(QStringLiteral("dbeCdVendedor"), QStringLiteral("0090"));
    driver->expectText(QStringLiteral("dbeNmVendedor"), QStringLiteral("JOSE ENTREGAS"));

    driver->goToTab(QStringLiteral("tshEnvioCupomEmail"));
    driver->click(QStringLiteral("sbtAlterar"));
    driver->type(QStringLiteral("dbeDSSMTPSERVER"), QStringLiteral("smtp.outro.com"));
    driver->type(QStringLiteral("dbmDSMSGCUPOMEMAIL"), QStringLiteral("Obrigado"));
    driver->focus(QStringLiteral("dbcDSSMTPCRIPT"));
    QTest::keyClick(&cript, Qt::Key_Up);
    // If Key_Up left the combo on TLS, the later check after cancel would prove nothing, so the
    // test stops here.
    ASSERT_NE(cript.currentText(), QStringLiteral("TLS (Transport Layer Security)"));
    driver->click(QStringLiteral("sbtCancelar"));
    driver->expectText(QStringLiteral("dbeDSSMTPSERVER"), QStringLiteral("smtp.exemplo.com.br"));
    // The memo was not seeded, so cancel must clear the typed text.
    EXPECT_EQ(message.toPlainText(), QString());
    EXPECT_EQ(cript.currentText(), QStringLiteral("TLS (Transport Layer Security)"));
    driver->expectNoMessage();
    EXPECT_EQ(record("cdsPARAMGERAL").pendingChangeCount(), 0);
}

// Edits stop at their width while typing or pasting, and the field receives the cut value.
// NRSMTPPORT keeps 5 digits, DSMSGCUPOMEMAIL 250 characters, and NRMINVENDALOEXP 2 digits.
TEST_F(GeneralSavingTest, TypingStopsAtTheWidthOfEachEdit) {
    RecordSet& params = record("cdsPARAMGERAL");
    auto& message = driver->control<QPlainTextEdit>(QStringLiteral("dbmDSMSGCUPOMEMAIL"));
    driver->goToTab(QStringLiteral("tshEnvioCupomEmail"));
    driver->click(QStringLiteral("sbtAlterar"));
    // a number field keeps the width of its edit
    driver->type(QStringLiteral("dbeNRSMTPPORT"), QStringLiteral("1234567"));
    driver->expectText(QStringLiteral("dbeNRSMTPPORT"), QStringLiteral("12345"));
    EXPECT_EQ(params.field("NRSMTPPORT").asInteger(), 12345);
    // and a paste over it stops there too
    auto& port = driver->control<QLineEdit>(QStringLiteral("dbeNRSMTPPORT"));
    // Selecting all makes the paste replace the text. 7654321 is cut to its first five digits,
    // 76543.
    port.selectAll();
    QApplication::clipboard()->setText(QStringLiteral("7654321"));
    QTest::keyClick(&port, Qt::Key_V, Qt::ControlModifier);
    driver->expectText(QStringLiteral("dbeNRSMTPPORT"), QStringLiteral("76543"));
    EXPECT_EQ(params.field("NRSMTPPORT").asInteger(), 76543);
    // a bound memo stops at its field's width while typing, not only when it is left
    driver->type(QStringLiteral("dbmDSMSGCUPOMEMAIL"), QString(260, QLatin1Char('m')));
    EXPECT_EQ(message.toPlainText(), QString(250, QLatin1Char('m')));
    EXPECT_EQ(params.field("DSMSGCUPOMEMAIL").asString(), std::string(250, 'm'));
    driver->click(QStringLiteral("sbtCancelar"));

    driver->goToTab(QStringLiteral("tshGeral1"));
    driver->click(QStringLiteral("sbtAlterar"));
    driver->type(QStringLiteral("dbeNRMINVENDALOEXP"), QStringLiteral("123"));
    driver->expectText(QStringLiteral("dbeNRMINVENDALOEXP"), QStringLiteral("12"));
    driver->click(QStringLiteral("sbtCancelar"));
    driver->expectNoMessage();
}

// On leaving, a seller code is zero-padded to four digits and its name is looked up. The unknown
// code 55 is refused with the focus kept on the edit.
TEST_F(GeneralSavingTest, SellerCodeIsPaddedAndLookedUp) {
    driver->goToTab(QStringLiteral("tshIntegracaoSite"));
    driver->click(QStringLiteral("sbtAlterar"));
    driver->type(QStringLiteral("dbeCdVendedor"), QStringLiteral("7"));
    driver->leave();
    driver->expectText(QStringLiteral("dbeCdVendedor"), QStringLiteral("0007"));
    driver->expectText(QStringLiteral("dbeNmVendedor"), QStringLiteral("ANA VENDEDORA"));

    driver->type(QStringLiteral("dbeCdVendedor"), QStringLiteral("55"));
    driver->leave();
    driver->expectMessage(QStringLiteral("Vendedor não cadastrado."));
    driver->expectFocus(QStringLiteral("dbeCdVendedor"));

    // The confirm comes with no leave in between, yet 0007 is stored, so the confirm path pads the
    // code as well.
    driver->type(QStringLiteral("dbeCdVendedor"), QStringLiteral("7"));
    driver->click(QStringLiteral("sbtConfirmar"));
    driver->expectNoMessage();
    EXPECT_EQ(storedParam("CDVENDEDORDLV"), "0007");
}

// No path adds a bank: the menu item is disabled, Down past the end and Insert in the grid add
// nothing, and a direct append throws Abort. Editing the current bank still works.
TEST_F(GeneralSavingTest, TypingInTheBanksNeverCreatesABank) {
    driver->goToTab(QStringLiteral("tshParBanco"));
    RecordSet& banco = record("cdsBANCO");
    ASSERT_EQ(banco.rowCount(), 3);
    EXPECT_FALSE(screen->mnuIncluir->isEnabled());
    driver->focus(QStringLiteral("dbgBanco"));
    QWidget& grid = driver->control(QStringLiteral("dbgBanco"));
    // Five Down presses over three rows run past the end of the list, leaving the last bank
    // current.
    for (int i = 0; i < 5; ++i) QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Insert);
    EXPECT_EQ(banco.rowCount(), 3);
    ScreenDriver::expectState(banco, RecordSetState::Browse);
    EXPECT_THROW(banco.append(), Abort);
    EXPECT_EQ(banco.rowCount(), 3);

    driver->click(QStringLiteral("sbtAlterar"));
    // pnlBanco is disabled while a bank is being edited.
    EXPECT_FALSE(driver->control(QStringLiteral("pnlBanco")).isEnabled());
    driver->type(QStringLiteral("dbeDSINSCEMPVND"), QStringLiteral("ITAU0745"));
    driver->click(QStringLiteral("sbtConfirmar"));
    driver->expectNoMessage();
    // Only the current bank, 341 after the Down presses, is saved. The other two keep null.
    EXPECT_EQ(server.rows("SELECT CDBANCO, DSINSCEMPVND FROM BANCO ORDER BY CDBANCO"),
              (Rows{{"001", "<null>"}, {"237", "<null>"}, {"341", "ITAU0745"}}));
}

}  // namespace
}  // namespace vnd::testing
