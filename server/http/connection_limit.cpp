/*
 * Sizes the connection total from the process's descriptor limit and enforces it with
 * ConnectionLimit. ConnectionLimit counts admitted members and queues idle ones in a list, oldest
 * first, under one mutex. Each member stores its own flags and list position, so idle, busy and
 * leave take constant time. A member already counted out is ignored.
 */
#include "server/http/connection_limit.h"

#include <sys/resource.h>

#include <stdexcept>
#include <string>

namespace vnd::server {

std::size_t reservedDescriptors(int threads) { return 32 + 2 * std::size_t(threads); }

std::size_t descriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        // A limit that cannot be read, or is unlimited, is taken as 2^20. With a soft limit of
        // 1024 and 8 threads the reserve is 48, leaving 976 connections.
        return std::size_t(1) << 20;
    }
    return std::size_t(limit.rlim_cur);
}

std::size_t defaultMaxConnections(int threads) {
    const std::size_t limit = descriptorLimit();
    const std::size_t reserve = reservedDescriptors(threads);
    return limit > reserve ? limit - reserve : 0;
}

std::size_t checkedMaxConnections(std::size_t requested, int threads) {
    const std::size_t allowed = defaultMaxConnections(threads);
    // A limit that leaves no room fails even when the default, 0, was requested.
    if (allowed == 0 || requested > allowed) {
        throw std::invalid_argument(
            "--max-connections: o limite de descritores do processo (RLIMIT_NOFILE = " +
            std::to_string(descriptorLimit()) + ") menos a reserva de " +
            std::to_string(reservedDescriptors(threads)) +
            " (banco de dados, log, cópia de segurança) admite no máximo " +
            std::to_string(allowed) + " conexões; aumente LimitNOFILE ou reduza a opção.");
    }
    return requested != 0 ? requested : allowed;
}

bool ConnectionLimit::admit(Member& member) {
    Member* evicted = nullptr;
    {
        const std::lock_guard lock(mutex_);
        if (open_ >= max_) {
            if (idle_.empty()) return false;
            evicted = idle_.front();
            forget(*evicted);
        }
        ++open_;
        member.counted_ = true;
    }
    // The evicted member is already counted out, so its later leave does nothing; evict runs after
    // the lock is released.
    if (evicted != nullptr) evicted->evict();
    return true;
}

void ConnectionLimit::idle(Member& member) {
    const std::lock_guard lock(mutex_);
    if (!member.counted_ || member.idle_) return;
    member.place_ = idle_.insert(idle_.end(), &member);
    member.idle_ = true;
}

void ConnectionLimit::busy(Member& member) {
    const std::lock_guard lock(mutex_);
    if (!member.idle_) return;
    idle_.erase(member.place_);
    member.idle_ = false;
}

void ConnectionLimit::leave(Member& member) {
    const std::lock_guard lock(mutex_);
    if (member.counted_) forget(member);
}

void ConnectionLimit::forget(Member& member) {
    if (member.idle_) idle_.erase(member.place_);
    member.idle_ = false;
    member.counted_ = false;
    --open_;
}

}  // namespace vnd::server
