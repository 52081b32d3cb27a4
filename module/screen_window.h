#pragma once
// How the module's non-modal screen appears: as a child window of the host's MDI area when the
// host gave one (HostMdiArea), else as a top-level window. Modal screens are shown by the
// framework (fw::showModal), which the screens use too.

class QWidget;

namespace vnd::module {

// Shows the screen brought forward and in its normal window state (a minimised or maximised
// screen is restored). A screen shown for the first time with an MDI area becomes a child
// window of it before it is ever shown; its frame closes with it, and closing the frame closes
// the screen (which runs its close handler and may refuse).
void showNonModal(QWidget& screen);

}  // namespace vnd::module
