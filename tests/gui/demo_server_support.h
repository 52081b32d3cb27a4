#pragma once
// The real vnd-server program over a temporary demo database (--demo), on an ephemeral
// loopback port, for tests that run the desktop host against it. Stopped when the object goes.

#include <QProcess>
#include <QString>

#include "tests/support/temp_directory.h"

namespace vnd::testing {

class DemoServer {
public:
    // Starts the server and waits until it answers; throws std::runtime_error when it does not.
    DemoServer();
    ~DemoServer();
    DemoServer(const DemoServer&) = delete;
    DemoServer& operator=(const DemoServer&) = delete;

    int port() const { return port_; }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
    QString tokenFile() const;
    QString databaseUrl() const;
    const std::filesystem::path& directory() const { return dir_.path(); }

private:
    TempDirectory dir_;
    QProcess process_;
    int port_ = 0;
};

}  // namespace vnd::testing
