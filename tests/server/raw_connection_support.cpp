#include "raw_connection_support.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <utility>

namespace vnd::server::testing {

RawConnection::RawConnection(const char* from, int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    // Binding before connect makes the server see `from` as the client's address. The port stays
    // 0, so the kernel picks it.
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &local.sin_addr);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(std::uint16_t(port));
    ::inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    // Short-circuiting binds only an open socket and connects only a bound one.
    connected_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
                 ::connect(fd_, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0;
}

RawConnection::~RawConnection() {
    if (fd_ >= 0) ::close(fd_);
}

RawConnection::RawConnection(RawConnection&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), connected_(other.connected_) {}

bool RawConnection::send(std::string_view data) const {
    // `MSG_NOSIGNAL` makes a closed peer give an error instead of a SIGPIPE that would end the
    // test process. The result is true only when the whole buffer went out in one call.
    return ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL) == ssize_t(data.size());
}

std::string RawConnection::receive(std::chrono::milliseconds wait, bool& closed) const {
    std::string out;
    closed = false;
    const auto until = std::chrono::steady_clock::now() + wait;
    for (auto now = std::chrono::steady_clock::now(); now < until;
         now = std::chrono::steady_clock::now()) {
        pollfd ready{fd_, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now);
        // `duration_cast` truncates, so +1 keeps a sub-millisecond remainder from becoming a zero
        // timeout. A timeout or error just loops back to the deadline check.
        if (::poll(&ready, 1, int(left.count()) + 1) <= 0) continue;
        char buffer[4096];
        const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
        // 0 from `recv` is an orderly close; an error is reported as closed as well.
        if (got <= 0) {
            closed = true;
            break;
        }
        out.append(buffer, std::size_t(got));
    }
    return out;
}

}  // namespace vnd::server::testing
