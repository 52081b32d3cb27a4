// The checks of the branch parameter row through the real "Filial" tab and the real server:
// what a confirm stores, what it refuses (message, focus, sub-tab), and in which order.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimeEdit>
#include <optional>

#include "branch_fixture_support.h"
#include "framework/core/host_wait_indicator.h"
#include "gateway/remote_record_set.h"

namespace vnd::testing {
namespace {

// Drives the branch parameter screen against a seeded server and checks what a confirm of the
// PARAVEND row does: which values it normalises and stores, which it refuses, and where a refusal
// leaves the user. The refusal texts below are compared verbatim with the shown message, so any
// change to the screen's wording must be copied here. BranchRulesTest wraps the fixture's driver
// into short steps (edit, confirm, cancel, expect refused or saved) and reads stored values back
// by SQL through storedOf. Most tests seed the row, enter edit, change controls, then confirm from
// a sub-tab other than the one holding the failing control, so the refusal itself must bring that
// sub-tab back.
const QString kHotel = QStringLiteral("String de conexão do Hotel deve ser informada.");
const QString kCleaning = QStringLiteral(
    "O timer para limpeza do Auto Atendimento deve ser superior a 20 segundos, que é o tempo de "
    "limpeza padrão.");
const QString kWithdrawal =
    QStringLiteral("Valor mínimo de sangria não pode ser maior que o valor máximo de sangria");
const QString kTimeoutInvalid = QStringLiteral(
    "Tempo Time-Out inválido para Transmissão NFCe no Vendalo. Valor parametrizado deve estar "
    "entre 3 e 45 segundos.");
const QString kTimeoutMissing =
    QStringLiteral("Tempo Time-Out para Transmissão NFCe no Vendalo deve ser informado.");
const QString kSecondPeriod =
    QStringLiteral("Segundo Período deve ser maior que o Primeiro Período.");
const QString kThirdPeriod =
    QStringLiteral("Terceiro Período deve ser maior que o Segundo Período.");

// Steps shared by every test. The edit helpers need the fixture's screen and driver, and all of
// them act on the PARAVEND record set returned by paravend().
class BranchRulesTest : public BranchFixture {
protected:
    // Opens the screen on the branch and starts editing its row.
    void editBranch(const char* code) {
        // The screen must be open before a branch can be chosen. The state check after sbtAlterar
        // stops the test early if the row did not enter Edit.
        openScreen();
        openBranch(QString::fromLatin1(code));
        driver->click(QStringLiteral("sbtAlterar"));
        ScreenDriver::expectState(paravend(), RecordSetState::Edit);
    }
    void confirm() { driver->click(QStringLiteral("sbtConfirmar")); }
    // Cancel drops the edit, so a loop over cases can start the next case from the row as it was
    // loaded.
    void cancel() { driver->click(QStringLiteral("sbtCancelar")); }
    // Confirms and expects the post refused with the message, the focus on the control and
    // the sub-tab holding it current.
    void expectRefused(const QString& message, const char* focus, const char* page) {
        // A refusal leaves the record set in Edit, so callers still call cancel() before the next
        // case. The visibility check identifies the current sub-tab because a QTabWidget shows
        // only its current page.
        confirm();
        driver->expectMessage(message);
        driver->expectFocus(QString::fromLatin1(focus));
        ScreenDriver::expectState(paravend(), RecordSetState::Edit);
        EXPECT_TRUE(driver->control(QString::fromLatin1(page)).isVisible())
            << page << " is not the sub-tab shown";
    }
    // A save must end in Browse with no pending change left in the record set, and with no message
    // box shown along the way.
    void expectSaved() {
        confirm();
        driver->expectNoMessage();
        ScreenDriver::expectState(paravend(), RecordSetState::Browse);
        EXPECT_EQ(paravend().pendingChangeCount(), 0);
    }
    // Builds the query by concatenation, so the column may also be an expression such as
    // "CAST(VRCASHBACK AS TEXT)". Example: storedOf("NRTIMEOUTNFCE", "0002") runs SELECT
    // NRTIMEOUTNFCE FROM PARAVEND WHERE CDFILIAL = '0002'. The tests compare a NULL column with
    // "<null>".
    std::string storedOf(const char* column, const char* branch = "0001") {
        return stored(std::string("SELECT ") + column + " FROM PARAVEND WHERE CDFILIAL = '" +
                      branch + "'");
    }
    // The time text must match HH:mm:ss exactly, as in "06:00:00". Setting the picker is enough to
    // put the row into Edit, as the day-part tests show.
    void setTime(const char* picker, const char* time) {
        driver->control<QTimeEdit>(QString::fromLatin1(picker))
            .setTime(QTime::fromString(QString::fromLatin1(time), QStringLiteral("HH:mm:ss")));
    }
    // Shows the sub-tab holding the control (and the tabs holding that), then clicks it.
    void clickShown(const char* name) {
        // Walks up from the control. A widget whose grandparent is a QTabWidget is a tab page,
        // because its parent is the tab widget's internal page stack. The loop stops at the first
        // such page, the one nearest the control, and selects it by its objectName before
        // clicking.
        QWidget& control = driver->control(QString::fromLatin1(name));
        for (QWidget* page = &control; page->parentWidget() != nullptr;
             page = page->parentWidget()) {
            QWidget* stack = page->parentWidget();
            if (qobject_cast<QTabWidget*>(stack->parentWidget()) != nullptr) {
                driver->goToTab(page->objectName());
                break;
            }
        }
        driver->click(QString::fromLatin1(name));
    }
    // Reads what the picker shows, not the field, so a test can tell whether the computed ends
    // reached the control or only the record set.
    QString shownTime(const char* picker) {
        return driver->control<QTimeEdit>(QString::fromLatin1(picker))
            .time()
            .toString(QStringLiteral("HH:mm:ss"));
    }
};

// A confirm fills only empty columns. NRPOSFINCONS seeded as 8 keeps 8, its empty neighbours
// become 0, and NRMINEXPVENDA becomes 5.
TEST_F(BranchRulesTest, EmptyCountsAreStoredAsZeroAndTheExportMinutesAsFive) {
    server.seed(
        "UPDATE PARAVEND SET NRPOSFINCONS = 8, VROBRIGCPFNOTA = 150.5 "
        "WHERE CDFILIAL = '0001'");
    editBranch("0001");
    expectSaved();

    struct Stored {
        const char* column;
        const char* value;
    };
    const Stored expected[] = {
        {"QTDIGCDIDCON", "0"},   {"NRPOSINICONS", "0"},       {"NRPOSFINCONS", "8"},
        {"VRPEEMITROCO", "0.0"}, {"VROBRIGCPFNOTA", "150.5"}, {"NRDIASVENDA", "0"},
        {"NRDIAFATVEND", "0"},   {"QTDMAXDIGNSU", "0"},       {"NRMINEXPVENDA", "5"},
    };
    for (const Stored& s : expected) {
        // CAST makes the stored number comparable as text. A real column renders with a decimal
        // point ("0.0", "150.5") and an integer column without one ("0").
        EXPECT_EQ(storedOf((std::string("CAST(") + s.column + " AS TEXT)").c_str()), s.value)
            << s.column;
    }
}

TEST_F(BranchRulesTest, TimeOutOfNfceIsRefusedOutsideThreeToFortyFiveAndWhenMissingForFnc) {
    struct Case {
        const char* branch;
        const char* timeout;  // "" is empty
        const QString* refusal;
    };
    // Branch 0001 has only an NFC register; 0002 has one emitting through FNC.
    const Case cases[] = {
        {"0001", "2", &kTimeoutInvalid}, {"0001", "46", &kTimeoutInvalid},
        {"0001", "3", nullptr},          {"0001", "45", nullptr},
        {"0001", "", nullptr},           {"0002", "", &kTimeoutMissing},
        {"0002", "3", nullptr},
    };
    // The screen is opened once. Each case reopens its branch, and a refused case is cancelled so
    // the next openBranch is not blocked by a pending edit.
    openScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.branch) + " / '" + c.timeout + "'");
        openBranch(QString::fromLatin1(c.branch));
        driver->click(QStringLiteral("sbtAlterar"));
        const RecordField timeout = paravend().field("NRTIMEOUTNFCE");
        // The test looks only at the first character: an empty timeout sets the field to null
        // rather than to an empty string.
        if (*c.timeout) {
            timeout.setString(c.timeout);
        } else {
            timeout.setNull();
        }
        confirm();
        if (c.refusal) {
            driver->expectMessage(*c.refusal);
            ScreenDriver::expectState(paravend(), RecordSetState::Edit);
            cancel();
        } else {
            driver->expectNoMessage();
            // A saved case stores the typed text unchanged. An empty timeout on 0001, which has no
            // FNC register, stays "<null>" without being refused.
            EXPECT_EQ(storedOf("NRTIMEOUTNFCE", c.branch), *c.timeout ? c.timeout : "<null>");
        }
    }
}

