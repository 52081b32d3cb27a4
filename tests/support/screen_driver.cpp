/*
 * Drives a Qt screen the way a user would, for tests: it finds controls by object name, moves
 * focus, types, clicks, works grid cells through their editors, and checks messages, focus, texts
 * and record-set states. Each action sends real key or mouse events through QTest and then
 * processes pending events, so the screen's reactions have run before the next step or check.
 * Dialogs go through the ScriptedDialogs given at construction, and messagesSeen_ marks how many
 * of its messages have already been checked. Misuse of the driver throws logic_error, while a
 * screen that does not react as expected throws runtime_error.
 */
#include "tests/support/screen_driver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include "framework/controls/data_grid.h"
#include "framework/lookup/tab_page.h"

namespace vnd::testing {
namespace {

// A null widget gets a placeholder, so a focus report can say that nothing has focus.
std::string describe(const QWidget* widget) {
    return widget
               ? widget->objectName().toStdString() + " (" + widget->metaObject()->className() + ")"
               : std::string("nenhum controle");
}

// States are compared as names so a mismatch prints readable text. "?" covers any value outside
// the four cases.
const char* stateName(RecordSetState state) {
    switch (state) {
        case RecordSetState::Inactive:
            return "inativo";
        case RecordSetState::Browse:
            return "navegação";
        case RecordSetState::Edit:
            return "edição";
        case RecordSetState::Insert:
            return "inclusão";
    }
    return "?";
}

// A control counts only if it has Tab focus policy, is enabled and is visible within its window,
// which is what Tab would stop at.
bool takesFocus(const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() &&
           widget->isVisibleTo(widget->window());
}

// Where a user clicks a control. A check box or radio button reacts only to a click on its
// indicator or caption, which sit at its left however wide its layout stretches it; any other
// widget is clicked in the middle.
QPoint clickPoint(const QWidget& target) {
    QStyle::SubElement indicator;
    if (qobject_cast<const QCheckBox*>(&target)) {
        indicator = QStyle::SE_CheckBoxIndicator;
    } else if (qobject_cast<const QRadioButton*>(&target)) {
        indicator = QStyle::SE_RadioButtonIndicator;
    } else {
        return target.rect().center();
    }
    // initFrom copies the widget's geometry, state and direction, so the style places the
    // indicator where it is actually drawn.
    QStyleOptionButton option;
    option.initFrom(&target);
    return target.style()->subElementRect(indicator, &option, &target).center();
}

}  // namespace

ScreenDriver::ScreenDriver(QWidget& screen, fw::ScriptedDialogs& dialogs)
    : screen_(screen), dialogs_(dialogs), messagesSeen_(dialogs.messages().size()) {
    // Key events and focus only reach the active window, so the constructor waits for activation
    // and throws if it never comes.
    QWidget* window = screen_.window();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) {
        throw std::runtime_error("a janela da tela não ficou ativa");
    }
}

QWidget& ScreenDriver::control(const QString& name) const {
    // findChild searches all descendants, not just direct children. A name that is not found is a
    // mistake in the test, hence logic_error.
    auto* widget = screen_.findChild<QWidget*>(name);
    if (!widget) throw std::logic_error("controle não encontrado: " + name.toStdString());
    return *widget;
}

void ScreenDriver::goToTab(const QString& page) {
    QWidget& tab = control(page);
    fw::makePageCurrent(&tab);
    QApplication::processEvents();
    if (!tab.isVisible()) throw std::runtime_error("a aba não ficou à vista: " + describe(&tab));
}

void ScreenDriver::focus(const QString& name) {
    QWidget& target = control(name);
    // The focus is checked afterwards because the widget can refuse focus or the screen can move
    // it elsewhere.
    target.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    if (QApplication::focusWidget() != &target) {
        throw std::runtime_error("o foco não chegou a " + describe(&target) + "; está em " +
                                 describe(QApplication::focusWidget()));
    }
}

void ScreenDriver::type(const QString& name, const QString& text) {
    focus(name);
    QWidget& target = control(name);
    if (auto* edit = qobject_cast<QLineEdit*>(&target)) {
        // Everything is selected first so the typed text replaces the old content. For empty text,
        // Delete clears that selection.
        edit->selectAll();
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(&target)) {
        memo->selectAll();
    } else {
        throw std::logic_error("não se digita em " + describe(&target));
    }
    if (text.isEmpty()) {
        QTest::keyClick(&target, Qt::Key_Delete);
    } else {
        QTest::keyClicks(&target, text);
    }
    QApplication::processEvents();
}

