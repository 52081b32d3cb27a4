#pragma once
// Base fixture of screen tests: an offscreen Qt application, the real server over a temporary
// SQLite database (seed it in the test), the host values that point the module at it, and
// scripted dialogs that also record the wait animation. A dialog the script does not answer
// fails the test.

#include <gtest/gtest.h>

#include <memory>

#include "framework/core/host_values.h"
#include "framework/core/scripted_dialogs.h"
#include "tests/support/test_server.h"

namespace vnd::testing {

class ScreenFixture : public ::testing::Test {
protected:
    ScreenFixture();
    ~ScreenFixture() override;

    // The host values the fixture installed: operator "ADMIN" (Administrador), branch 0001
    // (MATRIZ), not restricted to it, the test server and its database.
    fw::HostValues defaultHostValues() const;

    TestServer server;
    std::shared_ptr<fw::ScriptedDialogs> dialogs;

private:
    std::shared_ptr<fw::DialogService> previousDialogs_;
    std::shared_ptr<fw::WaitAnimation> previousWait_;
};

}  // namespace vnd::testing
