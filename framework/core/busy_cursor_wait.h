#pragma once
// The plain wait animation: the application's busy cursor while any show is open. Nested
// shows need as many hides; a hide without a show does nothing.

#include "framework/core/wait_animation.h"

namespace vnd::fw {

class BusyCursorWait : public WaitAnimation {
public:
    void show(QWidget* mainWindow, int kind) override;
    void hide() override;

private:
    int depth_ = 0;
};

}  // namespace vnd::fw
