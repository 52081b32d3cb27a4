// The record-maintenance base screen on a record set loaded from a data packet: which actions
// the toolbar offers in each state, what they do, and how keys reach the screen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "framework/controls/focus_handlers.h"
#include "framework/core/scripted_dialogs.h"
#include "framework/screens/padrao_grid.h"
#include "offscreen_application.h"

namespace vnd::fw {
namespace {

using test_support::Application;
using test_support::ensureApplication;

// A screen with one page: the bank name edit bound to cdsBANCO.
class BankScreen : public TfrmPadraoGrid {
public:
    // Registers cdsBANCO in the screen's data and builds a page whose name edit is bound through
    // the same dynamic properties a .ui file sets. The page is added after the base's own tab, so
    // the tests reach it at index 1, while index 0 shows dbgPadrao.
    BankScreen() : banks(data().addRecordSet(QStringLiteral("cdsBANCO"))) {
        auto* page = new QWidget;
        name = new QLineEdit(page);
        name->setObjectName(QStringLiteral("dbeNMBANCO"));
        name->setProperty("vndDataSet", "cdsBANCO");
        name->setProperty("vndField", "NMBANCO");
        (new QVBoxLayout(page))->addWidget(name);
        pgcPadrao->addTab(page, QStringLiteral("Banco"));
    }

    // Only counts clicks, so the tests can see whether this action ran.
    void sbtVerificarClick() override { ++reloads; }
    // Screens confirm more than the bound record set after the base (rows of a second grid).
    void sbtConfirmarClick() override {
        TfrmPadraoGrid::sbtConfirmarClick();
        ++confirmsFinished;
    }
    // Only counts, like sbtVerificarClick.
    void sbtImprimirClick() override { ++prints; }
    bool FormKeyDown(QKeyEvent& key) override {
        // Keys the base handles stop here. Otherwise the result tells the caller whether the
        // screen swallowed the key, which for Ctrl+Delete stops it before the grid deletes a row.
        if (TfrmPadraoGrid::FormKeyDown(key)) return true;
        // The screen swallows Ctrl+Delete here, as screens do for some record sets.
        return key.key() == Qt::Key_Delete && (key.modifiers() & Qt::ControlModifier) &&
               swallowControlDelete;
    }

    RecordSet& banks;
    QLineEdit* name = nullptr;
    int reloads = 0;
    int confirmsFinished = 0;
    int prints = 0;
    bool swallowControlDelete = false;
};

// Builds a two-column packet with one row per name. rows may be at most 3 because the name table
// has three entries.
DataPacket bankPacket(int rows) {
    DataPacket packet{{{"CDBANCO", FieldType::String, 3}, {"NMBANCO", FieldType::String, 30}}, {}};
    const char* names[] = {"Banco do Brasil", "Caixa", "Itaú"};
    for (int i = 0; i < rows; ++i) {
        // char('1' + i) gives the codes "001", "002" and "003".
        packet.rows.push_back({std::string("00") + char('1' + i), std::string(names[i])});
    }
    return packet;
}

class BaseScreen : public ::testing::Test {
protected:
    // The dialogs are installed before the screen is built, so every message goes to the scripted
    // dialogs. FormCreate runs before the load, and binding dtsPadrao afterwards makes the toolbar
    // follow banks. setNameField makes dbtNome show NMBANCO.
    void SetUp() override {
        setDialogs(dialogs);
        screen = std::make_unique<BankScreen>();
        screen->FormCreate();
        screen->banks.loadFromPacket(bankPacket(3));
        screen->dtsPadrao.setRecordSet(&screen->banks);
        screen->setNameField(QStringLiteral("NMBANCO"));
    }

