// The host's main window with the real module and the real vnd-server over a demo database:
// the menu opens the module's main screen as an MDI child, once, brought forward and restored;
// a failing export shows an error box and the host stays up.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QtTest/QTest>
#include <cstdlib>
#include <memory>

#include "demo_server_support.h"
#include "framework/core/dialogs.h"
#include "framework/core/scripted_dialogs.h"
#include "framework/core/wait_animation.h"
#include "framework/screens/padrao_grid.h"
#include "host/host_login.h"
#include "host/host_main_window.h"
#include "host/module_library.h"
#include "tests/support/screen_driver.h"

namespace vnd::host {
namespace {

class HostWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "vnd-host-test";
        static char* argv[] = {name, nullptr};
        application_ = new QApplication(argc, argv);
        server_ = new testing::DemoServer;
        module_ = new ModuleLibrary(QStringLiteral(VND_MODULE_LIBRARY));
    }
    // The application stays: Qt objects of the loaded module outlive the suite, and tearing
    // the application down under them crashes at exit.
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override {
        fw::setDialogs(dialogs);
        fw::setWaitAnimation(dialogs);
        fw::setHostValues(login(demoLogin()));
        window = std::make_unique<HostMainWindow>(*module_);
        window->resize(1366, 768);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void TearDown() override {
        window->close();
        window.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fw::setDialogs(nullptr);
        fw::setWaitAnimation(nullptr);
    }

    static HostOptions demoLogin() {
        HostOptions options;
        options.serverHost = QStringLiteral("127.0.0.1");
        options.serverPort = server_->port();
        options.tokenFile = server_->tokenFile();
        options.databaseUrl = server_->databaseUrl();
        options.operatorCode = QStringLiteral("1");
        options.branchCode = QStringLiteral("1");
        options.cipherKey = QByteArrayLiteral("chave do teste do host");
        return options;
    }

    // Ctrl+Shift+P, the shortcut of "Parâmetros de Vendas".
    void pressOpenShortcut() {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::processEvents();
    }

    fw::TfrmPadraoGrid* openScreen() const {
        const QList<QMdiSubWindow*> subs = window->mdiArea()->subWindowList();
        return subs.size() == 1 ? qobject_cast<fw::TfrmPadraoGrid*>(subs.front()->widget())
                                : nullptr;
    }

    QStringList errors() const {
        QStringList texts;
        for (const auto& shown : dialogs->shown()) {
            if (shown.kind == fw::ScriptedDialogs::Kind::Message &&
                shown.type == fw::DialogType::Error) {
                texts.append(shown.text);
            }
        }
        return texts;
    }

    static QApplication* application_;
    static testing::DemoServer* server_;
    static ModuleLibrary* module_;
    std::shared_ptr<fw::ScriptedDialogs> dialogs = std::make_shared<fw::ScriptedDialogs>(
        [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); });
    std::unique_ptr<HostMainWindow> window;
};

QApplication* HostWindowTest::application_ = nullptr;
testing::DemoServer* HostWindowTest::server_ = nullptr;
ModuleLibrary* HostWindowTest::module_ = nullptr;

TEST_F(HostWindowTest, LogsInWithTheNamesOfOperatorAndBranch) {
    const fw::HostValues& values = fw::hostValues();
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
    for (auto state : {Qt::WindowMinimized, Qt::WindowMaximized}) {
        sub->setWindowState(state);
        pressOpenShortcut();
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
    for (int round = 0; round < 3; ++round) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(window->mdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(first.isNull());

    pressOpenShortcut();
    EXPECT_NE(openScreen(), nullptr) << window->mdiArea()->subWindowList().size();
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
}

TEST_F(HostWindowTest, FailingExportShowsAnErrorAndTheHostStaysUp) {
    // No server answers on port 1 of the loopback.
    fw::HostValues noServer = fw::hostValues();
    noServer.serverPort = 1;
    fw::setHostValues(noServer);
    pressOpenShortcut();
    EXPECT_EQ(errors().size(), 1);
    EXPECT_TRUE(window->mdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(window->isVisible());

    fw::setHostValues(login(demoLogin()));
    dialogs->clearRecord();
    pressOpenShortcut();
    EXPECT_NE(openScreen(), nullptr);
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
}

}  // namespace
}  // namespace vnd::host
