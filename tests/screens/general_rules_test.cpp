// The before-post rules and exit checks of the general parameters, driven through the screen
// against the real server.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest/QTest>

#include "framework/core/cipher.h"
#include "general_fixture_support.h"

namespace vnd::testing {
namespace {

// Expected dialog texts shared by several cases below. kTempoMin and kTempoMax bound
// NRMINVENDALOEXT to 3..30 minutes.
const QString kTempoMin = QStringLiteral(
    "O intervalo mínimo do VendaloExp é de 3 minutos. Favor informar um valor entre 3 e 30 "
    "minutos.");
const QString kTempoMax = QStringLiteral(
    "O intervalo máximo do VendaloExp é de 30 minutos. Favor informar um valor entre 3 e 30 "
    "minutos.");
const QString kDirInv =
    QStringLiteral("Diretório inválido. Informe a unidade de disco corretamente.");
const QString kEmailInv =
    QStringLiteral("Formato de e-mail inválido, favor informar um e-mail válido.");
const QString kHoraInv = QStringLiteral(
    "Hora de envio de emails inválida! Favor informar um intervalo entre 01:00 e 23:59.");
// Shown when a send interval is not a whole hour, as with 0530 below.
const QString kIntervaloInv = QStringLiteral("Hora do intervalo deve ser exata.");

// One typed value and its outcome. A non-null stored is the text storedParam must read back after
// the confirm. A null stored means the confirm is refused with message.
struct Case {
    const char* typed;
    const char* stored;  // null: refused
    QString message;     // of a refusal
};

// Adds the confirm-and-check loop that most rules tests share.
class GeneralRulesTest : public GeneralFixture {
protected:
    // Changes one edit of a sub-tab and confirms: either stored, or refused with the message,
    // the record still edited and the focus on the edit (then cancelled for the next case).
    void confirmCases(const char* page, const char* edit, const char* column,
                      const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(edit) + " = \"" + c.typed + "\"");
            // Each case restarts from the sub-tab and a fresh sbtAlterar. This works because the
            // refused branch ends with a cancel and the accepted branch ends back in Browse.
            driver->goToTab(QString::fromLatin1(page));
            driver->click(QStringLiteral("sbtAlterar"));
            driver->type(QString::fromLatin1(edit), QString::fromUtf8(c.typed));
            driver->click(QStringLiteral("sbtConfirmar"));
            // stored is compared as text, so numbers read back as digits and a null column reads
            // back as <null>.
            if (c.stored) {
                driver->expectNoMessage();
                ScreenDriver::expectState(record("cdsPARAMGERAL"), RecordSetState::Browse);
                EXPECT_EQ(storedParam(column), c.stored);
            } else {
                // A refusal must leave the record in Edit with the focus on the offending edit, so
                // it can be corrected. The cancel then drops the typed value before the next case.
                driver->expectMessage(c.message);
                ScreenDriver::expectState(record("cdsPARAMGERAL"), RecordSetState::Edit);
                driver->expectFocus(QString::fromLatin1(edit));
                driver->click(QStringLiteral("sbtCancelar"));
            }
        }
    }
};

// An empty edit is stored as 10. The bounds 3 and 30 are both accepted, so 2 gets the minimum
// message and 31 gets the maximum one.
TEST_F(GeneralRulesTest, VendaloExtIntervalIsBetweenThreeAndThirtyMinutesAndTenWhenEmpty) {
    confirmCases("tshGeral1", "dbeNRMINVENDALOEXP", "NRMINVENDALOEXT",
                 {{"", "10", {}},
                  {"3", "3", {}},
                  {"30", "30", {}},
                  {"2", nullptr, kTempoMin},
                  {"31", nullptr, kTempoMax}});
}

