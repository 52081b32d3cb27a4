#include "framework/core/server_connection.h"

#include "framework/core/host_values.h"
#include "framework/core/wait_animation.h"

namespace vnd::fw {

std::unique_ptr<RemoteConnection> connectToServer(const std::string& serverName, QWidget* screen) {
    auto connection = std::make_unique<RemoteConnection>(
        serverName, WebURL().toStdString(), WebPort(), hostValues().serverToken.toStdString(),
        hostValues().serverCaFile.toStdString());
    WaitScope wait(screen, 0);
    connection->connect();
    return connection;
}

}  // namespace vnd::fw
