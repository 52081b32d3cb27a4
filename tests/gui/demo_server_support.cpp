/*
 * Starts the server program as a child process over a temporary folder, with a SQLite database and
 * token file inside that folder, on loopback port 0 so the system picks a free port. The
 * constructor reads standard output until the server names that port. The destructor stops the
 * process.
 */
#include "demo_server_support.h"

#include <QRegularExpression>
#include <stdexcept>

namespace vnd::testing {

DemoServer::DemoServer() {
    const QString dir = QString::fromStdString(dir_.path().string());
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(
        QStringLiteral(VND_SERVER_PROGRAM),
        {QStringLiteral("--db"), databaseUrl(), QStringLiteral("--data-dir"), dir,
         QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--demo")});
    const QRegularExpression listening(QStringLiteral("escutando em 127\\.0\\.0\\.1:(\\d+)"));
    QString output;
    // Output is gathered across reads, so a line split over two reads still matches. Thirty
    // seconds without new output, or the process closing, ends the loop.
    while (process_.waitForReadyRead(30000)) {
        output += QString::fromUtf8(process_.readAllStandardOutput());
        const QRegularExpressionMatch match = listening.match(output);
        if (match.hasMatch()) {
            port_ = match.captured(1).toInt();
            return;
        }
    }
    throw std::runtime_error("vnd-server não iniciou: " + output.toStdString());
}

DemoServer::~DemoServer() {
    process_.terminate();
    // A polite stop is tried first; if it takes more than ten seconds, the process is killed.
    if (!process_.waitForFinished(10000)) process_.kill();
    process_.waitForFinished();
}

QString DemoServer::tokenFile() const {
    return QString::fromStdString((dir_.path() / "server.token").string());
}

QString DemoServer::databaseUrl() const {
    return QStringLiteral("sqlite:") + QString::fromStdString((dir_.path() / "vnd.db").string());
}

}  // namespace vnd::testing