TEST_F(GeneralRulesTest, DirectoriesStartWithADriveAndTheNfceOneEndsWithABackslash) {
    confirmCases("tshGeral1", "dbeDirTC", "DSDIRDESTARQTC",
                 {{"C:\\Arquivos", "C:\\Arquivos", {}},
                  {"d:\\tc\\", "d:\\tc\\", {}},
                  {"1:\\Arquivos", nullptr, kDirInv},
                  {"C\\Arquivos", nullptr, kDirInv},
                  {"C:Arquivos", nullptr, kDirInv}});
    // The NFC-e directory follows the same start rule but gains a trailing backslash when one is
    // missing. C:\Xml is stored as C:\Xml\, while a path already ending in a backslash is kept as
    // it is.
    confirmCases("tshGeral1", "dbeDSDIRARQXMLNFCE", "DSDIRARQXMLNFCE",
                 {{"C:\\Xml", "C:\\Xml\\", {}},
                  {"e:\\nfce\\xml\\", "e:\\nfce\\xml\\", {}},
                  {"9:\\Xml", nullptr, kDirInv},
                  {"C:Xml", nullptr, kDirInv}});
}

// Surrounding spaces are trimmed before checking and storing. The refusals are: nothing before @,
// nothing after it, a full stop right after @, a full stop as the second domain character (b.com),
// and no @ at all. bc.com passes because its full stop is the third character.
TEST_F(GeneralRulesTest, SenderAddressNeedsAUserAndADomainWithAFullStopFromItsThirdCharacter) {
    confirmCases("tshEnvioCupomEmail", "dbeDSEMAILFROM", "DSEMAILFROM",
                 {{"a@bc.com", "a@bc.com", {}},
                  {" loja@exemplo.com.br ", "loja@exemplo.com.br", {}},
                  {"@exemplo.com", nullptr, kEmailInv},
                  {"loja@", nullptr, kEmailInv},
                  {"loja@.com", nullptr, kEmailInv},
                  {"loja@b.com", nullptr, kEmailInv},
                  {"loja.exemplo.com", nullptr, kEmailInv}});
}

// A bare hour is widened to four digits, so 5 becomes 0500. Minutes other than 00 are refused on
// confirm.
TEST_F(GeneralRulesTest, SendIntervalIsStoredInWholeHours) {
    confirmCases("tshEnvioCupomEmail", "dbeHRENVCUPOMEMAIL", "HRENVCUPOMEMAIL",
                 {{"5", "0500", {}}, {"2300", "2300", {}}, {"0530", nullptr, kIntervaloInv}});
}

// Here the check runs when focus leaves the edit, not on confirm. 0000 and 2400 both fall outside
// 01:00..23:59, and the focus is sent back each time, so the loop retypes into the same edit.
TEST_F(GeneralRulesTest, SendIntervalOutsideOneToTwentyThreeHoursIsRefusedOnLeavingTheEdit) {
    driver->goToTab(QStringLiteral("tshEnvioCupomEmail"));
    driver->click(QStringLiteral("sbtAlterar"));
    for (const char* typed : {"0000", "2400"}) {
        SCOPED_TRACE(typed);
        driver->type(QStringLiteral("dbeHRENVCUPOMEMAIL"), QString::fromLatin1(typed));
        driver->leave();
        driver->expectMessage(kHoraInv);
        driver->expectFocus(QStringLiteral("dbeHRENVCUPOMEMAIL"));
    }
}

// The hour rule covers the whole row. A bad hour already stored is refused even when the confirm
// comes from another sub-tab. Focus jumps to the hour edit and nothing is saved, so
// NRMINVENDALOEXT keeps its seeded 10.
TEST_F(GeneralRulesTest, StoredIntervalOfNoHoursIsRefusedByAConfirmFromAnotherSubTab) {
    server.seed("UPDATE PARAMGERAL SET HRENVCUPOMEMAIL = '0000'");
    // The seeded value only reaches the screen after a reload.
    screen->sbtVerificarClick();
    driver->goToTab(QStringLiteral("tshGeral1"));
    driver->click(QStringLiteral("sbtAlterar"));
    driver->type(QStringLiteral("dbeNRMINVENDALOEXP"), QStringLiteral("15"));
    driver->click(QStringLiteral("sbtConfirmar"));
    driver->expectMessage(kHoraInv);
    driver->expectFocus(QStringLiteral("dbeHRENVCUPOMEMAIL"));
    EXPECT_EQ(storedParam("NRMINVENDALOEXT"), "10");
}

