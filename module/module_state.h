#pragma once
// The module-level state, read and written on the user-interface thread only.

#include <QPointer>

namespace vnd::pargeral {
class TfrmParGeral;
}

namespace vnd::module {

// The one instance of the main screen, null when there is none: its creation guard, and the
// way satellite screens reach the main screen's connection. Its closed signal clears it; being
// a QPointer it also clears itself when the host destroys the screen without closing it.
extern QPointer<pargeral::TfrmParGeral> frmParGeral;

}  // namespace vnd::module
