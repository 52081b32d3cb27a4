#pragma once
// The host's wait animation: the busy cursor for every remote call, and for the calls that
// take long (connecting, bulk operations and search lists) a small panel over the main window
// that says what the system is doing. Remote calls run on the user-interface thread, so the
// panel is painted at once when it is shown, before the call blocks the thread.

#include <QPointer>
#include <QWidget>

#include "framework/core/busy_cursor_wait.h"

class QLabel;

namespace vnd::host {

class WaitOverlay : public fw::WaitAnimation {
public:
    // The panel covers `fallbackWindow` when a show names no main window, or one that is not
    // shown yet.
    explicit WaitOverlay(QWidget* fallbackWindow);

    void show(QWidget* mainWindow, int kind) override;
    void hide() override;

    // The text of the panel for a kind; empty for the kinds that show the cursor only.
    static QString textOf(int kind);

private:
    fw::BusyCursorWait cursor_;
    QPointer<QWidget> fallbackWindow_;
    QPointer<QWidget> panel_;
    int depth_ = 0;
};

}  // namespace vnd::host
