#pragma once
// The address vnd-server listens on, as the operator writes it: "HOST:PORT", "[IPV6]:PORT"
// (the brackets keep the port apart from the address) or ":PORT" for loopback.

#include <optional>
#include <string>

namespace vnd::server {

struct ListenAddress {
    std::string host;  // without brackets
    int port = 0;      // 0: any free port
};

// Nothing for a malformed address (no port, a port beyond 65535, an IPv6 address without
// brackets).
std::optional<ListenAddress> parseListenAddress(const std::string& text);

// Whether only this machine can reach the host: 127.0.0.0/8, ::1 or "localhost".
bool isLoopback(const std::string& host);

}  // namespace vnd::server
