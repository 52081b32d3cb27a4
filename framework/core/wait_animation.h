#pragma once
// The wait animation shown while a remote call runs. Kinds: 0 connecting, 1 loading and
// saving, 6 search lists and bulk operations. The current animation is process-wide and
// replaceable (the host shows its own, tests record the kinds).

#include <memory>

class QWidget;

namespace vnd::fw {

class WaitAnimation {
public:
    virtual ~WaitAnimation() = default;
    virtual void show(QWidget* mainWindow, int kind) = 0;
    virtual void hide() = 0;
};

// Installs the animation and returns the previous one; the default (also installed by a
// null) is BusyCursorWait.
std::shared_ptr<WaitAnimation> setWaitAnimation(std::shared_ptr<WaitAnimation> animation);

void ActiveShowAvi(QWidget* mainWindow, int kind);
void DeactiveShowAvi();

// Shows the animation for its lifetime, so that it is hidden on every way out.
class WaitScope {
public:
    WaitScope(QWidget* mainWindow, int kind) { ActiveShowAvi(mainWindow, kind); }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;
    ~WaitScope() { DeactiveShowAvi(); }
};

}  // namespace vnd::fw