    // Enabled state of the actions, in a fixed order, as the toolbar shows them.
    std::vector<bool> toolbar() const {
        std::vector<bool> shown;
        for (QToolButton* button :
             {screen->sbtIncluir, screen->sbtAlterar, screen->sbtExcluir, screen->sbtProcurar,
              screen->sbtVerificar, screen->sbtCancelar, screen->sbtConfirmar}) {
            shown.push_back(button->isEnabled());
        }
        return shown;
    }

    // The key goes to the focused widget, as a real keystroke would. The screen itself receives it
    // when nothing has focus.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : screen.get();
        QApplication::sendEvent(target, &event);
    }

    Application application;
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    std::unique_ptr<BankScreen> screen;
};

TEST_F(BaseScreen, ToolbarButtonsTakeNoFocus) {
    // The buttons take no focus, so a click on one does not pull focus out of the control being
    // edited.
    for (QToolButton* button : screen->panMenu->findChildren<QToolButton*>()) {
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << button->objectName().toStdString();
    }
}

TEST_F(BaseScreen, StateChangeEnablesTheActionsOfTheState) {
    //                              Incl   Alt    Excl   Proc   Verif  Canc   Conf
    EXPECT_EQ(toolbar(), (std::vector<bool>{true, true, true, true, true, false, false}));
    // Any edit in progress leaves only cancel and confirm enabled, and closing the screen is
    // disabled too.
    screen->banks.edit();
    EXPECT_EQ(toolbar(), (std::vector<bool>{false, false, false, false, false, true, true}));
    EXPECT_FALSE(screen->sbtFechar->isEnabled());
    screen->banks.cancel();
    EXPECT_TRUE(screen->sbtAlterar->isEnabled());
    screen->sbtIncluir->click();
    EXPECT_EQ(screen->banks.state(), RecordSetState::Insert);
    EXPECT_EQ(toolbar(), (std::vector<bool>{false, false, false, false, false, true, true}))
        << "a new row is confirmed or cancelled like a change";
    screen->banks.cancel();
    EXPECT_EQ(screen->banks.rowCount(), 3);
    // With an empty packet, only include and reload remain enabled.
    screen->banks.loadFromPacket(bankPacket(0));
    EXPECT_EQ(toolbar(), (std::vector<bool>{true, false, false, false, true, false, false}))
        << "nothing to change or delete without a row";
    // Without a record set bound to dtsPadrao, all seven actions are disabled.
    screen->dtsPadrao.setRecordSet(nullptr);
    EXPECT_EQ(toolbar(), (std::vector<bool>(7, false)));
}

TEST_F(BaseScreen, ButtonsFollowTheMenuItemsOfTheirAction) {
    // Each button is enabled and disabled with its menu item, so a screen can switch off an action
    // through the menu item alone.
    screen->mnuAlterar->setEnabled(false);
    EXPECT_FALSE(screen->sbtAlterar->isEnabled());
    screen->mnuAlterar->setEnabled(true);
    EXPECT_TRUE(screen->sbtAlterar->isEnabled());
}

TEST_F(BaseScreen, ChangeConfirmAndCancelActOnTheBoundRecordSet) {
    screen->sbtAlterar->click();
    EXPECT_EQ(screen->banks.state(), RecordSetState::Edit);
    screen->banks.field("NMBANCO").setString("Banco Central");
    screen->sbtConfirmar->click();
    EXPECT_EQ(screen->banks.state(), RecordSetState::Browse);
    // Confirm posts the row locally: the record set returns to Browse and keeps one pending
    // change.
    EXPECT_EQ(screen->banks.pendingChangeCount(), 1);
    EXPECT_EQ(screen->dbtNome->text(), "Banco Central");

    screen->sbtAlterar->click();
    screen->banks.field("NMBANCO").setString("Outro");
    // Cancel restores the value last posted, not the one loaded from the packet.
    screen->sbtCancelar->click();
    EXPECT_EQ(screen->banks.field("NMBANCO").asString(), "Banco Central");
    // The reload action runs only from its own button, never as part of cancel.
    EXPECT_EQ(screen->reloads, 0);
    screen->sbtVerificar->click();
    EXPECT_EQ(screen->reloads, 1);
}

TEST_F(BaseScreen, ConfirmWhileTheBoundRecordSetBrowsesPostsNothingAndLetsTheScreenGoOn) {
    // A screen enables confirm for rows of another grid while the bound record set browses.
    screen->mnuConfirmar->setEnabled(true);
    // The override still runs after the base, because confirmsFinished goes to 1, while the bound
    // record set stays unchanged.
    screen->sbtConfirmar->click();
    EXPECT_TRUE(dialogs->messages().isEmpty());
    EXPECT_EQ(screen->confirmsFinished, 1);
    EXPECT_EQ(screen->banks.state(), RecordSetState::Browse);
    EXPECT_EQ(screen->banks.pendingChangeCount(), 0);
}

TEST_F(BaseScreen, DeleteAsksAndDeletesOnYesOnly) {
    // The scripted answer No leaves all three rows in place.
    dialogs->answerMessage(mrNo);
    screen->sbtExcluir->click();
    EXPECT_EQ(screen->banks.rowCount(), 3);
    // Row 1 is made current so the test can show that the current row is the one deleted.
    screen->banks.moveTo(1);
    dialogs->answerMessage(mrYes);
    screen->sbtExcluir->click();
    std::vector<std::string> left;
    for (int row = 0; row < screen->banks.rowCount(); ++row) {
        screen->banks.moveTo(row);
        left.push_back(screen->banks.field("NMBANCO").asString());
    }
    EXPECT_EQ(left, (std::vector<std::string>{"Banco do Brasil", "Itaú"}))
        << "the current row goes";
    // Each click asks once, whatever the answer.
    EXPECT_EQ(dialogs->messages(), (QStringList{"Confirma exclusão?", "Confirma exclusão?"}));
}

TEST_F(BaseScreen, ConfirmRunsTheExitCheckOfTheFocusedControlFirst) {
    screen->show();
    QApplication::setActiveWindow(screen.get());
    // Index 1 is the page with the name edit, which must be visible before it can take focus.
    screen->pgcPadrao->setCurrentIndex(1);
    screen->sbtAlterar->click();
    screen->name->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), screen->name);
    // The exit check rejects an empty name by throwing. The screen shows the exception text as a
    // message.
    onExit(screen->name, [this] {
        if (screen->banks.field("NMBANCO").asString().empty()) {
            throw std::runtime_error("Nome deve ser informado.");
        }
    });
    screen->name->clear();
    // clear() does not emit textEdited, so the signal is emitted here to store the empty name the
    // way typing would.
    emit screen->name->textEdited(QString());
    screen->sbtConfirmar->click();
    EXPECT_EQ(screen->banks.state(), RecordSetState::Edit) << "refused before the post";
    EXPECT_EQ(dialogs->messages(), QStringList{"Nome deve ser informado."});
    EXPECT_EQ(QApplication::focusWidget(), screen->name);
}