TEST_F(BranchRulesTest, TheFncCheckLeavesTheCashRegisterRecordSetAndItsPendingChangeAlone) {
    editBranch("0002");
    // The record set may not exist yet. If it is missing it is created, so the test can load
    // registers into it.
    RecordSet* registers = screen->data().recordSet(QStringLiteral("cdsCAIXA"));
    if (registers == nullptr) registers = &screen->data().addRecordSet(QStringLiteral("cdsCAIXA"));
    fw::HostWaitIndicator wait;
    // Loads the registers of branch 0001 while 0002 is being edited. The check on 0002 must
    // neither reload nor replace them.
    loadRecordSet(*screen->netParGeral, "getCAIXA", {std::string("0001")}, *registers, wait);
    registers->edit();
    registers->field("NMCAIXA").setString("CAIXA RENOMEADO");
    registers->post();
    // A snapshot of the pending count and the rows, taken after the rename, so that any later
    // reload or cancel by the check would show up.
    const int pending = registers->pendingChangeCount();
    const DataPacket before = registers->toPacket();

    // A null timeout on 0002, which emits through FNC, makes the confirm run the register check
    // and refuse.
    paravend().field("NRTIMEOUTNFCE").setNull();
    confirm();
    driver->expectMessage(kTimeoutMissing);

    EXPECT_EQ(registers->pendingChangeCount(), pending);
    EXPECT_EQ(registers->toPacket().rows, before.rows) << "the branch 0001 rows stay, renamed";
}

