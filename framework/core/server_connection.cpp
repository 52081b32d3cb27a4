/*
 * Builds remote connections from the host values. hostConnection creates an unconnected
 * RemoteConnection with the server URL, port, token and CA file, and declares the operator,
 * workstation and branch. connectToServer then connects it while a wait scope is alive.
 */
#include "framework/core/server_connection.h"

#include "framework/core/host_values.h"
#include "framework/core/wait_animation.h"

namespace vnd::fw {

std::unique_ptr<RemoteConnection> hostConnection(const std::string& serverName) {
    const HostValues& host = hostValues();
    auto connection = std::make_unique<RemoteConnection>(
        serverName, WebURL().toStdString(), WebPort(), host.serverToken.toStdString(),
        host.serverCaFile.toStdString());
    connection->declareCaller(host.operatorCode.toStdString(), host.workstation.toStdString(),
                              host.branchCode.toStdString());
    return connection;
}

std::unique_ptr<RemoteConnection> connectToServer(const std::string& serverName, QWidget* screen) {
    auto connection = hostConnection(serverName);
    // The wait scope spans only the connect call. It is destroyed at return, or during unwinding
    // when connect throws, and the half-made connection is freed along with it.
    WaitScope wait(screen, 0);
    connection->connect();
    return connection;
}

}  // namespace vnd::fw
