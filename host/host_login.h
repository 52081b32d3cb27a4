#pragma once
// The host values of a session: the options, the server's access token read from its file,
// and the names of the operator and the branch read from the host's database.

#include <stdexcept>

#include "framework/core/host_values.h"
#include "host/host_options.h"

namespace vnd::host {

// A session that cannot start: unreadable token, unknown operator or branch, database down.
class LoginError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Codes are padded on the left with zeros to their width (operator 12, branch 4), so "1"
// logs in operator 000000000001. Throws LoginError with a text for the user.
fw::HostValues login(const HostOptions& options);

}  // namespace vnd::host
