// IniProc with the host's MDI area: the main screen opens as a child window of that area
// directly (never as a window of its own), comes forward restored on a second call, and its
// frame goes with it when it closes, however it is closed.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QToolButton>
#include <functional>

#include "framework/core/host_values.h"
#include "module/vnd08600.h"
#include "tests/support/screen_fixture.h"

namespace vnd {
namespace {

// Notes whether the main screen is ever shown as a window of its own.
class TopLevelShowWatch : public QObject {
public:
    bool seen = false;

protected:
    // Installed on the application, the filter sees every object's events; a screen placed in the
    // MDI area is not a window, so only a Show as a window of its own sets the flag.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && widget && widget->isWindow() &&
            widget->objectName() == QLatin1String("frmParGeral")) {
            seen = true;
        }
        // Every event passes on.
        return false;
    }
};

// Several rounds, since one deletion can post further events and deletions that a single round
// would leave pending.
void settle() {
    for (int round = 0; round < 3; ++round) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

class HostAreaTest : public testing::ScreenFixture {
protected:
    HostAreaTest() {
        server.seed("INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES ('0001', 'MATRIZ');");
        // The main window takes ownership of the area, and the area is handed to the host values
        // so that IniProc places its screen there.
        hostWindow.setCentralWidget(area);
        hostWindow.resize(1200, 800);
        hostWindow.show();
        fw::setHostMdiArea(area);
        qApp->installEventFilter(&watch);
    }
    // The filter goes first, then the children are closed and deleted, and the area is cleared
    // from the host values before the main window deletes it.
    ~HostAreaTest() override {
        qApp->removeEventFilter(&watch);
        area->closeAllSubWindows();
        settle();
        fw::setHostMdiArea(nullptr);
    }

    // Null when the area holds none or several, so a duplicate child fails the tests.
    QMdiSubWindow* onlyChild() const {
        const QList<QMdiSubWindow*> children = area->subWindowList();
        return children.size() == 1 ? children.front() : nullptr;
    }

    QMainWindow hostWindow;
    QMdiArea* area = new QMdiArea;
    TopLevelShowWatch watch;
};

TEST_F(HostAreaTest, OpensAsAChildOfTheAreaWithoutAWindowOfItsOwn) {
    ASSERT_EQ(IniProc(), VND_OK) << VndUltimoErro();
    QMdiSubWindow* child = onlyChild();
    ASSERT_NE(child, nullptr);
    ASSERT_NE(child->widget(), nullptr);
    EXPECT_EQ(child->widget()->objectName(), "frmParGeral");
    EXPECT_TRUE(child->widget()->isVisible());
    EXPECT_EQ(area->activeSubWindow(), child);
    EXPECT_FALSE(watch.seen) << "a tela apareceu fora da área da janela principal";
}

TEST_F(HostAreaTest, ASecondCallRestoresAndActivatesTheSameChild) {
    ASSERT_EQ(IniProc(), VND_OK) << VndUltimoErro();
    QPointer<QMdiSubWindow> child = onlyChild();
    ASSERT_TRUE(child);
    for (Qt::WindowState state : {Qt::WindowMinimized, Qt::WindowMaximized}) {
        // Both states are tried on the same child; each call must undo the state just set.
        child->setWindowState(state);
        ASSERT_EQ(IniProc(), VND_OK) << VndUltimoErro();
        EXPECT_EQ(onlyChild(), child.data());
        // The state is printed as a number to tell the two rounds apart.
        EXPECT_FALSE(child->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
            << int(state);
        EXPECT_EQ(area->activeSubWindow(), child.data());
    }
}

TEST_F(HostAreaTest, ClosingTheScreenOrItsFrameLeavesNoFrameAndTheNextCallOpensAnew) {
    // Once through the screen's own close button, once by closing its frame.
    const std::function<void(QMdiSubWindow&)> closings[] = {
        [](QMdiSubWindow& child) { child.widget()->findChild<QToolButton*>("sbtFechar")->click(); },
        [](QMdiSubWindow& child) { child.close(); },
    };
    for (const auto& close : closings) {
        ASSERT_EQ(IniProc(), VND_OK) << VndUltimoErro();
        QPointer<QMdiSubWindow> child = onlyChild();
        ASSERT_TRUE(child);
        QPointer<QWidget> screen = child->widget();
        close(*child);
        settle();
        // Frame and screen must both be deleted, whichever side was closed.
        EXPECT_TRUE(child.isNull());
        EXPECT_TRUE(screen.isNull());
        EXPECT_TRUE(area->subWindowList().isEmpty());
    }
    // After both closings a new call still opens a single child.
    ASSERT_EQ(IniProc(), VND_OK) << VndUltimoErro();
    EXPECT_NE(onlyChild(), nullptr);
}

}  // namespace
}  // namespace vnd
