// Which peers are trusted proxies (addresses and CIDR ranges, IPv4, IPv6 and IPv4 mapped into
// IPv6), and which address names the client of a call.

#include "server/http/trusted_proxies.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vnd::server {
namespace {

TEST(TrustedProxiesTest, RangesContainExactlyTheirAddresses) {
    const TrustedProxies proxies =
        TrustedProxies::parse("10.0.0.5, 192.168.8.0/21,fd00::/8 ,2001:db8::1");
    const struct {
        const char* address;
        bool trusted;
    } cases[] = {
        {"10.0.0.5", true},          {"10.0.0.6", false},
        {"192.168.8.0", true},       {"192.168.15.255", true},
        {"192.168.16.0", false},     {"192.168.7.255", false},
        {"::ffff:10.0.0.5", true},   {"fd12:3456::1", true},
        {"fe00::1", false},          {"2001:db8::1", true},
        {"2001:db8::2", false},      {"::ffff:192.168.9.1", true},
        {"10.0.0.5 ", false},        {"", false},
    };
    for (const auto& [address, trusted] : cases) {
        EXPECT_EQ(proxies.contains(address), trusted) << address;
    }
    EXPECT_TRUE(TrustedProxies::parse("0.0.0.0/0").contains("203.0.113.9"));
    EXPECT_FALSE(TrustedProxies::parse("0.0.0.0/0").contains("2001:db8::9"));
    EXPECT_FALSE(TrustedProxies().contains("127.0.0.1"));
}

TEST(TrustedProxiesTest, AnEntryThatIsNoAddressNorRangeIsNamed) {
    // The lists cover an empty list, a trailing empty entry, a host name, prefixes past 32 or 128
    // bits, an empty, non-numeric or negative prefix, and an octet over 255.
    for (const char* list : {"", "10.0.0.1,", "proxy.example", "10.0.0.0/33", "fd00::/129",
                             "10.0.0.0/", "10.0.0.0/8x", "10.0.0.0/-1", "10.0.0.256"}) {
        try {
            TrustedProxies::parse(list);
            // ADD_FAILURE instead of FAIL keeps the loop going, so every accepted list is
            // reported.
            ADD_FAILURE() << "accepted: " << list;
        } catch (const std::invalid_argument& error) {
            EXPECT_TRUE(std::string_view(error.what()).starts_with("--trusted-proxy: ")) << list;
        }
    }
}

// Only a trusted peer's list is believed, and then only its last entry after trimming. When that
// entry is missing or is not an address, the peer itself is the client.
TEST(TrustedProxiesTest, TheClientIsTheLastHopOnlyBehindATrustedProxy) {
    const TrustedProxies proxies = TrustedProxies::parse("10.0.0.5");
    const struct {
        const char* peer;
        const char* forwardedFor;
        const char* client;
    } cases[] = {
        {"10.0.0.5", "10.1.1.1", "10.1.1.1"},
        {"10.0.0.5", "203.0.113.7, 10.1.1.1", "10.1.1.1"},  // the first hop is the client's word
        {"10.0.0.5", " 10.1.1.1 ,  2001:db8::7 ", "2001:db8::7"},
        {"10.0.0.5", "", "10.0.0.5"},
        {"10.0.0.5", "unknown", "10.0.0.5"},                // not an address: the proxy itself
        {"10.0.0.5", "10.1.1.1, <script>", "10.0.0.5"},
        {"10.0.0.9", "10.1.1.1", "10.0.0.9"},               // forged by a peer not trusted
        {"::ffff:10.0.0.5", "10.1.1.1", "10.1.1.1"},
    };
    for (const auto& [peer, forwardedFor, client] : cases) {
        EXPECT_EQ(callerAddress(peer, forwardedFor, proxies), client) << peer << " " << forwardedFor;
    }
}

}  // namespace
}  // namespace vnd::server
