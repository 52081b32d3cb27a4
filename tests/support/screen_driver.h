#pragma once
// Short verbs for driving a real screen in a test, through the events a user would cause:
// focus changes run exit and enter handlers, keys are typed, buttons are clicked, dialogs are
// answered by the script. Controls are named by object name. A control that cannot be found,
// or an action the screen does not let happen (the focus not arriving where it was sent),
// ends the test with an exception that names it.

#include <QString>
#include <QWidget>
#include <functional>
#include <stdexcept>

#include "framework/core/scripted_dialogs.h"
#include "gateway/record_set.h"

namespace vnd::testing {

class ScreenDriver {
public:
    // Shows the screen and makes its window active, so that focus changes reach the handlers.
    ScreenDriver(QWidget& screen, fw::ScriptedDialogs& dialogs);

    QWidget& screen() const { return screen_; }
    QWidget& control(const QString& name) const;
    template <class Widget>
    Widget& control(const QString& name) const {
        auto* widget = qobject_cast<Widget*>(&control(name));
        if (!widget) throw std::logic_error("controle de outro tipo: " + name.toStdString());
        return *widget;
    }

    // Makes the tab page current, and every tab page that holds it, outermost first; a page
    // that does not come into view (a handler refused the change) ends the test.
    void goToTab(const QString& page);
    // Moves the focus to the control (running the exit handlers of the control left).
    void focus(const QString& name);
    // Focuses the control and replaces its text by typing `text`; empty text clears it.
    void type(const QString& name, const QString& text);
    // Moves the focus from the focused control to the next one in the tab chain.
    void leave();
    // Types a key (Enter, Escape...) where the focus is, as the keyboard delivers it.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A mouse click on a button (or any widget); a check box or radio button is clicked on its
    // indicator, so that it toggles however wide it is.
    void click(const QString& name);
    // Grids, named by object name, their columns by field. The cell of the column on the grid's
    // current row becomes current as a click on it would make it (the column left runs its
    // exit handler; a refusal keeps it current and ends nothing here: expect it).
    void goToCell(const QString& grid, const QString& field);
    // Goes to the cell and types `text` key by key where the keyboard sends each key: the
    // grid (whose key handler sees it, and whose first accepted key opens the cell editor with
    // its text selected) or the open editor. Empty text opens the editor and clears it.
    void typeInCell(const QString& grid, const QString& field, const QString& text);
    // Goes to the cell, opens its editor and pastes `text` into it from the clipboard.
    void pasteInCell(const QString& grid, const QString& field, const QString& text);
    // Goes to the cell, opens its editor and chooses `text` in its drop-down list.
    void chooseInCell(const QString& grid, const QString& field, const QString& text);
    // Leaves the current column for the next one with Tab, as the user does.
    void leaveColumn(const QString& grid);
    // Clicks the button of the open cell editor of the current column.
    void clickCellButton(const QString& grid);
    // The field of the grid's current column.
    QString currentField(const QString& grid) const;

    // Scripts the next search list to pick the row whose `field` holds `value`, then clicks
    // the search button.
    void pick(const QString& button, const QString& field, const QString& value);
    // Scripts the answer of the next question.
    void answer(fw::ModalResult result);

    // The next message shown since the last expectation has this text.
    void expectMessage(const QString& text);
    // No message was shown since the last expectation.
    void expectNoMessage();
    void expectFocus(const QString& name) const;
    // The text a line edit shows.
    void expectText(const QString& name, const QString& text) const;
    static void expectState(const RecordSet& set, RecordSetState state);

    // Runs `action` with the next modal window as soon as it is shown, then closes it; for
    // screens opened with exec, which returns only when the window closes.
    static void onNextModal(std::function<void(QWidget& window)> action);

private:
    QWidget& screen_;
    fw::ScriptedDialogs& dialogs_;
    qsizetype messagesSeen_ = 0;
};

}  // namespace vnd::testing
