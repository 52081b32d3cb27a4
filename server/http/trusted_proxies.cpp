#include "server/http/trusted_proxies.h"

#include <arpa/inet.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>

namespace vnd::server {

namespace {

// An IPv4 address fills the first 4 bytes and leaves the other 12 zero; v6 means all 16 bytes are
// the address.
struct Address {
    bool v6 = false;
    std::array<std::uint8_t, 16> bytes{};
};

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// An IPv4 or IPv6 address; an IPv4 address mapped into IPv6 (::ffff:a.b.c.d, as a dual-stack
// socket reports IPv4 peers) is taken as the IPv4 address.
std::optional<Address> parseAddress(std::string_view text) {
    // inet_pton needs a NUL-terminated string, which a string_view need not be.
    const std::string copy(text);
    Address address;
    if (inet_pton(AF_INET, copy.c_str(), address.bytes.data()) == 1) return address;
    if (inet_pton(AF_INET6, copy.c_str(), address.bytes.data()) != 1) return std::nullopt;
    static constexpr std::array<std::uint8_t, 12> kMapped{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    if (std::equal(kMapped.begin(), kMapped.end(), address.bytes.begin())) {
        std::copy(address.bytes.begin() + 12, address.bytes.end(), address.bytes.begin());
        std::fill(address.bytes.begin() + 4, address.bytes.end(), 0);
        return address;
    }
    address.v6 = true;
    return address;
}

bool prefixMatches(const std::array<std::uint8_t, 16>& a, const std::array<std::uint8_t, 16>& b,
                   int bits) {
    std::size_t byte = 0;
    for (; bits >= 8; bits -= 8, ++byte) {
        if (a[byte] != b[byte]) return false;
    }
    if (bits == 0) return true;
    // The int shift can go past 8 bits; the cast keeps only the low byte. For 4 leftover bits,
    // 0xff<<4 = 0xff0 becomes 0xf0.
    const auto mask = std::uint8_t(0xff << (8 - bits));
    return (a[byte] & mask) == (b[byte] & mask);
}

}  // namespace

TrustedProxies TrustedProxies::parse(std::string_view list) {
    TrustedProxies proxies;
    // Each pass takes one entry. An empty entry, as from a trailing comma or an empty list, fails
    // parseAddress and throws.
    while (true) {
        const auto comma = list.find(',');
        const std::string_view entry = trimmed(list.substr(0, comma));
        const auto slash = entry.find('/');
        const std::optional<Address> address = parseAddress(entry.substr(0, slash));
        Range range;
        bool valid = address.has_value();
        if (valid) {
            range.v6 = address->v6;
            range.bytes = address->bytes;
            // Without a slash the prefix is the full length, so a bare address matches only
            // itself.
            const int bits = range.v6 ? 128 : 32;
            range.prefix = bits;
            if (slash != std::string_view::npos) {
                const std::string_view digits = entry.substr(slash + 1);
                const auto [end, error] =
                    std::from_chars(digits.data(), digits.data() + digits.size(), range.prefix);
                valid = !digits.empty() && error == std::errc() &&
                        end == digits.data() + digits.size() && range.prefix >= 0 &&
                        range.prefix <= bits;
            }
        }
        if (!valid) {
            throw std::invalid_argument("--trusted-proxy: \"" + std::string(entry) +
                                        "\" não é um endereço IP nem uma faixa CIDR "
                                        "(ex.: 10.0.0.5, 10.0.0.0/24, fd00::/8).");
        }
        proxies.ranges_.push_back(range);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return proxies;
}

bool TrustedProxies::contains(std::string_view address) const {
    const std::optional<Address> parsed = parseAddress(address);
    if (!parsed) return false;
    for (const Range& range : ranges_) {
        // The families must agree. Mapped addresses are already IPv4 here, so only true IPv6 peers
        // are tested against IPv6 ranges.
        if (range.v6 == parsed->v6 && prefixMatches(range.bytes, parsed->bytes, range.prefix)) {
            return true;
        }
    }
    return false;
}

std::string callerAddress(std::string_view peer, std::string_view forwardedFor,
                          const TrustedProxies& proxies) {
    // With no header, or a peer outside every range, the header is ignored.
    if (forwardedFor.empty() || !proxies.contains(peer)) return std::string(peer);
    const auto comma = forwardedFor.rfind(',');
    const std::string_view last =
        trimmed(comma == std::string_view::npos ? forwardedFor : forwardedFor.substr(comma + 1));
    // A proxy that wrote something other than an address leaves the call under its own.
    if (!parseAddress(last)) return std::string(peer);
    // The address is returned as the proxy wrote it, not in its normalized byte form.
    return std::string(last);
}

}  // namespace vnd::server
