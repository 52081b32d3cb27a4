// The host's main window with the real module and the real vnd-server over a demo database:
// the menu opens the module's main screen as an MDI child, once, brought forward and restored;
// a failing export shows an error box and the host stays up.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QtTest/QTest>

#include "framework/screens/padrao_grid.h"
#include "host/host_login.h"
#include "host_window_fixture_support.h"
#include "version/version.h"

namespace vnd::host {
namespace {

class HostWindowTest : public testing::HostWindowFixture {
protected:
    HostWindowTest() : HostWindowFixture(QByteArrayLiteral("chave do teste do host")) {}

    // Ctrl+Shift+P, the shortcut of "Parâmetros de Vendas".
    void pressOpenShortcut() {
        // Activates the main window and waits for it again, so the key click reaches it while it
        // is active.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::processEvents();
    }

    fw::TfrmPadraoGrid* openScreen() const {
        // Returns null unless exactly one sub-window is open, so a second copy of the screen shows
        // up as null.
        const QList<QMdiSubWindow*> subs = window->mdiArea()->subWindowList();
        return subs.size() == 1 ? qobject_cast<fw::TfrmPadraoGrid*>(subs.front()->widget())
                                : nullptr;
    }

    QStringList errors() const {
        // Only Error messages count here; warnings and information do not.
        return messagesWhere([](fw::DialogType type) { return type == fw::DialogType::Error; });
    }
};

TEST_F(HostWindowTest, LogsInWithTheNamesOfOperatorAndBranch) {
    const fw::HostValues& values = fw::hostValues();
    // The login turns codes "1" and "1" into the padded operator and branch codes and fills in the
    // names from the database.
    EXPECT_EQ(values.operatorCode, "000000000001");
    EXPECT_EQ(values.branchCode, "0001");
    EXPECT_EQ(values.branchName, "MATRIZ");
    EXPECT_FALSE(values.operatorName.isEmpty());
    EXPECT_EQ(values.serverToken.size(), 64);
}

TEST_F(HostWindowTest, ShortcutOpensTheMainScreenAsAnMdiChild) {
    pressOpenShortcut();
    ASSERT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
    fw::TfrmPadraoGrid* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->isWindow());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(window->mdiArea()->currentSubWindow()->widget(), screen);
    // The screen must never appear as a visible top-level window of its own.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(qobject_cast<fw::TfrmPadraoGrid*>(top) && top->isVisible())
            << "a tela ficou fora da janela principal";
    }
}

TEST_F(HostWindowTest, OpeningAgainKeepsOneScreenAndRestoresIt) {
    pressOpenShortcut();
    QPointer<fw::TfrmPadraoGrid> first = openScreen();
    ASSERT_NE(first, nullptr);
    QMdiSubWindow* sub = window->mdiArea()->subWindowList().front();
    // Minimises, then maximises, the sub-window. Each time, pressing the shortcut again must give
    // back the same screen in its normal state.
    for (auto state : {Qt::WindowMinimized, Qt::WindowMaximized}) {
        sub->setWindowState(state);
        pressOpenShortcut();
        // The QPointer turns null if the screen was destroyed, so a new screen replacing the old
        // one would fail this comparison.
        EXPECT_EQ(openScreen(), first.data());
        EXPECT_FALSE(sub->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
            << int(sub->windowState());
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
}

TEST_F(HostWindowTest, ClosedScreenOpensAnew) {
    pressOpenShortcut();
    QPointer<fw::TfrmPadraoGrid> first = openScreen();
    ASSERT_NE(first, nullptr);
    first->sbtFechar->click();
    // Several rounds are run because a closing screen can post events whose handling posts more
    // deletions.
    for (int round = 0; round < 3; ++round) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(window->mdiArea()->subWindowList().isEmpty());
    // A null QPointer proves the widget was destroyed, not just hidden.
    EXPECT_TRUE(first.isNull());

    pressOpenShortcut();
    EXPECT_NE(openScreen(), nullptr) << window->mdiArea()->subWindowList().size();
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
}

TEST_F(HostWindowTest, FailingExportShowsAnErrorAndTheHostStaysUp) {
    // No server answers on port 1 of the loopback.
    fw::HostValues noServer = fw::hostValues();
    // Only the port changes; every other login value stays as it was.
    noServer.serverPort = 1;
    fw::setHostValues(noServer);
    pressOpenShortcut();
    EXPECT_EQ(errors().size(), 1);
    EXPECT_TRUE(window->mdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(window->isVisible());

    // A fresh login against the live server restores working values. clearRecord drops the earlier
    // error so it is not counted again.
    fw::setHostValues(login(demoLogin()));
    dialogs->clearRecord();
    pressOpenShortcut();
    EXPECT_NE(openScreen(), nullptr);
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
}

TEST_F(HostWindowTest, AboutShowsTheVersionAndTheServer) {
    // The About action is found by its object name.
    QAction* about = window->findChild<QAction*>(QStringLiteral("mnuSobre"));
    ASSERT_NE(about, nullptr);
    about->trigger();
    const QStringList shown =
        messagesWhere([](fw::DialogType type) { return type == fw::DialogType::About; });
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(
        shown.front().contains(QStringLiteral("Versão ") + QString::fromStdString(versionText())))
        << shown.front().toStdString();
    EXPECT_TRUE(
        shown.front().contains(QStringLiteral("Servidor: 127.0.0.1:%1").arg(server().port())))
        << shown.front().toStdString();
}

}  // namespace
}  // namespace vnd::host
