// Enter in the controls of a screen: it moves on as Tab does in the controls that take one
// value, and keeps its own meaning in grids, memos, buttons and controls whose screen handles it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <initializer_list>
#include <memory>
#include <stdexcept>

#include "framework/controls/data_grid.h"
#include "framework/controls/edit_mask_support.h"
#include "framework/controls/enter_moves_on.h"
#include "framework/controls/focus_handlers.h"
#include "framework/core/scripted_dialogs.h"
#include "offscreen_application.h"

namespace vnd::fw {
namespace {

using test_support::Application;

// Each control under test is followed by an edit that Enter would move to.
class EnterKey : public ::testing::Test {
protected:
    // Checks what Enter does on a screen that enterMovesOn prepares in SetUp, with ScriptedDialogs
    // recording any message shown. add() puts each control into a vertical layout followed by a
    // line edit named after_ plus the control's name, so a move to the next control shows up as
    // that name. show() must run before focusAfter, since focus needs an active window; focusAfter
    // then focuses a control, clicks a key in whatever widget holds the focus and returns the
    // focused widget's object name.
    void SetUp() override {
        setDialogs(dialogs);
        layout = new QVBoxLayout(&screen);
        enterMovesOn(&screen);
    }

    template <class Control>
    Control* add(const char* name) {
        auto* control = new Control(&screen);
        control->setObjectName(QString::fromLatin1(name));
        // StrongFocus gives every kind of control, tool buttons included, the same policy, so
        // focus can reach each of them by Tab and by click.
        control->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(control);
        auto* next = new QLineEdit(&screen);
        next->setObjectName(QStringLiteral("after_") + QString::fromLatin1(name));
        layout->addWidget(next);
        return control;
    }
    void show() {
        screen.show();
        QApplication::setActiveWindow(&screen);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    // Where the focus is after Enter (or another key) in the control.
    QString focusAfter(QWidget* control, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                       Qt::Key key = Qt::Key_Return) {
        control->setFocus();
        QApplication::processEvents();
        // Focus may land on a child, such as a combo's or grid's inner widget; if it lands nowhere
        // in the control, a marker text that matches no expected name is returned instead of
        // sending the key elsewhere.
        if (QApplication::focusWidget() != control &&
            !control->isAncestorOf(QApplication::focusWidget()))
            return QStringLiteral("foco não chegou");
        // The key goes to the focused widget, which may be a child of the control.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QApplication::processEvents();
        // An empty name means no widget has the focus.
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    Application application;
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    QWidget screen;
    QVBoxLayout* layout = nullptr;
};

TEST_F(EnterKey, MovesOnFromControlsThatTakeOneValue) {
    QLineEdit* edit = add<QLineEdit>("edit");
    QLineEdit* masked = add<QLineEdit>("masked");
    setEditMask(masked, QStringLiteral("99:99;0; "));
    QLineEdit* readOnly = add<QLineEdit>("readOnly");
    readOnly->setReadOnly(true);
    auto* combo = add<QComboBox>("combo");
    combo->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    QCheckBox* box = add<QCheckBox>("box");
    QRadioButton* radio = add<QRadioButton>("radio");
    show();
    for (QWidget* control :
         std::initializer_list<QWidget*>{edit, masked, readOnly, combo, box, radio}) {
        // Return and the keypad's Enter both move on, including from a read-only edit and a masked
        // one.
        EXPECT_EQ(focusAfter(control), "after_" + control->objectName());
        EXPECT_EQ(focusAfter(control, Qt::KeypadModifier, Qt::Key_Enter),
                  "after_" + control->objectName())
            << "the keypad's Enter too";
    }
    // Enter moves on without toggling the check box or changing the combo's choice.
    EXPECT_FALSE(box->isChecked()) << "Enter moves on, it does not click";
    EXPECT_EQ(combo->currentIndex(), 0);
}

TEST_F(EnterKey, RunsTheExitCheckOfTheControlLeftAsTabDoes) {
    QLineEdit* edit = add<QLineEdit>("edit");
    show();
    onExit(edit, [edit] {
        if (edit->text().isEmpty()) throw std::runtime_error("Código deve ser informado.");
    });
    // The empty code fails the exit check, so the focus stays on edit and the thrown text is shown
    // as a message.
    EXPECT_EQ(focusAfter(edit), "edit");
    EXPECT_EQ(dialogs->messages(), QStringList{"Código deve ser informado."});
    edit->setText(QStringLiteral("1"));
    EXPECT_EQ(focusAfter(edit), "after_edit");
}

TEST_F(EnterKey, KeepsItsOwnMeaningInGridsMemosButtonsAndControlsThatHandleIt) {
    auto* memo = add<QPlainTextEdit>("memo");
    auto* grid = add<DataGrid>("grid");
    auto* button = add<QToolButton>("button");
    int clicks = 0;
    QObject::connect(button, &QToolButton::clicked, [&clicks] { ++clicks; });
    QLineEdit* own = add<QLineEdit>("own");
    keepOwnEnter(own);
    QLineEdit* edit = add<QLineEdit>("edit");
    show();

    // In these controls Enter leaves the focus where it was; the memo takes it as a new line and
    // the tool button is not clicked either.
    EXPECT_EQ(focusAfter(memo), "memo");
    EXPECT_EQ(memo->toPlainText(), "\n") << "Enter breaks the line of a memo";
    EXPECT_EQ(focusAfter(grid), "grid");
    EXPECT_EQ(focusAfter(button), "button");
    EXPECT_EQ(focusAfter(own), "own");
    // With Ctrl, Enter does not move on even from a plain edit.
    EXPECT_EQ(focusAfter(edit, Qt::ControlModifier), "edit") << "Ctrl+Enter is the screen's";
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace vnd::fw
