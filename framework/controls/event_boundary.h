#pragma once
// The boundary between Qt's event loop and the screens' handlers. Every slot, event filter and
// callback that runs screen code goes through runGuarded, so that no exception reaches Qt:
// Abort cancels silently, any other error is shown in an error dialog.

#include <concepts>
#include <functional>
#include <utility>

namespace vnd::fw {

// Runs the action; true when it finished, false when it failed (already reported).
bool runGuarded(const std::function<void()>& action);

// The action wrapped for a signal connection. The action may take the signal's arguments or
// fewer, as with any slot: the wrapper only accepts what the action accepts.
template <class Action>
auto guarded(Action action) {
    return [action = std::move(action)]<class... Args>(
        Args && ... args) requires std::invocable<const Action&, Args...> {
        runGuarded([&] { action(std::forward<Args>(args)...); });
    };
}

}  // namespace vnd::fw
