#pragma once
// Database connections shared by the worker threads: a call borrows one for its duration.
// Connections are opened on first need, so a call refused before it runs never opens one.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "db/database.h"

namespace vnd::server {

class ConnectionPool {
public:
    explicit ConnectionPool(std::string url) : url_(std::move(url)) {}

    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<db::Connection> connection)
            : pool_(&pool), connection_(std::move(connection)) {}
        Lease(Lease&& other) noexcept = default;
        Lease& operator=(Lease&&) = delete;
        ~Lease();
        db::Connection& operator*() const { return *connection_; }
        // After a database failure the connection may be broken: close it, don't reuse it.
        void discard() { connection_.reset(); }

    private:
        ConnectionPool* pool_;
        std::unique_ptr<db::Connection> connection_;
    };

    Lease acquire();  // throws db::DbError when a new connection cannot be opened

private:
    std::string url_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<db::Connection>> idle_;
};

}  // namespace vnd::server
