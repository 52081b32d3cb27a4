// The host's main window opens maximised the first time, and where the user left it after
// that: size, place and maximised state are kept per user when it closes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QtTest/QTest>
#include <memory>

#include "host_window_fixture_support.h"

namespace vnd::host {
namespace {

class HostWindowGeometryTest : public testing::HostWindowFixture {
protected:
    HostWindowGeometryTest() : HostWindowFixture(QByteArrayLiteral("chave do teste do host")) {}

    void SetUp() override {
        HostWindowFixture::SetUp();
        // The fixture's window is closed, and what it kept forgotten: a first start.
        window->close();
        window.reset();
        QSettings().clear();
    }

    // A new host window, shown as vnd-host shows it when it starts.
    std::unique_ptr<HostMainWindow> reopen() const {
        auto opened = std::make_unique<HostMainWindow>(module());
        opened->showWhereLeft();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(opened.get()));
        return opened;
    }

    static void closeHost(std::unique_ptr<HostMainWindow>& host) {
        ASSERT_TRUE(host->close());
        host.reset();
    }
};

TEST_F(HostWindowGeometryTest, OpensMaximisedFirstAndThenWhereItWasLeft) {
    auto host = reopen();
    EXPECT_TRUE(host->isMaximized());

    host->showNormal();
    const QRect left(70, 40, 640, 430);
    host->setGeometry(left);
    QApplication::processEvents();
    ASSERT_EQ(host->geometry(), left);
    closeHost(host);

    host = reopen();
    EXPECT_FALSE(host->isMaximized());
    EXPECT_EQ(host->geometry(), left);

    host->showMaximized();
    QApplication::processEvents();
    closeHost(host);
    host = reopen();
    EXPECT_TRUE(host->isMaximized());
    // Restored from maximised, it goes back to the size it had before.
    host->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(host->geometry(), left);
    closeHost(host);
}

}  // namespace
}  // namespace vnd::host
