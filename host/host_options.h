#pragma once
// What vnd-host is started with: the command line, over the values of an optional config
// file (QSettings ini with the same keys, plus the cipher key, which never goes on a command
// line). Without --config, ~/.config/vnd-desktop/vnd-host.conf or else
// /etc/vnd-desktop/vnd-host.conf is read when it exists.

#include <QByteArray>
#include <QString>
#include <variant>

namespace vnd::host {

struct HostOptions {
    QString serverHost;  // "https://HOST" when the server is reached over TLS
    int serverPort = 0;
    QString caFile;  // authorities trusted for https; empty: the system's
    QString tokenFile;
    QString databaseUrl;
    QString operatorCode;
    QString branchCode;
    bool restrictBranch = false;
    QByteArray cipherKey;
    QString modulePath;   // empty: in the build tree or the installed library folder
    QString reportDir;    // empty: "relatorios" in the user's data folder
    QString snapshotDir;  // set: write pictures of the main screen and exit
};

// Reads the options. On --help, or when an option is missing or malformed, the text for the
// user has been printed and the exit status is returned instead.
std::variant<HostOptions, int> readHostOptions(int argc, const char* const* argv);

}  // namespace vnd::host
