/*
 * Builds the shared pieces once per test program. These are an offscreen QApplication whose
 * QSettings point to a temporary folder, the demo server, and the module library. For each test,
 * SetUp installs the scripted dialogs as both the dialog and the wait-animation service, logs in
 * against the server and shows the main window. TearDown closes the window, flushes deferred
 * deletions and removes both services. A derived suite's own application setup must come before
 * SetUpTestSuite, because the module is loaded there.
 */
#include "host_window_fixture_support.h"

#include <QApplication>
#include <QSettings>
#include <QtTest/QTest>
#include <cstdlib>
#include <utility>

#include "framework/core/dialogs.h"
#include "framework/core/wait_animation.h"
#include "host/host_login.h"
#include "host/module_library.h"
#include "tests/support/temp_directory.h"

namespace vnd::testing {

DemoServer* HostWindowFixture::server_ = nullptr;
host::ModuleLibrary* HostWindowFixture::module_ = nullptr;

HostWindowFixture::HostWindowFixture(QByteArray cipherKey)
    : dialogs(std::make_shared<fw::ScriptedDialogs>(
          [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); })),
      cipherKey_(std::move(cipherKey)) {}

QApplication& HostWindowFixture::application() {
    // The application stays to the end of the process, never deleted: Qt objects of the
    // loaded module outlive the suite, and tearing the application down under them crashes
    // at exit.
    if (auto* existing = qobject_cast<QApplication*>(QApplication::instance())) return *existing;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // These are static because QApplication keeps referring to argc and argv for as long as it
    // lives.
    static int argc = 1;
    static char name[] = "vnd-host-test";
    static char* argv[] = {name, nullptr};
    auto* app = new QApplication(argc, argv);
    static const TempDirectory settings;
    // Both settings formats are redirected, whichever one the window uses to keep its geometry.
    for (auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope,
                           QString::fromStdString(settings.path().string()));
    }
    return *app;
}

void HostWindowFixture::SetUpTestSuite() {
    application();
    // TearDownTestSuite deletes the server, so the next suite starts a new one. The module is
    // never unloaded.
    if (!server_) server_ = new DemoServer;
    // Loaded once for the process, as vnd-host loads it.
    if (!module_) module_ = new host::ModuleLibrary(QStringLiteral(VND_MODULE_LIBRARY));
}

void HostWindowFixture::TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
}

DemoServer& HostWindowFixture::server() { return *server_; }

void HostWindowFixture::SetUp() {
    fw::setDialogs(dialogs);
    fw::setWaitAnimation(dialogs);
    // The login goes to the live server, so server_ must already exist. The host values are set
    // before the window is built.
    fw::setHostValues(host::login(demoLogin()));
    window = std::make_unique<host::HostMainWindow>(*module_);
    window->resize(1366, 768);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
}

void HostWindowFixture::TearDown() {
    if (window) window->close();
    window.reset();
    // Runs the pending deleteLater calls so that widgets of the closed window are gone before the
    // dialog services are removed.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fw::setDialogs(nullptr);
    fw::setWaitAnimation(nullptr);
}

host::HostOptions HostWindowFixture::demoLogin() const {
    host::HostOptions options;
    options.serverHost = QStringLiteral("127.0.0.1");
    options.serverPort = server_->port();
    options.tokenFile = server_->tokenFile();
    options.databaseUrl = server_->databaseUrl();
    // Unpadded codes are given here. The login returns them padded, as "000000000001" and "0001".
    options.operatorCode = QStringLiteral("1");
    options.branchCode = QStringLiteral("1");
    options.cipherKey = cipherKey_;
    return options;
}

QStringList HostWindowFixture::messagesWhere(
    const std::function<bool(fw::DialogType)>& counts) const {
    QStringList texts;
    for (const auto& shown : dialogs->shown()) {
        // Only message boxes are counted; other kinds of shown dialogs are skipped.
        if (shown.kind == fw::ScriptedDialogs::Kind::Message && counts(shown.type)) {
            texts.append(shown.text);
        }
    }
    return texts;
}

}  // namespace vnd::testing