TEST_F(GeneralRulesTest, UntouchedSmtpPasswordIsNotEncipheredAgain) {
    // The password is seeded already enciphered with CriptoPlus, as the screen stores it.
    const std::string stored = fw::CriptoPlus(QStringLiteral("segredo")).toStdString();
    server.seed("UPDATE PARAMGERAL SET DSSMTPPASS = '" + stored + "'");
    screen->sbtVerificarClick();
    driver->goToTab(QStringLiteral("tshEnvioCupomEmail"));

    driver->click(QStringLiteral("sbtAlterar"));
    driver->type(QStringLiteral("dbeDSSMTPLOGIN"), QStringLiteral("outro@exemplo.com.br"));
    driver->click(QStringLiteral("sbtConfirmar"));
    // A confirm that leaves the password edit untouched must keep the exact enciphered text in the
    // row.
    driver->expectNoMessage();
    EXPECT_EQ(storedParam("DSSMTPPASS"), stored);
    EXPECT_EQ(storedParam("DSSMTPLOGIN"), "outro@exemplo.com.br");

    driver->click(QStringLiteral("sbtAlterar"));
    driver->type(QStringLiteral("dbeDSSMTPPASS"), QStringLiteral("nova-senha"));
    driver->click(QStringLiteral("sbtConfirmar"));
    driver->expectNoMessage();
    // A typed password is stored enciphered: it differs from the plain text and UncriptoPlus reads
    // it back.
    const QString enciphered = QString::fromStdString(storedParam("DSSMTPPASS"));
    EXPECT_NE(enciphered, QStringLiteral("nova-senha"));
    EXPECT_EQ(fw::UncriptoPlus(enciphered), QStringLiteral("nova-senha"));
}

// A 200-character password is refused before saving because its enciphered form is too long to
// store. The record stays in Edit and the column stays null. 100 characters is accepted.
TEST_F(GeneralRulesTest, PasswordTooLongToBeStoredEncipheredIsRefused) {
    driver->goToTab(QStringLiteral("tshEnvioCupomEmail"));
    driver->click(QStringLiteral("sbtAlterar"));
    driver->type(QStringLiteral("dbeDSSMTPPASS"), QString(200, QLatin1Char('x')));
    driver->click(QStringLiteral("sbtConfirmar"));
    driver->expectMessage(
        QStringLiteral("A senha do servidor SMTP é longa demais para ser gravada cifrada. Favor "
                       "informar uma senha menor."));
    ScreenDriver::expectState(record("cdsPARAMGERAL"), RecordSetState::Edit);
    driver->expectFocus(QStringLiteral("dbeDSSMTPPASS"));
    EXPECT_EQ(storedParam("DSSMTPPASS"), "<null>");

    // The record is still in Edit, so the shorter password can be typed and confirmed without
    // another sbtAlterar.
    driver->type(QStringLiteral("dbeDSSMTPPASS"), QString(100, QLatin1Char('x')));
    driver->click(QStringLiteral("sbtConfirmar"));
    driver->expectNoMessage();
    EXPECT_EQ(fw::UncriptoPlus(QString::fromStdString(storedParam("DSSMTPPASS"))),
              QString(100, QLatin1Char('x')));
}

// The fixture configures mailing (server, sender, send hour). With that set, an empty PHP
// directory only warns: the message appears, yet the change to NRMINVENDALOEXT is saved.
TEST_F(GeneralRulesTest, MissingPhpInstallationIsOnlyAWarningWhenMailingIsConfigured) {
    server.seed("UPDATE PARAMGERAL SET DSDIRINSTALPHP = NULL");
    screen->sbtVerificarClick();
    driver->click(QStringLiteral("sbtAlterar"));
    driver->type(QStringLiteral("dbeNRMINVENDALOEXP"), QStringLiteral("20"));
    driver->click(QStringLiteral("sbtConfirmar"));
    driver->expectMessage(QStringLiteral(
        "A rotina de envio de cupom por e-mail depende da informação do diretório de "
        "instalação do PHP e a mesma está vazia. Favor realizar a parametrização na aba "
        "\"Rotinas Automáticas\"."));
    EXPECT_EQ(storedParam("NRMINVENDALOEXT"), "20");
}