TEST_F(BranchRulesTest, RangesAreRefusedWithTheFocusOnTheirEditWhateverSubTabIsShown) {
    struct Typed {
        const char* edit;
        const char* text;
    };
    struct Case {
        const char* what;
        const char* page;
        std::vector<Typed> typed;
        const QString* refusal;  // none: saved
        const char* focus;
    };
    // The second case shows a negative maximum being taken as zero, so a minimum of 10 is still
    // above it and is refused.
    const Case cases[] = {
        {"minimum withdrawal above the maximum",
         "tshCtrlCaixa3",
         {{"dbeValorMinimo", "100"}, {"dbeValorMaximo", "50"}},
         &kWithdrawal,
         "dbeValorMinimo"},
        {"a negative maximum counts as zero",
         "tshCtrlCaixa3",
         {{"dbeValorMinimo", "10"}, {"dbeValorMaximo", "-5"}},
         &kWithdrawal,
         "dbeValorMinimo"},
        {"minimum below the maximum",
         "tshCtrlCaixa3",
         {{"dbeValorMinimo", "10"}, {"dbeValorMaximo", "50"}},
         nullptr,
         nullptr},
        {"cleaning timer below 20 seconds",
         "tshCtrlCaixa3",
         {{"dbeTimerLimpezaTAA", "19"}},
         &kCleaning,
         "dbeTimerLimpezaTAA"},
        {"cleaning timer of 20 seconds",
         "tshCtrlCaixa3",
         {{"dbeTimerLimpezaTAA", "20"}},
         nullptr,
         nullptr},
    };
    // All cases use branch 0001. A saved case ends in Browse and a refused one is cancelled, so
    // each case clicks sbtAlterar again.
    openScreen();
    openBranch(QStringLiteral("0001"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        driver->click(QStringLiteral("sbtAlterar"));
        driver->goToTab(QString::fromLatin1(c.page));
        for (const Typed& t : c.typed) {
            driver->type(QString::fromLatin1(t.edit), QString::fromLatin1(t.text));
        }
        // Confirming from another sub-tab checks that the refusal switches back to the page
        // holding the focused edit.
        driver->goToTab(QStringLiteral("tshRegrasPreco"));
        if (c.refusal) {
            expectRefused(*c.refusal, c.focus, c.page);
            cancel();
        } else {
            expectSaved();
        }
    }
    // Only saved cases reach the server. The timer holds 20 from the last case, and the limits
    // hold 10 and 50 from the third case, because the later refused cases were cancelled.
    EXPECT_EQ(storedOf("NRSEGLIMPEZATAA"), "20");
    EXPECT_EQ(storedOf("CAST(VRMINSANGRIA AS TEXT)"), "10.0");
    EXPECT_EQ(storedOf("CAST(VRMAXSANGRIA AS TEXT)"), "50.0");
}

// Both negative limits become 0.0, and a minimum of 0 that equals the maximum of 0 passes the
// withdrawal check, so the confirm saves.
TEST_F(BranchRulesTest, NegativeWithdrawalLimitsAreStoredAsZero) {
    server.seed("UPDATE PARAVEND SET VRMINSANGRIA = -3, VRMAXSANGRIA = -7 WHERE CDFILIAL = '0001'");
    editBranch("0001");
    expectSaved();
    EXPECT_EQ(storedOf("CAST(VRMINSANGRIA AS TEXT)"), "0.0");
    EXPECT_EQ(storedOf("CAST(VRMAXSANGRIA AS TEXT)"), "0.0");
}

TEST_F(BranchRulesTest, DayPartStartsChangedAndConfirmedFromAnotherSubTabSaveTheirEnds) {
    openScreen();
    openBranch(QStringLiteral("0001"));
    driver->goToTab(QStringLiteral("tshDayPart"));
    // Changing a start picker alone puts the row into Edit, with no click on sbtAlterar.
    setTime("dtpPrimIni", "06:00:00");
    ScreenDriver::expectState(paravend(), RecordSetState::Edit);
    setTime("dtpSeguIni", "11:00:00");
    setTime("dtpTercIni", "18:00:00");
    // The ends are computed only when the row is posted, so before the confirm the end picker
    // still shows its loaded 00:00:00.
    EXPECT_EQ(shownTime("dtpPrimFin"), QStringLiteral("00:00:00")) << "ends wait for the post";

    driver->goToTab(QStringLiteral("tshRegrasPreco"));
    expectSaved();
    // Each end is the next set start minus one second (11:00:00 gives 10:59:59). The last set
    // period wraps to one second before the first start (06:00:00 gives 05:59:59). The unset
    // fourth period stays null.
    const std::pair<const char*, const char*> expected[] = {
        {"HRINI1DAYPART", "06:00:00"}, {"HRFIN1DAYPART", "10:59:59"}, {"HRINI2DAYPART", "11:00:00"},
        {"HRFIN2DAYPART", "17:59:59"}, {"HRINI3DAYPART", "18:00:00"}, {"HRFIN3DAYPART", "05:59:59"},
        {"HRINI4DAYPART", "<null>"},   {"HRFIN4DAYPART", "<null>"},
    };
    for (const auto& [column, value] : expected) EXPECT_EQ(storedOf(column), value) << column;
    EXPECT_EQ(shownTime("dtpTercFin"), QStringLiteral("05:59:59"));
}

// With only the fourth start set at 18:00:00, the first start becomes 00:00:01 and the first
// period ends at 17:59:59. The fourth period ends at 00:00:00, one second before the first start,
// and the first picker shows the new start.
TEST_F(BranchRulesTest, OnlyTheFourthStartSetMakesTheDayStartAtOneSecond) {
    openScreen();
    openBranch(QStringLiteral("0001"));
    driver->goToTab(QStringLiteral("tshDayPart"));
    setTime("dtpQuarIni", "18:00:00");
    driver->goToTab(QStringLiteral("tshGestaoGeral"));
    expectSaved();
    EXPECT_EQ(storedOf("HRINI1DAYPART"), "00:00:01");
    EXPECT_EQ(storedOf("HRFIN1DAYPART"), "17:59:59");
    EXPECT_EQ(storedOf("HRINI4DAYPART"), "18:00:00");
    EXPECT_EQ(storedOf("HRFIN4DAYPART"), "00:00:00");
    EXPECT_EQ(shownTime("dtpPrimIni"), QStringLiteral("00:00:01"));
}

TEST_F(BranchRulesTest, DayPartStartsOutOfOrderAreRefusedOnTheDayPartSubTab) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> starts;
        const QString* refusal;
        const char* focus;
    };
    // The second start must be strictly later than the first, since an equal time is refused. When
    // the second start is unset, the third is compared with the first.
    const Case cases[] = {
        {"second at the first",
         {{"dtpPrimIni", "06:00:00"}, {"dtpSeguIni", "06:00:00"}},
         &kSecondPeriod,
         "dtpSeguIni"},
        {"third before the first with no second",
         {{"dtpPrimIni", "06:00:00"}, {"dtpTercIni", "05:00:00"}},
         &kThirdPeriod,
         "dtpTercIni"},
    };
    openScreen();
    openBranch(QStringLiteral("0001"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No sbtAlterar here: setting a picker enters Edit, and the earlier cancel returned the
        // row to Browse.
        driver->goToTab(QStringLiteral("tshDayPart"));
        for (const auto& [picker, time] : c.starts) setTime(picker, time);
        driver->goToTab(QStringLiteral("tshRegrasPreco"));
        expectRefused(*c.refusal, c.focus, "tshDayPart");
        cancel();
        // After cancel the picker shows the row as loaded again, and the final check shows that no
        // refused start was stored.
        EXPECT_EQ(shownTime("dtpPrimIni"), QStringLiteral("00:00:00")) << "the row as loaded";
    }
    EXPECT_EQ(storedOf("HRINI1DAYPART"), "<null>");
}

