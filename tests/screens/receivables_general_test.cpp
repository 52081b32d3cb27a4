// "Integração Contas a Receber" / "Geral" through the real screen and server: the lookups and
// the post of a payment type, its generation boxes, and the key filter of the fee edits.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLineEdit>
#include <QtTest/QTest>

#include "receivables_fixture_support.h"

namespace vnd::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// SetUp opens the screen before each test, and every test then chooses its payment type with
// openGeneral, so the fixture's rows are where each test starts.
class ReceivablesGeneralTest : public ReceivablesFixture {
protected:
    void SetUp() override { openScreen(); }

    // Reads the columns from the TIPORECE table itself rather than from the screen's record set,
    // so a test sees what confirm really stored. `columns` may be an expression, such as a
    // concatenation, and `code` is pasted into the quoted literal as it stands.
    std::string storedType(const char* code, const char* columns) {
        return stored(std::string("SELECT ") + columns + " FROM TIPORECE WHERE CDTIPORECE = '" +
                      code + "'");
    }
};

// The account typed as "1" and the write-off typed as "2" must come back from the table as "001"
// and "02", which the query joins as "001/02". The account's name must also be shown beside it.
TEST_F(ReceivablesGeneralTest, AnAccountTypedShortIsStoredPaddedWithItsName) {
    openGeneral("004");
    edit();
    driver->type(QStringLiteral("dbeGerCDREDUCONT"), QStringLiteral("1"));
    driver->type(QStringLiteral("dbeGerCDTPBAIXAREC"), QStringLiteral("2"));
    confirm();
    driver->expectNoMessage();
    driver->expectText(QStringLiteral("dbeGerDSCONTCORR"), QStringLiteral("CAIXA GERAL"));
    EXPECT_EQ(storedType("004", "CDREDUCONT || '/' || CDTPBAIXAREC"), "001/02");
}

// One case of the refusal table. It holds the payment type to open, the control and the text typed
// into it, the message expected at confirm, and the control that must then hold the focus. `name`
// only labels the trace.
struct Refusal {
    const char* name;
    const char* paymentType;
    const char* control;
    const char* typed;
    const char* message;
    const char* focus;
};

// Each is refused at confirm with its text and focus, the row staying in edit.
const Refusal kRefusals[] = {
    {"write-off without account", "004", "dbeGerCDTPBAIXAREC", "1",
     "Conta Corrente deve ser informada.", "dbeGerCDREDUCONT"},
    {"account without write-off", "004", "dbeGerCDREDUCONT", "2",
     "Tipo de Baixa de Conta a Receber deve ser informada.", "dbeGerCDTPBAIXAREC"},
    {"unknown account", "001", "dbeGerCDREDUCONT", "9", "Conta Corrente não cadastrada.",
     "dbeGerCDREDUCONT"},
    {"unknown adjustment of the surplus", "001", "dbeTpAjDifAcresc", "2",
     "Tipo de Ajuste não cadastrado.", "dbeTpAjDifAcresc"},
    // The reconciler's types are asked by confirm before the pairing of the post.
    {"reconciler without write-off", "003", "dbeGerCDTPBAIXAREC", "",
     "Tipo de Baixa dever ser informado.", "dbeGerCDTPBAIXAREC"},
    {"reconciler without receivable type", "003", "dbeGerCDTPCTRECEB", "",
     "Tipo de Conta a Receber deve ser informado.", "dbeGerCDTPCTRECEB"},
    {"reconciler without fee adjustment", "003", "dbeGerCDAJTXADMREC", "",
     "Tipo de Ajuste deve ser informado.", "dbeGerCDAJTXADMREC"},
};

// The TIPORECE table is read before the loop and compared after it, which shows that no refused
// confirm reached the server.
TEST_F(ReceivablesGeneralTest, EachCheckRefusesWithItsTextAndFocusAndNothingIsStored) {
    const Rows before = server.rows("SELECT * FROM TIPORECE ORDER BY CDTIPORECE");
    for (const Refusal& r : kRefusals) {
        SCOPED_TRACE(r.name);
        openGeneral(r.paymentType);
        edit();
        driver->type(QString::fromLatin1(r.control), QString::fromLatin1(r.typed));
        confirm();
        driver->expectMessage(QString::fromUtf8(r.message));
        driver->expectFocus(QString::fromLatin1(r.focus));
        // The record set must still be in Edit, so the field can be corrected without entering
        // edit again.
        ScreenDriver::expectState(paymentTypes(), RecordSetState::Edit);
        // Cancel drops the edit, so the next case opens its payment type from browse.
        cancel();
    }
    EXPECT_EQ(server.rows("SELECT * FROM TIPORECE ORDER BY CDTIPORECE"), before);
}

// Each box is clicked on the payment type whose other box is already on. The reconciler box is
// clicked on 001, which generates at the closing. The closing box is clicked on 003, which
// generates by the reconciler. Either way the click makes it the second box.
TEST_F(ReceivablesGeneralTest, TheSecondGenerationBoxClickedIsUncheckedWithAWarning) {
    for (const char* clicked : {"dckGeraContaPrevRepVENDALO", "dckFinFechaCupom"}) {
        SCOPED_TRACE(clicked);
        // 001 generates at the closing, 003 by the reconciler: the other box is the second.
        const bool reconciler = std::string(clicked) == "dckGeraContaPrevRepVENDALO";
        openGeneral(reconciler ? "001" : "003");
        edit();
        driver->click(QString::fromLatin1(clicked));
        driver->expectMessage(QStringLiteral(
            "Não é possível gerar o financeiro pelo fechamento de cupom e pelo conciliador "
            "simultaneamente. Favor selecionar somente uma opção."));
        EXPECT_FALSE(driver->control<QCheckBox>(QString::fromLatin1(clicked)).isChecked());
        // The field behind the clicked box is checked as well as the widget. IDCONTAPREVCNC backs
        // the reconciler box and IDGERAFIN backs the closing box, and both must stay "N".
        EXPECT_EQ(text(paymentTypes(), reconciler ? "IDCONTAPREVCNC" : "IDGERAFIN"), "N");
        cancel();
    }
}