TEST_F(GeneralRulesTest, TaxBoxShowsTheStoredFlagAfterCancelAndReload) {
    // grbProdSemImp shows IDBLOQSEMIMP, which is seeded as S, so it starts checked.
    auto& box = driver->control<QCheckBox>(QStringLiteral("grbProdSemImp"));
    EXPECT_TRUE(box.isChecked());
    // Outside Edit, a click must leave the box unchanged.
    clickBox("grbProdSemImp");
    EXPECT_TRUE(box.isChecked()) << "the box changed while the record was not edited";

    driver->click(QStringLiteral("sbtAlterar"));
    clickBox("grbProdSemImp");
    EXPECT_FALSE(box.isChecked());
    // Cancel must bring the box back to the stored flag.
    driver->click(QStringLiteral("sbtCancelar"));
    EXPECT_TRUE(box.isChecked());

    // A stale box would write its old value back with the next change.
    driver->click(QStringLiteral("sbtAlterar"));
    // Confirming a change to another field tests whether the box was refreshed after the cancel: a
    // stale unchecked box would save N.
    driver->type(QStringLiteral("dbeNRMINVENDALOEXP"), QStringLiteral("12"));
    driver->click(QStringLiteral("sbtConfirmar"));
    EXPECT_EQ(storedParam("IDBLOQSEMIMP"), "S");

    // A reload must carry the new stored flag into the box. A confirm with no typing then keeps N
    // in the row.
    server.seed("UPDATE PARAMGERAL SET IDBLOQSEMIMP = 'N'");
    screen->sbtVerificarClick();
    EXPECT_FALSE(box.isChecked());
    driver->click(QStringLiteral("sbtAlterar"));
    driver->click(QStringLiteral("sbtConfirmar"));
    EXPECT_EQ(storedParam("IDBLOQSEMIMP"), "N");
}

TEST_F(GeneralRulesTest, AutomaticNfceTransmissionNeedsItsHourAndItsPhpDirectory) {
    driver->goToTab(QStringLiteral("tshRotinasAutomaticas"));
    QWidget& hour = driver->control(QStringLiteral("dbeHrTranAuto"));
    QWidget& schedule = driver->control(QStringLiteral("dbrTransAutoNfce"));
    // The schedule radios stay disabled until dbcUtilTransAutoNfce is checked in Edit.
    EXPECT_FALSE(schedule.isEnabled());

    driver->click(QStringLiteral("sbtAlterar"));
    clickBox("dbcUtilTransAutoNfce");
    EXPECT_TRUE(schedule.isEnabled());
    // With the default schedule the hour edit stays disabled. Choosing dbrTransAutoNfce1 enables
    // it.
    EXPECT_FALSE(hour.isEnabled()) << "every two hours needs no hour";
    clickBox("dbrTransAutoNfce1");
    EXPECT_TRUE(hour.isEnabled());

    // Confirm checks the hour first, then the PHP directory. Each refusal focuses its edit and
    // keeps Edit, so the next type lands in the same record.
    driver->click(QStringLiteral("sbtConfirmar"));
    driver->expectMessage(QStringLiteral("Hora para transmissão automática deve ser informada."));
    driver->expectFocus(QStringLiteral("dbeHrTranAuto"));

    driver->type(QStringLiteral("dbeHrTranAuto"), QStringLiteral("2230"));
    driver->click(QStringLiteral("sbtConfirmar"));
    driver->expectMessage(QStringLiteral("Diretório dos arquivos PHP deve ser informado."));
    driver->expectFocus(QStringLiteral("dbeDirDestArqPHP"));

    driver->type(QStringLiteral("dbeDirDestArqPHP"), QStringLiteral("C:\\php\\nfce"));
    driver->click(QStringLiteral("sbtConfirmar"));
    driver->expectNoMessage();
    // The flag is stored as S, the second schedule as F, and the hour as typed.
    EXPECT_EQ(server.rows("SELECT IDUTILTRANSAUTO, IDHRTRANSAUTO, HRTRANSAUTO FROM PARAMGERAL"),
              (std::vector<std::vector<std::string>>{{"S", "F", "2230"}}));

    driver->click(QStringLiteral("sbtAlterar"));
    // Unchecking the flag disables both the schedule and the hour again.
    clickBox("dbcUtilTransAutoNfce");
    EXPECT_FALSE(schedule.isEnabled());
    EXPECT_FALSE(hour.isEnabled());
}

