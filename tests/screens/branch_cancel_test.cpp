// Cancel through the screen as the host shows it, a child window of an MDI area: it discards
// the edit of the branch row whatever the focused control holds, without running that
// control's exit check, while confirm still runs it.

#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QtTest/QTest>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "branch_fixture_support.h"
#include "framework/lookup/tab_page.h"

namespace vnd::testing {
namespace {

// Every test here starts from branch 0001 in Edit state, with the screen shown as an MDI child
// window through editBranchInMdiChild.
class BranchCancelTest : public BranchFixture {
protected:
    BranchCancelTest() {
        // Seeded in the constructor because the constructor runs before each test body opens the
        // screen, so the row is on the server before any lookup reads it.
        server.seed("INSERT INTO TIPOCONS (CDTIPOCONS, NMTIPOCONS) VALUES ('01', 'Funcionário')");
    }

    // The state check ends this helper at a failed start, so a row that never reached Edit is not
    // reported later as a failed cancel.
    void editBranchInMdiChild() {
        openScreen(Window::MdiChild);
        openBranch(QStringLiteral("0001"));
        driver->click(QStringLiteral("sbtAlterar"));
        ScreenDriver::expectState(paravend(), RecordSetState::Edit);
    }
    // ASSERT_NE inside a void helper only returns from the helper. A control with no tab page
    // therefore skips the tab switch, but the calling test goes on.
    void goToPageOf(const char* control) {
        QWidget* page = fw::tabPageOf(&driver->control(QString::fromLatin1(control)));
        ASSERT_NE(page, nullptr) << control;
        driver->goToTab(page->objectName());
    }
    // Opens "Manutenção" on the screen's menu bar and clicks the item, as a user does.
    void clickMenuItem(QAction* item) {
        QMenuBar* bar = screen->mnuMenu;
        QMenu* menu = screen->mnuManutencao;
        // Clicking the centre of the menu's title on the bar pops the menu up. The item is clicked
        // only after the popup window is exposed, so the click lands on it.
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        // Lets the triggered action's queued work run before the caller checks state or messages.
        QApplication::processEvents();
    }
    // Reads the column from the server, not from the record set, so the check sees what was saved
    // for branch 0001.
    std::string storedOf(const char* column) {
        return stored(std::string("SELECT ") + column + " FROM PARAVEND WHERE CDFILIAL = '0001'");
    }
    // A cancel that ran the focused control's exit check would leave a message behind, so no
    // message, Browse state and zero pending changes together prove it was skipped.
    void expectCancelled() {
        driver->expectNoMessage();
        ScreenDriver::expectState(paravend(), RecordSetState::Browse);
        EXPECT_EQ(paravend().pendingChangeCount(), 0);
    }
};

// The three ways run in turn on one screen. After the first round, the previous cancel has left
// Browse, so sbtAlterar is clicked again and each way starts from the same refused edit.
TEST_F(BranchCancelTest, CancelDiscardsAClosingDayItsCheckRefuses) {
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"button", [this] { driver->click(QStringLiteral("sbtCancelar")); }},
        {"menu", [this] { clickMenuItem(screen->mnuCancelar); }},
        {"Esc", [this] { driver->press(Qt::Key_Escape); }},
    };
    editBranchInMdiChild();
    for (const auto& [way, cancel] : ways) {
        SCOPED_TRACE(way);
        if (paravend().state() == RecordSetState::Browse)
            driver->click(QStringLiteral("sbtAlterar"));
        driver->goToTab(QStringLiteral("tshDefPadroes"));
        driver->type(QStringLiteral("dbeDiasFech"), QStringLiteral("45"));
        driver->leave();
        // Leaving with 45 runs the exit check, which refuses the value and keeps the focus in
        // dbeDiasFech; cancel must work from this state.
        driver->expectMessage(QStringLiteral("Dia do Fechamento não pode ser superior a 31."));
        driver->expectFocus(QStringLiteral("dbeDiasFech"));

        cancel();
        expectCancelled();
        // 10 is the closing day the fixture stored for 0001, so both the control and the server
        // show the edit was dropped.
        driver->expectText(QStringLiteral("dbeDiasFech"), QStringLiteral("10"));
        EXPECT_EQ(storedOf("NRDIAFECHAFOLHA"), "10");
    }
}

TEST_F(BranchCancelTest, ConfirmStillRunsTheExitCheckOnce) {
    editBranchInMdiChild();
    driver->goToTab(QStringLiteral("tshDefPadroes"));
    driver->type(QStringLiteral("dbeDiasFech"), QStringLiteral("45"));
    driver->click(QStringLiteral("sbtConfirmar"));
    // The message is taken here, and the expectNoMessage right after it shows the check ran once,
    // not a second time on confirm.
    driver->expectMessage(QStringLiteral("Dia do Fechamento não pode ser superior a 31."));
    driver->expectNoMessage();
    driver->expectFocus(QStringLiteral("dbeDiasFech"));
    ScreenDriver::expectState(paravend(), RecordSetState::Edit);

    // 31 is the highest day the check accepts, so this confirm saves.
    driver->type(QStringLiteral("dbeDiasFech"), QStringLiteral("31"));
    driver->click(QStringLiteral("sbtConfirmar"));
    driver->expectNoMessage();
    EXPECT_EQ(storedOf("NRDIAFECHAFOLHA"), "31");
}

TEST_F(BranchCancelTest, AnUnknownCodeSurvivesItsSearchDialogUncheckedAndCancelDiscardsIt) {
    editBranchInMdiChild();
    goToPageOf("dbeCDTIPOCONS");
    driver->type(QStringLiteral("dbeCDTIPOCONS"), QStringLiteral("9"));
    // The cancel answer is scripted before the button opens the search list, which consumes it.
    dialogs->cancel(fw::ScriptedDialogs::Kind::SearchList);
    driver->click(QStringLiteral("btnTipoConsumidor"));
    // No answer left means the scripted one was used, so the list was shown.
    EXPECT_EQ(dialogs->pendingAnswers(), 0U) << "the search list was shown";
    // No refusal message: the code 9 stays in the field without being checked after the list is
    // cancelled.
    driver->expectNoMessage();
    driver->expectFocus(QStringLiteral("dbeCDTIPOCONS"));

    driver->click(QStringLiteral("sbtCancelar"));
    expectCancelled();
    // "<null>" is how stored renders a null column; cancel leaves the fixture's empty consumer
    // type on the server.
    EXPECT_EQ(storedOf("CDTIPOCONS"), "<null>");
    driver->expectText(QStringLiteral("dbeCDTIPOCONS"), QString());
}

}  // namespace
}  // namespace vnd::testing
