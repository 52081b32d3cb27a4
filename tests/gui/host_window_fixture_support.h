#pragma once
// Base fixture of the tests of the host's main window: an offscreen Qt application, the real
// vnd-server program over a demo database and the real module, all made once for the test
// program; each test has scripted dialogs, is logged in as operator 1 of branch 1, and has
// the main window shown at 1366×768 and active. A dialog the script does not answer fails the
// test. The window keeps its geometry in QSettings of a folder of the test program, never in
// the user's own.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <memory>

#include "demo_server_support.h"
#include "framework/core/scripted_dialogs.h"
#include "host/host_main_window.h"
#include "host/host_options.h"

class QApplication;

namespace vnd::host {
class ModuleLibrary;
}

namespace vnd::testing {

class HostWindowFixture : public ::testing::Test {
protected:
    // The session's cipher key; the rest of the login is the demo database's.
    explicit HostWindowFixture(QByteArray cipherKey);

    // A suite that sets the application up further (its language, say) calls application()
    // first and then this, so the module is loaded into an application already set up.
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The offscreen application of the test program, made on first use.
    static QApplication& application();
    static DemoServer& server();
    static const host::ModuleLibrary& module() { return *module_; }

    // Operator 1 and branch 1 of the suite's server and database, with this test's key.
    host::HostOptions demoLogin() const;

    // Texts of the messages shown so far whose type `counts` accepts, in order.
    QStringList messagesWhere(const std::function<bool(fw::DialogType)>& counts) const;

    std::shared_ptr<fw::ScriptedDialogs> dialogs;
    std::unique_ptr<host::HostMainWindow> window;

private:
    QByteArray cipherKey_;
    static DemoServer* server_;
    static host::ModuleLibrary* module_;
};

}  // namespace vnd::testing