TEST_F(BranchRulesTest, HotelIntegrationNeedsItsConnectionString) {
    // Hotel integration is on with no connection string, which the confirm must refuse.
    server.seed(
        "UPDATE PARAVEND SET IDINTHOTEL = 'S', DSSTRINGHOTEL = NULL "
        "WHERE CDFILIAL = '0002'");
    editBranch("0002");
    // The refusal is expected on tshCtrlCaixa2, although the confirm is made from tshRegrasPreco.
    driver->goToTab(QStringLiteral("tshRegrasPreco"));
    expectRefused(kHotel, "dbeStringHotel", "tshCtrlCaixa2");
    // Unchecking the integration removes the need for the string, and the confirm then stores 'N'.
    driver->click(QStringLiteral("ddbcIntHotel"));
    expectSaved();
    EXPECT_EQ(storedOf("IDINTHOTEL", "0002"), "N");
}

TEST_F(BranchRulesTest, EmptyDatesAreAccepted) {
    editBranch("0001");
    ASSERT_EQ(storedOf("DTINITESCONS"), "<null>");
    ASSERT_EQ(storedOf("DTPROCVND"), "<null>");
    driver->goToTab(QStringLiteral("tshConsolidacao"));
    // Checking this box enables the date picker. Left empty, the date is still accepted and stays
    // NULL while the box is stored as "1".
    driver->click(QStringLiteral("dbcIDCONSUMIOBR"));
    ASSERT_TRUE(driver->control(QStringLiteral("depDTINITESCONS")).isEnabled());
    expectSaved();
    EXPECT_EQ(storedOf("DTINITESCONS"), "<null>");
    EXPECT_EQ(storedOf("IDCONSUMIOBR"), "1");
    // Readers of the row take the zero date for "no processing date".
    EXPECT_EQ(paravendText("DTPROCVND"), "1899-12-30T00:00:00");
}

