#include "server/http/connection_pool.h"

namespace vnd::server {

ConnectionPool::Lease::~Lease() {
    if (!connection_) return;
    std::lock_guard lock(pool_->mutex_);
    pool_->idle_.push_back(std::move(connection_));
}

ConnectionPool::Lease ConnectionPool::acquire() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(connection));
        }
    }
    return Lease(*this, db::open(url_));
}

}  // namespace vnd::server