TEST_F(BaseScreen, ScreenKeysRunEnabledActionsUnlessTheScreenSwallowsThem) {
    screen->show();
    QApplication::setActiveWindow(screen.get());
    // F2 starts a change.
    press(Qt::Key_F2);
    EXPECT_EQ(screen->banks.state(), RecordSetState::Edit);
    press(Qt::Key_F2);  // change is not offered while editing
    // Esc cancels the change.
    press(Qt::Key_Escape);
    EXPECT_EQ(screen->banks.state(), RecordSetState::Browse);

    // With the grid focused, Ctrl+Delete is a delete request, unless FormKeyDown swallows it
    // first.
    screen->dbgPadrao->setFocus();
    screen->swallowControlDelete = true;
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(dialogs->messages().isEmpty()) << "swallowed before the grid saw it";
    screen->swallowControlDelete = false;
    dialogs->answerMessage(mrYes);
    // The swallow flag is now false, so the same key asks the question and deletes one of the
    // three rows.
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(dialogs->messages(), QStringList{"Confirma exclusão?"});
    EXPECT_EQ(screen->banks.rowCount(), 2);
}

TEST_F(BaseScreen, NameLabelShowsItsFieldWhileAttached) {
    EXPECT_EQ(screen->dbtNome->text(), "Banco do Brasil");
    // Detaching blanks the label. After reattaching it shows the current row, which moved while
    // the label was detached.
    screen->detachNameLabel();
    EXPECT_EQ(screen->dbtNome->text(), "");
    screen->banks.next();
    screen->attachNameLabel();
    EXPECT_EQ(screen->dbtNome->text(), "Caixa");
}

