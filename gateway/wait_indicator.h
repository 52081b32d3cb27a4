#pragma once
// The wait animation shown while a remote call runs, as the gateway sees it. The framework
// implements it with its own animation; tests record the kinds. Kinds: 0 connecting,
// 1 loading and saving record sets, 6 search lists and bulk operations.

namespace vnd {

class WaitIndicator {
public:
    virtual ~WaitIndicator() = default;
    virtual void show(int kind) = 0;
    virtual void hide() = 0;
};

// Shows the indicator for its lifetime, so that it is hidden on every way out.
class WaitGuard {
public:
    WaitGuard(WaitIndicator& indicator, int kind) : indicator_(indicator) { indicator_.show(kind); }
    WaitGuard(const WaitGuard&) = delete;
    WaitGuard& operator=(const WaitGuard&) = delete;
    ~WaitGuard() { indicator_.hide(); }

private:
    WaitIndicator& indicator_;
};

}  // namespace vnd
