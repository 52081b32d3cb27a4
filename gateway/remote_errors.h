#pragma once
// Errors of remote calls, each with a Portuguese text for the user.
//   ConnectionError: the call did not complete (no connection, refused by the transport:
//                    token, unknown method, malformed request, size limit, unreadable answer).
//   ServerError:     the server ran the method and refused it; the text is the server's.

#include <stdexcept>

namespace vnd {

class ConnectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ServerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace vnd
