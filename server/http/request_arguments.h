#pragma once
// Reads the body of a remote call, {"args": [...]}, and checks every argument against the
// method's signature before anything runs: count, kind, and the shape of packets.

#include <simdjson.h>

#include <stdexcept>
#include <string_view>
#include <vector>

#include "server/methods/call_arguments.h"

namespace vnd::server {

// A body the server cannot accept (HTTP 400). The text is Portuguese, for the user.
class BadRequest : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::vector<Argument> parseArguments(simdjson::dom::parser& parser, std::string_view body,
                                     const std::vector<ArgKind>& signature);

}  // namespace vnd::server
