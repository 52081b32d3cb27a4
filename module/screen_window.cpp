#include "module/screen_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "framework/core/host_values.h"

namespace vnd::module {
namespace {

constexpr Qt::WindowStates minimisedOrMaximised = Qt::WindowMinimized | Qt::WindowMaximized;

void restore(QWidget& window) {
    window.setWindowState(window.windowState() & ~minimisedOrMaximised);
}

// A new child window of the area that holds the screen, sized to the screen as far as the area
// has room, at the area's top left corner.
QMdiSubWindow* frameInArea(QMdiArea& area, QWidget& screen) {
    QMdiSubWindow* frame = area.addSubWindow(&screen);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    // A screen that closes itself is released by its close handler; its frame goes with it.
    // Queued, so that the frame is not closed while it is itself destroying the screen.
    QObject::connect(&screen, &QObject::destroyed, frame, &QWidget::close, Qt::QueuedConnection);
    frame->resize(frame->sizeHint().boundedTo(area.viewport()->size()));
    frame->move(0, 0);
    return frame;
}

}  // namespace

void showNonModal(QWidget& screen) {
    auto* frame = qobject_cast<QMdiSubWindow*>(screen.parentWidget());
    if (!frame && screen.isWindow()) {
        if (QMdiArea* area = fw::HostMdiArea()) frame = frameInArea(*area, screen);
    }
    if (!frame) {
        restore(screen);
        screen.show();
        screen.raise();
        screen.activateWindow();
        return;
    }
    screen.show();
    restore(*frame);
    frame->show();
    frame->mdiArea()->setActiveSubWindow(frame);
}

}  // namespace vnd::module
