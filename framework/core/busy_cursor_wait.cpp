/*
 * Shows the application's wait cursor while at least one show is unmatched by a hide.
 */
#include "framework/core/busy_cursor_wait.h"

#include <QCursor>
#include <QGuiApplication>

namespace vnd::fw {

void BusyCursorWait::show(QWidget*, int) {
    // Only the first of nested shows sets the cursor; depth 0 to 1.
    if (depth_++ == 0) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void BusyCursorWait::hide() {
    if (depth_ == 0) return;
    // Only the hide that brings the depth back to 0 restores the cursor.
    if (--depth_ == 0) QGuiApplication::restoreOverrideCursor();
}

}  // namespace vnd::fw
