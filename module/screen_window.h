#pragma once
// How the module's screens appear: the non-modal one as a child window of the host's MDI area
// when the host gave one (HostMdiArea), else as a top-level window; the modal ones with the
// normal cursor.

class QDialog;
class QWidget;

namespace vnd::module {

// Shows the screen brought forward and in its normal window state (a minimised or maximised
// screen is restored). A screen shown for the first time with an MDI area becomes a child
// window of it before it is ever shown; its frame closes with it, and closing the frame closes
// the screen (which runs its close handler and may refuse).
void showNonModal(QWidget& screen);

// Shows the screen modally and returns when it is closed. The override cursors in force (the
// hourglass of the call that opens it) are lifted while the user works in it and put back, in
// their order, when it closes.
void showModal(QDialog& screen);

}  // namespace vnd::module
