#pragma once
// TNetConnection as the screens create it: a connection to one remote data module of the
// application server at the host's address of now (WebURL, WebPort and the host's token).

#include <memory>
#include <string>

#include "gateway/remote_connection.h"

class QWidget;

namespace vnd::fw {

// A connection to the module at the host's server address with its token, declaring the
// logged-in operator and this workstation with each call; not connected yet.
std::unique_ptr<RemoteConnection> hostConnection(const std::string& serverName);

// Connects under the wait animation (kind 0) of the screen that asks; throws what connecting
// throws (a Portuguese ConnectionError when the server does not answer).
std::unique_ptr<RemoteConnection> connectToServer(const std::string& serverName, QWidget* screen);

}  // namespace vnd::fw
