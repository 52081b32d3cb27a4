#pragma once
// One line per call on standard error: time, client address, module, method, duration and
// outcome; and lines about a call that are not its outcome.

#include <chrono>
#include <string_view>

namespace vnd::server {

// `client`: the caller's address, as callerAddress() (trusted_proxies.h) names it.
void logCall(std::string_view client, std::string_view module, std::string_view method,
             std::chrono::steady_clock::duration duration, std::string_view outcome);
// Time, module, method and the note.
void logCallNote(std::string_view module, std::string_view method, std::string_view note);

}  // namespace vnd::server
