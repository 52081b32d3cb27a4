#pragma once
// The load balancers and reverse proxies whose connections carry the calls of many clients:
// they are exempt from the per-address connection limit, and the client of a call through one
// of them is the address that proxy put last in X-Forwarded-For.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vnd::server {

class TrustedProxies {
public:
    TrustedProxies() = default;
    // "ADDR[,ADDR...]", each an IPv4 or IPv6 address or a CIDR range (10.0.0.0/8, fd00::/8).
    // Throws std::invalid_argument (Portuguese) naming the entry that is not one.
    static TrustedProxies parse(std::string_view list);

    // True when the address (text, as a socket reports it) lies in one of the ranges.
    bool contains(std::string_view address) const;
    bool empty() const { return ranges_.empty(); }

private:
    struct Range {
        bool v6 = false;
        std::array<std::uint8_t, 16> bytes{};
        int prefix = 0;  // leading bits that must match
    };
    std::vector<Range> ranges_;
};

// The client address a call is logged under. A connection from a trusted proxy names the
// client in the last element of its last X-Forwarded-For header (`forwardedFor`, empty when
// absent): the hop that proxy added itself; earlier elements came from the client and prove
// nothing. A connection from any other peer is its own client, whatever it sends.
std::string callerAddress(std::string_view peer, std::string_view forwardedFor,
                          const TrustedProxies& proxies);

}  // namespace vnd::server