// Seeding IDGERAFIN = 'S' on 003, which already generates by the reconciler, gives a stored row
// with both generations. Opening 001 first shows that arriving at a normal row is silent.
TEST_F(ReceivablesGeneralTest, ARowStoredWithBothGenerationsWarnsOnArrivalAndIsNotPosted) {
    server.seed("UPDATE TIPORECE SET IDGERAFIN = 'S' WHERE CDTIPORECE = '003'");
    openGeneral("001");
    driver->expectNoMessage();
    openGeneral("003");
    const QString both = QStringLiteral(
        "Não é possível gerar o financeiro pelo fechamento de cupom e pelo conciliador "
        "simultaneamente. Favor selecionar somente uma opção.");
    driver->expectMessage(both);
    edit();
    driver->type(QStringLiteral("dbeGerNRDIASADMI"), QStringLiteral("15"));
    // Confirm repeats the warning and leaves the row in edit. COALESCE turns a null NRDIASADMI
    // into an empty string, so the query shows that the 15 typed was never stored.
    confirm();
    driver->expectMessage(both);
    ScreenDriver::expectState(paymentTypes(), RecordSetState::Edit);
    EXPECT_EQ(storedType("003", "COALESCE(NRDIASADMI, '')"), "");
}

// On 003, turning off the replication box disables the planned write-off box. The post must then
// store both flags off, read back as "NN".
TEST_F(ReceivablesGeneralTest, ReplicationOffDisablesThePlannedWriteOffAndStoresItOff) {
    openGeneral("003");
    auto& planned = driver->control<QCheckBox>(QStringLiteral("dbcIDBAIXAAUTCNC"));
    EXPECT_TRUE(planned.isEnabled());
    edit();
    driver->click(QStringLiteral("dckGeraContaPrevRepVENDALO"));
    EXPECT_FALSE(planned.isEnabled());
    confirm();
    driver->expectNoMessage();
    EXPECT_EQ(storedType("003", "IDCONTAPREVCNC || IDBAIXAAUTCNC"), "NN");
}

// Each typing clears the edit first by selecting all and pressing backspace, so the keys start
// from empty. The expected texts show an e becoming 0 ("1e5" to "105"), a second comma dropped
// ("1,5,2" to "1,52"), a fourth digit dropped ("1234" to "123") and the minus refused ("-2" to
// "2").
TEST_F(ReceivablesGeneralTest, FeeEditsTurnAnEIntoZeroAndRefuseASecondCommaAndAFourthDigit) {
    struct Typing {
        const char* edit;
        const char* keys;
        const char* shown;
    };
    const Typing typings[] = {
        {"dbeGerVRTAXAADMI", "1e5", "105"},
        {"dbeGerVRTAXAADMI", "1,5,2", "1,52"},
        {"dbeGerVRTAXAADMI", "1234", "123"},
        {"dbeGerVRTAXAADMI", "-2", "2"},
    };
    openGeneral("004");
    edit();
    for (const Typing& t : typings) {
        SCOPED_TRACE(t.keys);
        auto& edit = driver->control<QLineEdit>(QString::fromLatin1(t.edit));
        driver->focus(QString::fromLatin1(t.edit));
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClicks(&edit, QString::fromLatin1(t.keys));
        EXPECT_EQ(edit.text(), QString::fromLatin1(t.shown));
    }
    cancel();
}

// The payment type grid holds the fixture's four types, with 003 CARTAO CREDITO in row 1, column
// 1. The fee grid follows the current type: three installments for 003 and none for 004.
TEST_F(ReceivablesGeneralTest, TheGridsShowThePaymentTypesAndTheFeesOfTheCurrentOne) {
    openGeneral("003");
    auto& types = driver->control<QAbstractItemView>(QStringLiteral("dbgIntegracaoREC"));
    ASSERT_EQ(types.model()->rowCount(), 4);
    EXPECT_EQ(types.model()->index(1, 1).data().toString(), QStringLiteral("CARTAO CREDITO"));
    auto& fees = driver->control<QAbstractItemView>(QStringLiteral("dbgTaxaAdmParc"));
    EXPECT_EQ(fees.model()->rowCount(), 3);
    openGeneral("004");
    EXPECT_EQ(fees.model()->rowCount(), 0);
}

TEST_F(ReceivablesGeneralTest, TheToolbarNeverAddsNorDeletesAPaymentType) {
    openGeneral("003");
    EXPECT_FALSE(screen->mnuExcluir->isEnabled());
    EXPECT_FALSE(screen->mnuIncluir->isEnabled());
    EXPECT_TRUE(screen->mnuAlterar->isEnabled());
    // Ctrl+Delete and Insert pressed on the focused grid must change nothing. The record set and
    // the table must both still hold four rows.
    driver->focus(QStringLiteral("dbgIntegracaoREC"));
    QTest::keyClick(&driver->control(QStringLiteral("dbgIntegracaoREC")), Qt::Key_Delete,
                    Qt::ControlModifier);
    QTest::keyClick(&driver->control(QStringLiteral("dbgIntegracaoREC")), Qt::Key_Insert);
    EXPECT_EQ(paymentTypes().rowCount(), 4);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM TIPORECE"), "4");
}

}  // namespace
}  // namespace vnd::testing
