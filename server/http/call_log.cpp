#include "server/http/call_log.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace vnd::server {

namespace {

// Writes the time and the text as one line, so that lines of concurrent calls do not
// interleave. Names and notes come from the request: control characters in them are replaced,
// so a caller cannot forge lines.
void writeLine(std::string text) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::string line = std::string(stamp) + ' ' + std::move(text);
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

void logCall(std::string_view client, std::string_view module, std::string_view method,
             std::chrono::steady_clock::duration duration, std::string_view outcome) {
    char ms[32];
    std::snprintf(ms, sizeof ms, "%.1f ms",
                  std::chrono::duration<double, std::milli>(duration).count());
    writeLine(std::string(client) + ' ' + std::string(module) + ' ' + std::string(method) + ' ' + ms + ' ' +
              std::string(outcome));
}

void logCallNote(std::string_view module, std::string_view method, std::string_view note) {
    writeLine(std::string(module) + ' ' + std::string(method) + ' ' + std::string(note));
}

}  // namespace vnd::server
