#pragma once
// How a screen of the module is shown modally in the host: with the normal cursor, whatever
// hourglass the call that opens it had put up. The module's creators and the screens' own
// dialogs (the change history of a row) both open their modal screens through it.

class QDialog;

namespace vnd::fw {

// Shows the screen modally and returns when it is closed. The override cursors in force (the
// hourglass of the call that opens it) are lifted while the user works in it and put back, in
// their order, when it closes.
void showModal(QDialog& screen);

}  // namespace vnd::fw