// The four tax-authority controls follow IDUTILTRANSFISCO of the loaded row. A reload after the
// seed enables them, and a cancel restores that state after an unchecking click.
TEST_F(GeneralRulesTest, TaxAuthorityTransmissionEnablesItsDirectoryAndHourFromTheRow) {
    const char* const controls[] = {"dbeDirFiscoPHP", "dbeHorarioFisco", "lblArqPhpFisco",
                                    "lblHorarioFisco"};
    const auto expectEnabled = [&](bool enabled) {
        for (const char* name : controls) {
            EXPECT_EQ(driver->control(QString::fromLatin1(name)).isEnabled(), enabled) << name;
        }
    };
    driver->goToTab(QStringLiteral("tshRotinasAutomaticas"));
    expectEnabled(false);
    server.seed("UPDATE PARAMGERAL SET IDUTILTRANSFISCO = 'S'");
    driver->click(QStringLiteral("sbtVerificar"));
    expectEnabled(true);

    driver->click(QStringLiteral("sbtAlterar"));
    clickBox("dbcUtilTransAutoFisco");
    expectEnabled(false);
    driver->click(QStringLiteral("sbtCancelar"));
    expectEnabled(true);

    // The same for the NFC-e transmission: a cancel gives back the row's schedule.
    server.seed("UPDATE PARAMGERAL SET IDUTILTRANSAUTO = 'S', IDHRTRANSAUTO = 'F'");
    // With F seeded, the reload enables the hour edit. Choosing dbrTransAutoNfce0 disables it, and
    // the cancel restores the row's schedule.
    driver->click(QStringLiteral("sbtVerificar"));
    driver->click(QStringLiteral("sbtAlterar"));
    clickBox("dbrTransAutoNfce0");
    EXPECT_FALSE(driver->control(QStringLiteral("dbeHrTranAuto")).isEnabled());
    driver->click(QStringLiteral("sbtCancelar"));
    EXPECT_TRUE(driver->control(QStringLiteral("dbeHrTranAuto")).isEnabled());
}

