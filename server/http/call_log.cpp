#include "server/http/call_log.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace vnd::server {

void logCall(std::string_view module, std::string_view method,
             std::chrono::steady_clock::duration duration, std::string_view outcome) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    char ms[32];
    std::snprintf(ms, sizeof ms, "%.1f ms",
                  std::chrono::duration<double, std::milli>(duration).count());
    // One write per line, so lines of concurrent calls do not interleave. Names come from the
    // request path: control characters in them are replaced, so a caller cannot forge lines.
    std::string line = std::string(stamp) + ' ' + std::string(module) + ' ' + std::string(method) +
                       ' ' + ms + ' ' + std::string(outcome);
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace vnd::server
