#pragma once
// Enter and exit handlers of controls and containers, run when the keyboard focus moves inside
// one screen (a top-level window or an MDI child): leaving a control first writes its pending
// value to its field, then runs its exit handlers, then those of the containers that the focus
// leaves (innermost first); entering runs the enter handlers of the containers and of the
// control that the focus enters (outermost first). When a commit or an exit handler fails, the
// failure is reported (event_boundary.h), no enter handler runs and the focus goes back to the
// control that was left, unless the handler moved it itself. Focus moving to another window (a
// dialog, another screen) runs nothing. A click on a part of the screen that takes no focus (a
// toolbar or search button, a panel) may give the focus to a container of the focused control
// (the frame of an MDI child, a scroll area): it goes straight back and nothing runs, so those
// buttons leave the focused control alone.

#include <functional>

class QWidget;

namespace vnd::fw {

using FocusHandler = std::function<void()>;

void onEnter(QWidget* control, FocusHandler handler);
void onExit(QWidget* control, FocusHandler handler);
// The one action that writes the control's pending value to its field; set by the binder.
void setCommitAction(QWidget* control, FocusHandler commit);

// Forgets the handlers of the widget and of everything inside it: a screen being destroyed,
// whose handlers must not run while its widgets go.
void dropFocusHandlers(QWidget* root);

// True while a container of the widget holds the focus on its way back to it after a click
// (see above): the widget losing the focus now is not being left.
bool focusTakenByContainerOf(const QWidget* widget);

// Runs, for the control that has the focus, what leaving it would run (commit, exit handlers)
// while the focus stays; errors propagate to the caller. Used before toolbar actions, whose
// buttons take no focus.
void leaveFocusedControl();

}  // namespace vnd::fw
