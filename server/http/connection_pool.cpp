#include "server/http/connection_pool.h"

namespace vnd::server {

ConnectionPool::Lease::~Lease() {
    if (!connection_) return;
    std::lock_guard lock(pool_->mutex_);
    pool_->idle_.push_back(std::move(connection_));
}

ConnectionPool::Lease ConnectionPool::acquire() {
    // A connection the database server closed while it waited here (a restart, an
    // administrator ending it) goes, with its statements; the call gets a live one.
    while (true) {
        std::unique_ptr<db::Connection> connection;
        {
            std::lock_guard lock(mutex_);
            if (idle_.empty()) break;
            connection = std::move(idle_.back());
            idle_.pop_back();
        }
        if (!connection->lost()) return Lease(*this, std::move(connection));
    }
    return Lease(*this, db::open(url_));
}

}  // namespace vnd::server
