// Titles that fit, and the "Janela" menu: the program's name stands once in the main window's
// title and a maximised screen adds its caption once; the "Sobre" box is titled as such; the
// menu lists the open windows of the MDI area, brings the one chosen forward and arranges
// them in cascade or side by side.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest/QTest>

#include "host/application_identity.h"
#include "host/window_menu.h"
#include "host_window_fixture_support.h"

namespace vnd::host {
namespace {

class HostWindowTitlesTest : public testing::HostWindowFixture {
protected:
    HostWindowTitlesTest() : HostWindowFixture(QByteArrayLiteral("chave do teste do host")) {}

    QMdiSubWindow* openMainScreen() {
        QMdiSubWindow* sub = window->openSalesParameters();
        EXPECT_NE(sub, nullptr);
        QApplication::processEvents();
        return sub;
    }

    // A second child window beside the module's screen.
    QMdiSubWindow* openNotes() {
        auto* notes = new QWidget;
        notes->setWindowTitle(QStringLiteral("Notas & Lembretes"));
        QMdiSubWindow* sub = window->mdiArea()->addSubWindow(notes);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->resize(300, 200);
        sub->show();
        window->mdiArea()->setActiveSubWindow(sub);
        QApplication::processEvents();
        return sub;
    }

    WindowMenu& windowMenu() const {
        auto* menu = window->findChild<WindowMenu*>(QStringLiteral("mnuJanela"));
        EXPECT_NE(menu, nullptr);
        return *menu;
    }

    // The window entries of the menu as it opens now: their texts, the checked one marked "*".
    QStringList listed() const {
        WindowMenu& menu = windowMenu();
        emit menu.aboutToShow();
        QStringList texts;
        for (QAction* action : menu.actions()) {
            if (!action->isCheckable()) continue;
            texts << (action->isChecked() ? QStringLiteral("*") : QString()) + action->text();
        }
        return texts;
    }

    void choose(const QString& entry) const {
        WindowMenu& menu = windowMenu();
        emit menu.aboutToShow();
        for (QAction* action : menu.actions()) {
            if (action->text() == entry) return action->trigger();
        }
        ADD_FAILURE() << "no entry " << entry.toStdString();
    }

    void trigger(const char* name) const {
        auto* action = window->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
        QApplication::processEvents();
    }
};

TEST_F(HostWindowTitlesTest, TheProgramAndTheScreenAreNamedOnceEach) {
    EXPECT_EQ(window->windowTitle(), "Retaguarda de Vendas");
    QMdiSubWindow* sub = openMainScreen();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->windowTitle(), "Parâmetros de Vendas");
    sub->showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(window->windowTitle(), "Retaguarda de Vendas - [Parâmetros de Vendas]");
    sub->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(window->windowTitle(), "Retaguarda de Vendas");
}

// The window system appends an application display name to every top-level title ("Erro —
// Retaguarda de Vendas"); the program has none beyond its plain name.
TEST_F(HostWindowTitlesTest, TheProgramGivesTheWindowSystemNoNameToAppend) {
    identifyApplication();
    EXPECT_EQ(QApplication::applicationName(), "vnd-host");
    EXPECT_EQ(QApplication::applicationDisplayName(), QApplication::applicationName());
}

TEST_F(HostWindowTitlesTest, AboutIsTheSobreBox) {
    trigger("mnuSobre");
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(dialogs->shown().front().type, fw::DialogType::About);
    EXPECT_TRUE(dialogs->shown().front().text.startsWith("Retaguarda de Vendas\n"))
        << dialogs->shown().front().text.toStdString();
}

TEST_F(HostWindowTitlesTest, WindowMenuListsTheOpenWindowsAndBringsTheChosenForward) {
    EXPECT_TRUE(listed().isEmpty());
    QMdiSubWindow* screen = openMainScreen();
    ASSERT_NE(screen, nullptr);
    QMdiSubWindow* notes = openNotes();
    EXPECT_EQ(listed(), QStringList({"&1 Parâmetros de Vendas", "*&2 Notas && Lembretes"}));

    screen->showMinimized();
    choose(QStringLiteral("&1 Parâmetros de Vendas"));
    EXPECT_EQ(window->mdiArea()->currentSubWindow(), screen);
    EXPECT_FALSE(screen->isMinimized());
    EXPECT_EQ(listed(), QStringList({"*&1 Parâmetros de Vendas", "&2 Notas && Lembretes"}));

    notes->close();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(listed(), QStringList({"*&1 Parâmetros de Vendas"}));
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join('\n').toStdString();
}

TEST_F(HostWindowTitlesTest, WindowMenuArrangesTheWindows) {
    QMdiSubWindow* screen = openMainScreen();
    ASSERT_NE(screen, nullptr);
    QMdiSubWindow* notes = openNotes();
    notes->move(screen->pos());

    trigger("mnuLadoALado");
    EXPECT_FALSE(screen->geometry().intersects(notes->geometry())) << "tiled windows overlap";

    trigger("mnuCascata");
    EXPECT_TRUE(screen->geometry().intersects(notes->geometry()));
    EXPECT_NE(screen->pos(), notes->pos());
}

}  // namespace
}  // namespace vnd::host
