#pragma once
// The boundary between Qt's event loop and the screens' handlers. Every slot, event filter and
// callback that runs screen code goes through runGuarded, so that no exception reaches Qt:
// Abort cancels silently, any other error is shown in an error dialog.

#include <functional>
#include <utility>

namespace vnd::fw {

// Runs the action; true when it finished, false when it failed (already reported).
bool runGuarded(const std::function<void()>& action);

// The action wrapped for a signal connection; the signal's arguments are passed on.
template <class Action>
auto guarded(Action action) {
    return [action = std::move(action)](auto&&... args) {
        runGuarded([&] { action(std::forward<decltype(args)>(args)...); });
    };
}

}  // namespace vnd::fw