TEST_F(BaseScreen, ClosingWhileEditingIsRefused) {
    screen->show();
    screen->sbtAlterar->click();
    // Closing during an edit is refused with one message; after a cancel, the screen closes.
    EXPECT_FALSE(screen->close());
    EXPECT_EQ(dialogs->messages().size(), 1);
    screen->sbtCancelar->click();
    EXPECT_TRUE(screen->close());
}

// The screen as the host shows it: a child window of an MDI area. A click on a part of the child
// that takes no focus (a toolbar button, the menu bar) hands the focus to the child's frame
// for a moment, which must not count as leaving the focused control.
class BaseScreenInMdiArea : public BaseScreen {
protected:
    // The screen is shown maximized in an active area so that focus behaves as it does in the
    // host. Each test then starts in Edit, with focus on the name edit and its exit check
    // installed.
    void SetUp() override {
        BaseScreen::SetUp();
        area.resize(1000, 700);
        area.addSubWindow(screen.get())->showMaximized();
        area.show();
        area.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
        screen->pgcPadrao->setCurrentIndex(1);
        screen->sbtAlterar->click();
        screen->name->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), screen->name);
        onExit(screen->name, [this] {
            if (screen->banks.field("NMBANCO").asString().empty()) {
                throw std::runtime_error("Nome deve ser informado.");
            }
        });
    }
    // The screen goes before the area that holds it.
    void TearDown() override { screen.reset(); }

    static void clickButton(QToolButton* button) {
        // A real mouse click at the button's centre. Processing events afterwards lets the focus
        // moves and queued work finish before the checks.
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QApplication::processEvents();
    }
    // Opens "Manutenção" on the screen's menu bar and clicks the item, as a user does.
    void clickMenuItem(QAction* item) {
        QMenuBar* bar = screen->mnuMenu;
        QMenu* menu = screen->mnuManutencao;
        // Clicks the menu's title on the bar. The test then waits for the menu to show before
        // clicking the item inside it.
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        QApplication::processEvents();
    }
    // Opens the cell editor of the current row's name in the grid; the editor has the focus.
    QWidget* openNameCell() {
        screen->pgcPadrao->setCurrentIndex(0);
        DataGrid* grid = screen->dbgPadrao;
        grid->setFocus();
        // Column 1 is taken to be NMBANCO, the second field of the packet.
        const int nameColumn = 1;
        grid->setCurrentIndex(grid->model()->index(screen->banks.currentRow(), nameColumn));
        grid->edit(grid->currentIndex());
        QWidget* editor = QApplication::focusWidget();
        EXPECT_TRUE(grid->editingCell());
        EXPECT_TRUE(editor && grid->isAncestorOf(editor));
        // Selecting all makes the typed text replace the cell's value.
        qobject_cast<QLineEdit*>(editor)->selectAll();
        return editor;
    }
    // Clears the name edit, which its exit check refuses.
    void typeInvalidName() {
        screen->name->selectAll();
        // Delete goes through the edit like typing, so the binding stores the empty name. The
        // assertion checks that it did.
        QTest::keyClick(screen->name, Qt::Key_Delete);
        ASSERT_EQ(screen->banks.field("NMBANCO").asString(), "");
    }

    // The area is a member of the derived fixture, so it is destroyed before the screen owned by
    // the base fixture. The area's subwindow holds the screen, which is why TearDown releases the
    // screen first.
    QMdiArea area;
};