// Family 001 is linked only to branch 0001, so branch 0002 must refuse it although the family
// itself exists.
TEST_F(BranchRulesTest, AnUnknownFamilyIsRefusedByAConfirmFromTheToolbar) {
    server.seed(
        "INSERT INTO FAMILISALD (CDFAMILISALD, NMFAMILISALD) VALUES ('001', 'Bebidas');"
        "INSERT INTO FAMILISALDFILI (CDFILIAL, CDFAMILISALD) VALUES ('0001', '001')");
    editBranch("0002");
    paravend().field("CDFAMISALDPADR").setString("001");  // a family of the other branch
    driver->goToTab(QStringLiteral("tshRegrasPreco"));
    expectRefused(QStringLiteral("Família de Produtos não cadastrada para a filial."),
                  "dbeCdFamiSaldPadr", "tshDefPadroes2");
    // The refused value never reaches the server.
    EXPECT_EQ(storedOf("CDFAMISALDPADR", "0002"), "<null>");
}

TEST_F(BranchRulesTest, TheFirstFailingRuleWinsAndEarlierNormalisationsStay) {
    // Seeds four failing rules at once, so that each confirm reveals the next one in the order
    // hotel, cleaning timer, withdrawal, register.
    server.seed(
        "UPDATE PARAVEND SET IDINTHOTEL = 'S', DSSTRINGHOTEL = NULL, "
        "NRSEGLIMPEZATAA = '19', VRMINSANGRIA = 100, VRMAXSANGRIA = 50, "
        "VRCONVPONTO = -1.235, CDCAIXANOCASH = '9', VRCASHBACK = -3.456 "
        "WHERE CDFILIAL = '0002'");
    editBranch("0002");
    expectRefused(kHotel, "dbeStringHotel", "tshCtrlCaixa2");
    EXPECT_EQ(paravendText("QTDIGCDIDCON"), "0") << "a default set before the failure stays";
    // The export minutes are still empty here, so their default is applied after the hotel check.
    // They show 5 once that check passes.
    EXPECT_EQ(paravendText("NRMINEXPVENDA"), "") << "the export minutes come after the hotel";

    driver->click(QStringLiteral("ddbcIntHotel"));
    expectRefused(kCleaning, "dbeTimerLimpezaTAA", "tshCtrlCaixa3");
    EXPECT_EQ(paravendText("NRMINEXPVENDA"), "5");

    driver->type(QStringLiteral("dbeTimerLimpezaTAA"), QStringLiteral("30"));
    expectRefused(kWithdrawal, "dbeValorMinimo", "tshCtrlCaixa3");

    // Raising the maximum to 200 puts the minimum of 100 below it, so the withdrawal rule passes
    // and the register rule is next.
    driver->type(QStringLiteral("dbeValorMaximo"), QStringLiteral("200"));
    expectRefused(QStringLiteral("Caixa não cadastrado para a filial informada."),
                  "dbeCDCAIXANOCASH", "tshGestaoGeral");
    // The register code '9' is padded to '009' before it is looked up. The points value -1.235 has
    // already become 1.24, and the cashback is still untouched at this point.
    EXPECT_EQ(paravendText("CDCAIXANOCASH"), "009");
    EXPECT_EQ(paravendText("VRCONVPONTO"), "1.24") << "the points are rounded before the register";
    EXPECT_EQ(paravendText("VRCASHBACK"), "-3.456") << "the cashback only after it";

    // Register "1" is stored padded as "001". The cashback -3.456 is rounded only at this save, to
    // 3.46.
    driver->type(QStringLiteral("dbeCDCAIXANOCASH"), QStringLiteral("1"));
    expectSaved();
    EXPECT_EQ(storedOf("NRSEGLIMPEZATAA", "0002"), "30");
    EXPECT_EQ(storedOf("CDCAIXANOCASH", "0002"), "001");
    EXPECT_EQ(storedOf("CAST(VRCASHBACK AS TEXT)", "0002"), "3.46");
}

