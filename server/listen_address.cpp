/*
 * Splits a listen address written by the operator at its last colon into a host and a port. It
 * strips IPv6 brackets and turns an empty host into 127.0.0.1. isLoopback answers whether a host
 * is reachable only from this machine, by name or by parsing it as IPv4 or IPv6.
 */
#include "server/listen_address.h"

#include <arpa/inet.h>

#include <cstring>
#include <exception>

namespace vnd::server {

std::optional<ListenAddress> parseListenAddress(const std::string& text) {
    // The last colon is used so that "[::1]:8600" splits just before the port.
    const auto colon = text.rfind(':');
    if (colon == std::string::npos) return std::nullopt;
    ListenAddress address;
    address.host = colon == 0 ? "127.0.0.1" : text.substr(0, colon);
    if (address.host.size() >= 2 && address.host.front() == '[' && address.host.back() == ']') {
        address.host = address.host.substr(1, address.host.size() - 2);
    } else if (address.host.find_first_of(":[]") != std::string::npos) {
        return std::nullopt;
    }
    // "[]:80" leaves an empty host.
    if (address.host.empty()) return std::nullopt;
    const std::string port = text.substr(colon + 1);
    // At most five digits keeps stoi from overflowing; 99999 still passes here and is refused by
    // the range check.
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    address.port = std::stoi(port);
    if (address.port > 65535) return std::nullopt;
    return address;
}

bool isLoopback(const std::string& host) {
    if (host == "localhost") return true;
    in_addr v4{};
    // Any address whose first octet is 127 counts as loopback.
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, host.c_str(), &v6) == 1 &&
           std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0;
}

}  // namespace vnd::server
