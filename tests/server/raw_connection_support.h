#pragma once
// A raw loopback TCP connection from a chosen address of 127.0.0.0/8, so that tests can play
// misbehaving clients, many client addresses, or a proxy, each counted as its own address.

#include <chrono>
#include <string>
#include <string_view>

namespace vnd::server::testing {

class RawConnection {
public:
    RawConnection(const char* from, int port);
    ~RawConnection();
    RawConnection(RawConnection&& other) noexcept;
    RawConnection& operator=(RawConnection&&) = delete;

    bool connected() const { return connected_; }
    bool send(std::string_view data) const;
    // What arrives until the server closes the connection or `wait` passes; `closed` tells which.
    std::string receive(std::chrono::milliseconds wait, bool& closed) const;

private:
    int fd_;
    bool connected_ = false;
};

}  // namespace vnd::server::testing