TEST_F(BranchRulesTest, IntegrationsNeedTheirAddresses) {
    struct Case {
        const char* box;
        const char* page;
        std::vector<std::pair<const char*, const char*>> typed;
        QString refusal;
        const char* focus;
    };
    // Each case checks one integration box, filling one of its two values when it has two, so that
    // the refusal names the one still missing.
    const Case cases[] = {
        {"dbcIDEXTCONSONLINE",
         "tshCtrlCaixa4",
         {},
         QStringLiteral("URL do projeto PHP deve ser informada."),
         "dbeCDURLWSEXTCONS"},
        {"dbcIDUTLWIBX",
         "tshCtrlCaixa5",
         {{"dbeIDWIBXENTERP", "EMPRESA"}},
         QStringLiteral("WiBX Token deve ser informado."),
         "dbeIDWIBXTOKEN"},
        {"dbcIDEXTCONSCENTRAL",
         "tshCtrlCaixa6",
         {},
         QStringLiteral("Nome do banco centralizado precisa ser informado."),
         "dbeNMSQLNAMEDB"},
        {"dbcIDUTLAPICRACHA",
         "tshCtrlCaixa5",
         {{"dbeCDURLAPICRACHA", "https://cracha"}},
         QStringLiteral("API-KEY da API-Crachá deve ser informado."),
         "dbeCDAPIKEYCRACHA"},
    };
    openScreen();
    openBranch(QStringLiteral("0001"));
    // Each case starts from the loaded row of 0001, because the previous refusal was cancelled.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        driver->click(QStringLiteral("sbtAlterar"));
        driver->goToTab(QString::fromLatin1(c.page));
        driver->click(QString::fromLatin1(c.box));
        for (const auto& [edit, text] : c.typed) {
            driver->type(QString::fromLatin1(edit), QString::fromLatin1(text));
        }
        driver->goToTab(QStringLiteral("tshRegrasPreco"));
        expectRefused(c.refusal, c.focus, c.page);
        cancel();
    }
}

TEST_F(BranchRulesTest, CheckBoxesEnableTheirControlsOnClickAndFromTheRow) {
    server.seed("UPDATE PARAVEND SET IDCONSUBDESFOL = 'S' WHERE CDFILIAL = '0001'");
    struct Rule {
        const char* box;
        const char* follower;
        bool whileChecked;
    };
    const Rule rules[] = {
        {"ddbcIntHotel", "btnStringHotel", true},
        {"dbcConSubDes", "dbcIDIMPRSUBSREST", true},
        {"dbcConSubDes", "dbcIDIMPRVRTOTSUBS", false},
        {"dbcIDSENCONSCENTRAL", "dbeNMSQLSCHEMADB", true},
        {"dbcIdGeraArqXml", "dbcQtdeDigCom", true},
        {"dbcLanAntDP", "dbeNRLanAntDP", true},
        {"dbcIDUTILINTVALPRE", "lblSEGUNDOSVALPRE", true},
        {"dbcIDUTICOREBANC", "lblSEGUNDOCOREBANC", true},
    };
    // The follower must be enabled exactly when the box state matches whileChecked. For example,
    // dbcIDIMPRVRTOTSUBS (whileChecked false) is enabled only while dbcConSubDes is unchecked.
    const auto follows = [&](const Rule& rule) {
        const bool checked = driver->control<QCheckBox>(QString::fromLatin1(rule.box)).isChecked();
        return driver->control(QString::fromLatin1(rule.follower)).isEnabled() ==
               (checked == rule.whileChecked);
    };
    openScreen();
    openBranch(QStringLiteral("0001"));  // hotel and subsidy checked
    for (const Rule& rule : rules) EXPECT_TRUE(follows(rule)) << rule.follower << " loaded";
    // Moving to another row must update the followers as well, not only the first load of a row.
    openBranch(QStringLiteral("0002"));  // neither
    for (const Rule& rule : rules) EXPECT_TRUE(follows(rule)) << rule.follower << " scrolled";

    driver->click(QStringLiteral("sbtAlterar"));
    for (const Rule& rule : rules) {
        // Two clicks toggle each box and then restore it, so every rule is checked in both states
        // and the next rule starts from the row's value. dbcConSubDes appears in two rules and so
        // ends each rule as it started.
        for (int click = 0; click < 2; ++click) {
            clickShown(rule.box);
            EXPECT_TRUE(follows(rule)) << rule.follower << " after click " << click;
        }
    }
}

TEST_F(BranchRulesTest, ClosingDayAboveThirtyOneIsRefusedOnLeavingItsEdit) {
    editBranch("0001");
    driver->goToTab(QStringLiteral("tshDefPadroes"));
    // Day 32 is refused as soon as focus leaves the edit, before any confirm, and focus is kept on
    // the edit.
    driver->type(QStringLiteral("dbeDiasFech"), QStringLiteral("32"));
    driver->leave();
    driver->expectMessage(QStringLiteral("Dia do Fechamento não pode ser superior a 31."));
    driver->expectFocus(QStringLiteral("dbeDiasFech"));

    driver->type(QStringLiteral("dbeDiasFech"), QStringLiteral("31"));
    driver->leave();
    driver->expectNoMessage();
    expectSaved();
    EXPECT_EQ(storedOf("NRDIAFECHAFOLHA"), "31");
}

