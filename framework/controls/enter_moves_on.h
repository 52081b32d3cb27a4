#pragma once
// Enter moves on. In a single-line edit (masked or not), a combo box, a check box or a radio
// button of a screen, an Enter that the control leaves unused moves the focus to the
// next control as Tab does: back-office users go through a form with Enter, and leaving a
// control runs its exit check (leaving a filter loads its rows). Grids and their cell editors,
// memos and buttons keep their own meaning of Enter, and so does a control whose screen handles
// Enter itself (keepOwnEnter). Enter with Ctrl or Alt is left to the screen (Ctrl+Enter
// confirms).

class QWidget;

namespace vnd::fw {

// Makes Enter move on in every control inside the screen.
void enterMovesOn(QWidget* screen);
// Enter in this control keeps the meaning the control or its screen gives it.
void keepOwnEnter(QWidget* control);

}  // namespace vnd::fw
