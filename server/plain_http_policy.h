#pragma once
// Calls carry the access token: beyond loopback they travel in clear only when the operator
// says so with --plain-http (a balancer on a private network that ends TLS in front of the
// server), never by accident.

#include <string>

#include "server/listen_address.h"

namespace vnd::server {

// Throws std::runtime_error, saying how to give a certificate, for an address beyond loopback
// without TLS and without --plain-http. Writes a warning to standard error when --plain-http
// lets one through.
void checkPlainHttp(const ListenAddress& address, bool tls, bool plainHttp);

}  // namespace vnd::server