void ScreenDriver::leave() {
    QWidget* from = QApplication::focusWidget();
    if (!from) throw std::logic_error("nenhum controle tem o foco");
    // This walks the focus chain to the next control Tab would stop at. Coming back round to the
    // starting control means there is nowhere to go.
    QWidget* next = from->nextInFocusChain();
    while (next != from && !takesFocus(next)) next = next->nextInFocusChain();
    if (next == from) throw std::logic_error("nenhum controle para onde sair de " + describe(from));
    next->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

void ScreenDriver::press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    if (!target) throw std::logic_error("nenhum controle tem o foco");
    QTest::keyClick(target, key, modifiers);
    QApplication::processEvents();
}

void ScreenDriver::click(const QString& name) {
    QWidget& target = control(name);
    // A click on a disabled control would do nothing without any sign, so it is refused here
    // instead.
    if (!target.isEnabled()) throw std::runtime_error(describe(&target) + " está desabilitado");
    QTest::mouseClick(&target, Qt::LeftButton, Qt::NoModifier, clickPoint(target));
    QApplication::processEvents();
}

namespace {

// The editor that the grid has open on its current cell; ends the test when there is none.
QWidget& openCellEditor(fw::DataGrid& grid) {
    // The editor is whatever widget takes focus after edit. If the grid itself keeps focus, or
    // editingCell is false, no editor opened.
    grid.edit(grid.currentIndex());
    QApplication::processEvents();
    QWidget* editor = QApplication::focusWidget();
    if (!grid.editingCell() || !editor || editor == &grid) {
        throw std::runtime_error("a célula de " + grid.currentField().toStdString() + " em " +
                                 describe(&grid) + " não abriu para edição");
    }
    return *editor;
}

}  // namespace

void ScreenDriver::goToCell(const QString& grid, const QString& field) {
    auto& view = control<fw::DataGrid>(grid);
    // The grid is focused only when focus is neither on it nor inside it, for example in an open
    // cell editor.
    if (QApplication::focusWidget() != &view && !view.isAncestorOf(QApplication::focusWidget()))
        focus(grid);
    const int column = view.recordSetModel().columnOf(field);
    if (column < 0) throw std::logic_error("coluna não encontrada: " + field.toStdString());
    // With no current index, row() is -1, and max turns that into 0, the first row.
    const int row = std::max(view.currentIndex().row(), 0);
    const QModelIndex cell = view.recordSetModel().index(row, column);
    // A cell scrolled out of sight has a valid rectangle outside the viewport: a click there
    // reaches no cell.
    view.scrollTo(cell);
    QApplication::processEvents();
    // The cell is clicked as a user would click it, so the grid's own handling of the move runs.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier,
                      view.visualRect(cell).center());
    QApplication::processEvents();
}

void ScreenDriver::typeInCell(const QString& grid, const QString& field, const QString& text) {
    goToCell(grid, field);
    auto& view = control<fw::DataGrid>(grid);
    // If the grid did not move to the field, nothing is typed and no failure is raised; the caller
    // can check currentField.
    if (view.currentField() != field) return;
    if (text.isEmpty()) {
        auto* edit = qobject_cast<QLineEdit*>(&openCellEditor(view));
        if (!edit) throw std::logic_error("a célula de " + field.toStdString() + " não é texto");
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
    }
    // Characters are sent one at a time to whatever has focus at that moment. The first key may
    // open the editor, and later keys go to it or to wherever focus has moved.
    for (const QChar c : text) {
        QWidget* target = QApplication::focusWidget();
        if (!target) throw std::logic_error("nenhum controle tem o foco");
        QTest::keyClicks(target, QString(c));
        QApplication::processEvents();
    }
    QApplication::processEvents();
}

void ScreenDriver::pasteInCell(const QString& grid, const QString& field, const QString& text) {
    goToCell(grid, field);
    QWidget& editor = openCellEditor(control<fw::DataGrid>(grid));
    // Ctrl+V in the open editor puts the whole text in at once, instead of key by key as
    // typeInCell does.
    QApplication::clipboard()->setText(text);
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
}