TEST_F(BranchRulesTest, ExtraBalanceNeedsThePayrollClosingDay) {
    // The closing day is cleared, so checking the extra-balance box leaves the confirm without the
    // day it needs.
    server.seed("UPDATE PARAVEND SET NRDIAFECHAFOLHA = NULL WHERE CDFILIAL = '0001'");
    editBranch("0001");
    // The box is on a sub-tab that may not be shown, so clickShown selects its page first.
    clickShown("dbcIDSALDEXTDEBCON");
    expectRefused(
        QStringLiteral("Dia de Fechamento da Folha de Pagamento da Filial deve ser informado."),
        "dbeDiasFech", "tshDefPadroes");
    driver->type(QStringLiteral("dbeDiasFech"), QStringLiteral("5"));
    expectSaved();
    EXPECT_EQ(storedOf("IDSALDEXTDEBCON"), "S");
}

TEST_F(BranchRulesTest, DotzDirectoryEndsInABackslash) {
    openScreen();
    openBranch(QStringLiteral("0001"));
    driver->goToTab(QStringLiteral("tshDefPadroes"));
    // Answers the directory dialog in advance. The button then writes the field, adds a trailing
    // backslash and puts the row into Edit.
    dialogs->answerDirectory(QStringLiteral("C:\\Dotz"));
    driver->click(QStringLiteral("btnDirArqDotz"));
    ScreenDriver::expectState(paravend(), RecordSetState::Edit);
    EXPECT_EQ(paravendText("DSDIRARQDOTZ"), "C:\\Dotz\\");
    // A directory of the field's full width leaves no room for the backslash.
    driver->type(QStringLiteral("dbeDSDIRARQDOTZ"), QStringLiteral("D:\\") + QString(97, u'a'));
    driver->goToTab(QStringLiteral("tshRegrasPreco"));
    expectRefused(QStringLiteral("O campo DSDIRARQDOTZ aceita no máximo 100 caracteres; o valor "
                                 "informado tem 101."),
                  "dbeDSDIRARQDOTZ", "tshDefPadroes");
    // A shorter directory gets its trailing backslash at confirm and is then stored.
    driver->type(QStringLiteral("dbeDSDIRARQDOTZ"), QStringLiteral("D:\\Arquivos"));
    expectSaved();
    EXPECT_EQ(storedOf("DSDIRARQDOTZ"), "D:\\Arquivos\\");
}

TEST_F(BranchRulesTest, ConfirmNormalisesPaddingPostingDaysAmountsAndTexts) {
    // Seeds one value for each normalisation the confirm applies. APPMENUCONFTE '12' is
    // zero-padded to five digits, and NRDIAANTLANC 5 is cleared because IDPERLANCANTDP is 'N'. The
    // null NRDIAPOSLANC becomes 0 because IDPERLANCPOSDP is 'S'.
    server.seed(
        "UPDATE PARAVEND SET APPMENUCONFTE = '12', IDPERLANCANTDP = 'N', NRDIAANTLANC = 5, "
        "IDPERLANCPOSDP = 'S', NRDIAPOSLANC = NULL, VRCONVPONTO = -1.235, VRCASHBACK = 3.456, "
        "DSURLSERVAME = '  http://ame.exemplo  ', DSDIRARQDOTZ = 'C:\\dotz' "
        "WHERE CDFILIAL = '0001'");
    editBranch("0001");
    expectSaved();
    // The amounts become absolute and are rounded to two decimals (-1.235 gives 1.24, 3.456 gives
    // 3.46). The URL loses its surrounding blanks, and the directory gains a trailing backslash.
    const std::pair<const char*, const char*> expected[] = {
        {"APPMENUCONFTE", "00012"},
        {"NRDIAANTLANC", "<null>"},
        {"NRDIAPOSLANC", "0"},
        {"CAST(VRCONVPONTO AS TEXT)", "1.24"},
        {"CAST(VRCASHBACK AS TEXT)", "3.46"},
        {"DSURLSERVAME", "http://ame.exemplo"},
        {"DSDIRARQDOTZ", "C:\\dotz\\"},
    };
    for (const auto& [column, value] : expected) EXPECT_EQ(storedOf(column), value) << column;
}

