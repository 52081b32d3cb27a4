#pragma once
// The total of open client connections, kept below the process's descriptor limit so that
// accepting, the database connections, the log and a backup never run out of descriptors.
// When the total is reached, the connection idle longest is closed to admit the new one; a
// connection in the middle of a call (from the first byte of its request to the last of its
// answer) is never closed for this.

#include <cstddef>
#include <list>
#include <mutex>

namespace vnd::server {

// Descriptors kept out of the connections' share: the listening socket, standard streams, the
// call log, a backup's files, and two per worker thread for its database connection (a pooled
// connection may be replaced while the old one is closing).
std::size_t reservedDescriptors(int threads);
// The default of --max-connections: the soft RLIMIT_NOFILE less the reserve; 0 when the limit
// leaves no room at all.
std::size_t defaultMaxConnections(int threads);
// The soft RLIMIT_NOFILE of the process.
std::size_t descriptorLimit();
// The --max-connections to serve with: `requested`, or the default when it is 0. Throws
// std::invalid_argument (Portuguese, naming the option) when it does not fit below the
// descriptor limit with the reserve.
std::size_t checkedMaxConnections(std::size_t requested, int threads);

class ConnectionLimit {
public:
    // A connection as the limit sees it; the I/O thread closes it when it is evicted.
    class Member {
    public:
        virtual ~Member() = default;
        // Closes the connection; called on the I/O thread, only while it is idle.
        virtual void evict() = 0;

    private:
        friend class ConnectionLimit;
        bool counted_ = false;
        bool idle_ = false;
        std::list<Member*>::iterator place_;
    };

    explicit ConnectionLimit(std::size_t maxConnections) : max_(maxConnections) {}

    // Counts a new connection in (busy). When the total is reached, the connection idle
    // longest is evicted first; false, and nothing counted, when every connection is busy.
    bool admit(Member& member);
    // The connection waits for its next request: it may be evicted, the longest waiting first.
    void idle(Member& member);
    // The connection's next request has started.
    void busy(Member& member);
    // The connection is gone (evicted ones are counted out already).
    void leave(Member& member);

private:
    void forget(Member& member);

    const std::size_t max_;
    std::mutex mutex_;
    std::size_t open_ = 0;
    std::list<Member*> idle_;  // longest idle first
};

}  // namespace vnd::server
