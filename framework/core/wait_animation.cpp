/*
 * Keeps one process-wide wait animation, a busy cursor by default, and forwards ActiveShowAvi and
 * DeactiveShowAvi to it. setWaitAnimation installs another one and returns the previous one so
 * that the caller can restore it.
 */
#include "framework/core/wait_animation.h"

#include "framework/core/busy_cursor_wait.h"

namespace vnd::fw {

namespace {

std::shared_ptr<WaitAnimation>& current() {
    // The function-local static is created on first use.
    static std::shared_ptr<WaitAnimation> animation = std::make_shared<BusyCursorWait>();
    return animation;
}

}  // namespace

std::shared_ptr<WaitAnimation> setWaitAnimation(std::shared_ptr<WaitAnimation> animation) {
    // Passing null restores the busy cursor, so current() is never null.
    if (!animation) animation = std::make_shared<BusyCursorWait>();
    std::swap(current(), animation);
    // After the swap, the argument holds the animation that was replaced.
    return animation;
}

void ActiveShowAvi(QWidget* mainWindow, int kind) { current()->show(mainWindow, kind); }

void DeactiveShowAvi() { current()->hide(); }

}  // namespace vnd::fw