TEST_F(BranchRulesTest, StoredValuesOutOfRangeAreRefusedAtTheirControl) {
    struct Case {
        const char* set;      // columns of branch 0002
        const char* message;  // shown text
        const char* focus;    // none when the control is on a tab not built here
        const char* page;
    };
    const Case cases[] = {
        {"HRTEMPOROD = '2500'", "Tempo de duração do rodízio inválido.", "dbeHRTEMPOROD",
         "tshCtrlCaixa4"},
        {"HRTEMPOROD = '0000'", "Tempo de duração do rodízio deve ser maior do que zero.",
         "dbeHRTEMPOROD", "tshCtrlCaixa4"},
        {"IDSOLICITANSU = 'S', QTDMAXDIGNSU = '51'",
         "Quantidade máximo de dígitos do NSU/DOC deve ser menor ou igual a 50.", "dbeDigMaxNSU",
         "tshCtrlCaixa2"},
        {"IDIMPLOGONF = 'S', NRPOSNVBEMA = '8'",
         "Valor da posição da memória MV-Bematech deve estar entre 1 a 7.", "dbeNRPOSNVBEMA",
         "tshCtrlCaixa3"},
        {"IDIMPLOGONF = 'S', NRPOSNV1EPSON = '31', NRPOSNV2EPSON = '40'",
         "Valor da posição da memória MV-Epson deve estar entre 32 a 126.", "dbeNRPOSNV1EPSON",
         "tshCtrlCaixa3"},
        {"IDIMPLOGONF = 'S', NRPOSNV1EPSON = '40'",
         "Posição na memória da impressora deve ser infomado.", "dbeNRPOSNV2EPSON",
         "tshCtrlCaixa3"},
        {"NRDIAVALTURCAIX = '31'",
         "Quantidade máxima de dias sem conexão com o banco de dados principal deve estar entre "
         "01 e 30.",
         "dbeMaxDias", "tshCtrlCaixa2"},
        {"NRDIAVALIMPPROD = '0'",
         "A quantidade de dias para realizar a correção do cadastro de imposto da filial deve "
         "ficar entre 1 e 30.",
         "dbeMaxDiasCadImp", "tshCtrlCaixa2"},
        {"NRMINEXPVENDA = '100'",
         "Qtde de minutos para exportação das vendas deve estar entre 1 e 99.", "dbeNRMINEXPVENDA",
         "tshCtrlCaixa2"},
        {"IDGERAARQXMLINT = 'S', NRTAMARQXML = '11'",
         "Quantidade de digitos comanda deve ser entre 1 e 10.", "dbcQtdeDigCom", "tshCatraca"},
        {"IDDEBCONSCENTRAL = 'S', NMSQLNAMEDB = 'VENDAS'",
         "Schema do banco centralizado precisa ser informado.", "dbeNMSQLSCHEMADB",
         "tshCtrlCaixa6"},
        {"DSJUSTCANCNFCE = 'curta demais'",
         "Justificativa para Cancelamento Automático deve conter no mínimo 15 caracteres.", nullptr,
         nullptr},
        {"CDREDUCONT = '001'", "Tipo de Baixa de Conta a Receber deve ser informada.", nullptr,
         nullptr},
        {"CDTPBAIXAREC = '01'", "Conta Corrente deve ser informada.", nullptr, nullptr},
    };
    // Resets every column that any case sets, so each case meets only its own faulty value and no
    // rule from an earlier case fires first.
    const std::string pristine =
        "UPDATE PARAVEND SET HRTEMPOROD = NULL, IDSOLICITANSU = 'N', "
        "QTDMAXDIGNSU = NULL, IDIMPLOGONF = 'N', NRPOSNVBEMA = NULL, "
        "NRPOSNV1EPSON = NULL, NRPOSNV2EPSON = NULL, NRDIAVALTURCAIX = "
        "NULL, NRDIAVALIMPPROD = NULL, NRMINEXPVENDA = NULL, "
        "IDGERAARQXMLINT = 'N', NRTAMARQXML = NULL, IDDEBCONSCENTRAL = "
        "'N', NMSQLNAMEDB = NULL, DSJUSTCANCNFCE = NULL, CDREDUCONT = "
        "NULL, CDTPBAIXAREC = NULL WHERE CDFILIAL = '0002'";
    // The account and the write-off type exist: the pairing refuses, not their lookups.
    server.seed(
        "INSERT INTO CONTCORR (CDREDUCONT, DSCONTCORR) VALUES ('001', 'CAIXA GERAL');"
        "INSERT INTO TIPOBAIXAREC (CDTPBAIXAREC, NMTPBAIXAREC) VALUES ('01', 'BAIXA DINHEIRO')");
    openScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        // The reset must run before the case's own update, since both touch the same row of 0002.
        server.seed(pristine);
        server.seed(std::string("UPDATE PARAVEND SET ") + c.set + " WHERE CDFILIAL = '0002'");
        openBranch(QStringLiteral("0002"));
        driver->click(QStringLiteral("sbtAlterar"));
        driver->goToTab(QStringLiteral("tshRegrasPreco"));
        // Cases without a focus control only check the message and that the row stays in Edit.
        if (c.focus) {
            expectRefused(QString::fromUtf8(c.message), c.focus, c.page);
        } else {
            confirm();
            driver->expectMessage(QString::fromUtf8(c.message));
            ScreenDriver::expectState(paravend(), RecordSetState::Edit);
        }
        // Cancelling each case, whether refused or not, leaves the row in Browse so the next
        // openBranch can reload it after the reseed.
        cancel();
    }
}

}  // namespace
}  // namespace vnd::testing