void ScreenDriver::chooseInCell(const QString& grid, const QString& field, const QString& text) {
    goToCell(grid, field);
    QWidget& editor = openCellEditor(control<fw::DataGrid>(grid));
    auto* combo = qobject_cast<QComboBox*>(&editor);
    if (!combo) throw std::logic_error("a célula de " + field.toStdString() + " não tem lista");
    // findText by default matches the whole text exactly and case-sensitively.
    const int index = combo->findText(text);
    if (index < 0)
        throw std::runtime_error("a lista de " + field.toStdString() + " não tem " +
                                 text.toStdString());
    combo->setCurrentIndex(index);
    QApplication::processEvents();
}

void ScreenDriver::leaveColumn(const QString& grid) {
    auto& view = control<fw::DataGrid>(grid);
    QWidget* target = QApplication::focusWidget();
    if (target != &view && !view.isAncestorOf(target))
        throw std::logic_error("o foco não está em " + describe(&view));
    // Tab goes to the focused widget, which is the grid or its open editor.
    QTest::keyClick(target, Qt::Key_Tab);
    QApplication::processEvents();
}

void ScreenDriver::clickCellButton(const QString& grid) {
    auto& view = control<fw::DataGrid>(grid);
    QWidget& editor = openCellEditor(view);
    QWidget* holder = editor.parentWidget();
    // Only the first QToolButton under the editor's parent is clicked.
    QToolButton* button = holder ? holder->findChild<QToolButton*>() : nullptr;
    if (!button)
        throw std::runtime_error("a célula de " + view.currentField().toStdString() +
                                 " não tem botão");
    button->click();
    QApplication::processEvents();
}

QString ScreenDriver::currentField(const QString& grid) const {
    return control<fw::DataGrid>(grid).currentField();
}

void ScreenDriver::pick(const QString& button, const QString& field, const QString& value) {
    // The choice is scripted before the click because the lookup dialog opens and is answered
    // during click.
    dialogs_.pickRow(field, value);
    click(button);
}

void ScreenDriver::answer(fw::ModalResult result) { dialogs_.answerMessage(result); }

void ScreenDriver::expectMessage(const QString& text) {
    const QStringList messages = dialogs_.messages();
    // Messages are checked in the order they were shown, and each expected message consumes one.
    if (messagesSeen_ >= messages.size()) {
        ADD_FAILURE() << "nenhuma mensagem mostrada; esperada: " << text.toStdString();
        return;
    }
    EXPECT_EQ(messages[messagesSeen_].toStdString(), text.toStdString());
    ++messagesSeen_;
}

void ScreenDriver::expectNoMessage() {
    const QStringList messages = dialogs_.messages();
    // Each unexpected message is reported once and marked as seen, so later checks start after it.
    for (; messagesSeen_ < messages.size(); ++messagesSeen_) {
        ADD_FAILURE() << "mensagem inesperada: " << messages[messagesSeen_].toStdString();
    }
}

void ScreenDriver::expectFocus(const QString& name) const {
    EXPECT_EQ(describe(QApplication::focusWidget()), describe(&control(name)));
}

void ScreenDriver::expectText(const QString& name, const QString& text) const {
    EXPECT_EQ(control<QLineEdit>(name).text().toStdString(), text.toStdString())
        << "em " << name.toStdString();
}

void ScreenDriver::expectState(const RecordSet& set, RecordSetState state) {
    EXPECT_STREQ(stateName(set.state()), stateName(state)) << "estado de " << set.name();
}

void ScreenDriver::onNextModal(std::function<void(QWidget& window)> action) {
    // The timer has qApp as parent. With a zero interval it fires on every pass of an event loop,
    // including the nested loop a modal window runs, so it must be started before the action that
    // opens the modal.
    auto* poll = new QTimer(qApp);
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [poll, action = std::move(action)] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || !window->isVisible()) return;
        // Stopping the timer and calling deleteLater make the action run for one modal only.
        poll->stop();
        poll->deleteLater();
        // An exception is turned into a test failure here rather than let out of a Qt slot, where
        // it would not reach the test.
        try {
            action(*window);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "na janela modal " << describe(window) << ": " << e.what();
        }
        // The window is closed even when the action failed, so the blocked call that opened it can
        // return.
        window->close();
    });
    poll->start();
}

}  // namespace vnd::testing