TEST_F(GeneralRulesTest, DirectoryLikeEditsRefuseTheCharactersAPathCannotHold) {
    struct Case {
        const char* page;
        const char* edit;
    };
    const Case cases[] = {
        {"tshGeral1", "dbeDSDIRARQXMLNFCE"},
        {"tshGeral1", "dbeDirCat52"},
        {"tshGeral1", "dbeDirTC"},
        {"tshRotinasAutomaticas", "dbeDirArqPhp"},
        {"tshRotinasAutomaticas", "dbeDirInstalPhp"},
        {"tshRotinasAutomaticas", "dbeUserNameJenkins"},
        {"tshRotinasAutomaticas", "dbeApiTokenJenkins"},
        {"tshEnvioCupomEmail", "dbeDSSMTPSERVER"},
        {"tshEnvioCupomEmail", "dbeDSSMTPLOGIN"},
        {"tshEnvioCupomEmail", "dbeDSSMTPPASS"},
        {"tshEnvioCupomEmail", "dbeNRSMTPPORT"},
        {"tshEnvioCupomEmail", "dbeDSEMAILFROM"},
        {"tshEnvioCupomEmail", "dbeDSDIRPRJENVCUP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        driver->goToTab(QString::fromLatin1(c.page));
        driver->click(QStringLiteral("sbtAlterar"));
        driver->type(QString::fromLatin1(c.edit), QStringLiteral("C:\\a\"*/<>|b"));
        auto& edit = driver->control<QLineEdit>(QString::fromLatin1(c.edit));
        EXPECT_EQ(edit.text(), QStringLiteral("C:\\ab"));
        // Backspace removes only the b, which shows the edit holds exactly the filtered text.
        QTest::keyClick(&edit, Qt::Key_Backspace);
        EXPECT_EQ(edit.text(), QStringLiteral("C:\\a"));
        driver->click(QStringLiteral("sbtCancelar"));
    }

    // The Jenkins server address takes slashes but no backslash.
    driver->goToTab(QStringLiteral("tshRotinasAutomaticas"));
    // The address edit is enabled only once dbcUtilTransAutoNfce is checked in Edit.
    driver->click(QStringLiteral("sbtAlterar"));
    clickBox("dbcUtilTransAutoNfce");
    auto& address = driver->control<QLineEdit>(QStringLiteral("dbeEndSrvJenkis"));
    ASSERT_TRUE(address.isEnabled());
    // keyClicks sends real key events to the focused edit. The address keeps / and : but drops the
    // backslash, ", *, < > and |.
    address.setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(&address, QStringLiteral("http://srv\\\"*<>|:8080/"));
    EXPECT_EQ(address.text(), QStringLiteral("http://srv:8080/"));
    driver->click(QStringLiteral("sbtCancelar"));
}

// dbeDirTC is also checked on leaving. 1:\TC is refused with the focus sent back, and D:\TC passes
// and is stored as typed.
TEST_F(GeneralRulesTest, TcDirectoryIsCheckedOnLeavingItsEdit) {
    driver->click(QStringLiteral("sbtAlterar"));
    driver->type(QStringLiteral("dbeDirTC"), QStringLiteral("1:\\TC"));
    driver->leave();
    driver->expectMessage(kDirInv);
    driver->expectFocus(QStringLiteral("dbeDirTC"));
    driver->type(QStringLiteral("dbeDirTC"), QStringLiteral("D:\\TC"));
    driver->leave();
    driver->expectNoMessage();
    driver->click(QStringLiteral("sbtConfirmar"));
    EXPECT_EQ(storedParam("DSDIRDESTARQTC"), "D:\\TC");
}

// The combo shows descriptions but stores short codes. The seeded TLS shows its long text, SSL
// stores SSL, and Sem criptografia stores null.
TEST_F(GeneralRulesTest, SmtpEncryptionShowsItsTextAndStoresItsCode) {
    driver->goToTab(QStringLiteral("tshEnvioCupomEmail"));
    auto& combo = driver->control<QComboBox>(QStringLiteral("dbcDSSMTPCRIPT"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("TLS (Transport Layer Security)"));
    struct Step {
        const char* shown;
        const char* stored;
    };
    for (const Step& step :
         {Step{"SSL (Secure Socket Layer)", "SSL"}, Step{"Sem criptografia", "<null>"},
          Step{"SSL (Secure Socket Layer)", "SSL"}}) {
        SCOPED_TRACE(step.shown);
        driver->click(QStringLiteral("sbtAlterar"));
        driver->focus(QStringLiteral("dbcDSSMTPCRIPT"));
        // One arrow key moves one item, so the steps are ordered to keep each target next to the
        // current choice. Comparing indexes picks the direction.
        const bool up = combo.currentIndex() > combo.findText(QString::fromUtf8(step.shown));
        QTest::keyClick(&combo, up ? Qt::Key_Up : Qt::Key_Down);
        EXPECT_EQ(combo.currentText(), QString::fromUtf8(step.shown));
        driver->click(QStringLiteral("sbtConfirmar"));
        driver->expectNoMessage();
        EXPECT_EQ(storedParam("DSSMTPCRIPT"), step.stored);
    }
    // An unknown stored code such as XYZ shows as Sem criptografia after the reload.
    server.seed("UPDATE PARAMGERAL SET DSSMTPCRIPT = 'XYZ'");
    driver->click(QStringLiteral("sbtVerificar"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Sem criptografia"));
}

}  // namespace
}  // namespace vnd::testing