TEST_F(BaseScreenInMdiArea, CancelDiscardsAnInvalidValueWithoutTheExitCheck) {
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"button", [this] { clickButton(screen->sbtCancelar); }},
        {"menu", [this] { clickMenuItem(screen->mnuCancelar); }},
        {"Esc", [this] { QTest::keyClick(screen->name, Qt::Key_Escape); }},
    };
    for (const auto& [way, cancel] : ways) {
        SCOPED_TRACE(way);
        // The first way starts in Edit from SetUp. A way that left Browse needs a new change
        // before the next way is tried.
        if (screen->banks.state() == RecordSetState::Browse) clickButton(screen->sbtAlterar);
        ASSERT_EQ(QApplication::focusWidget(), screen->name);
        typeInvalidName();
        cancel();
        // Cancelling skips the exit check, so the empty name raises no message.
        EXPECT_EQ(dialogs->messages(), QStringList{});
        EXPECT_EQ(screen->banks.state(), RecordSetState::Browse);
        // The edit shows the value posted for the current row again, and it keeps the focus.
        EXPECT_EQ(screen->name->text(), "Banco do Brasil");
        EXPECT_EQ(QApplication::focusWidget(), screen->name);
    }
}

TEST_F(BaseScreenInMdiArea, ConfirmRunsTheExitCheckOnceAndKeepsTheEdit) {
    typeInvalidName();
    clickButton(screen->sbtConfirmar);
    // One message, even though the click briefly hands focus to the child's frame.
    EXPECT_EQ(dialogs->messages(), QStringList{"Nome deve ser informado."});
    EXPECT_EQ(screen->banks.state(), RecordSetState::Edit);
    EXPECT_EQ(QApplication::focusWidget(), screen->name);
}

TEST_F(BaseScreenInMdiArea, CancelDiscardsAnInvalidValueInAGridCell) {
    QWidget* editor = openNameCell();
    QTest::keyClicks(editor, QString(40, u'x'));  // wider than the field's 30 characters

    // The 40 typed characters are dropped together with the edit, without the field-width message.
    clickButton(screen->sbtCancelar);
    EXPECT_EQ(dialogs->messages(), QStringList{});
    EXPECT_EQ(screen->banks.state(), RecordSetState::Browse);
    EXPECT_EQ(screen->banks.field("NMBANCO").asString(), "Banco do Brasil");
    EXPECT_FALSE(screen->dbgPadrao->editingCell()) << "the typed text goes with the edit";
    EXPECT_EQ(screen->dbgPadrao->currentIndex().data().toString(), "Banco do Brasil");
}

TEST_F(BaseScreenInMdiArea, ConfirmWritesTheOpenCellEditorFirst) {
    QWidget* editor = openNameCell();
    QTest::keyClicks(editor, QString(40, u'x'));
    // The open cell editor is written before the post. The field refuses 40 characters, so the row
    // stays in Edit and the editor stays open.
    clickButton(screen->sbtConfirmar);
    EXPECT_EQ(dialogs->messages().size(), 1) << "the field's width, once";
    EXPECT_EQ(screen->banks.state(), RecordSetState::Edit);
    EXPECT_TRUE(screen->dbgPadrao->editingCell());

    static_cast<QLineEdit*>(editor)->setText(QStringLiteral("Banco Novo"));
    // Once the editor holds a valid value, the same click writes it and posts it with no further
    // message.
    clickButton(screen->sbtConfirmar);
    EXPECT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(screen->banks.state(), RecordSetState::Browse);
    EXPECT_EQ(screen->banks.field("NMBANCO").asString(), "Banco Novo");
}

}  // namespace
}  // namespace vnd::fw
