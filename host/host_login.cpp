/*
 * Builds the session's host values from the parsed options. The codes are trimmed and brought to
 * fixed widths, and the token is read from its file. The report folder defaults to "relatorios"
 * under the application data location, and the operator and branch names are looked up in the
 * host's database by those codes. Token, lookup and database failures reach the caller as
 * LoginError, so one catch gives the user one message.
 */
#include "host/host_login.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QSysInfo>

#include "framework/core/consiste_text.h"
#include "framework/core/lookup_error.h"
#include "framework/core/lookup_query.h"

namespace vnd::host {
namespace {

// The widths the codes take before they are looked up, since each lookup compares the stored code
// with the code exactly as bound.
constexpr int operatorWidth = 12;
constexpr int branchWidth = 4;

QString readToken(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw LoginError("Não foi possível ler o token de acesso em \"" + path.toStdString() +
                         "\": " + file.errorString().toStdString());
    }
    // Surrounding whitespace, such as the trailing newline an editor leaves, is not part of the
    // token; a file holding only whitespace counts as empty.
    QString token = QString::fromUtf8(file.readAll()).trimmed();
    if (token.isEmpty()) {
        throw LoginError("O arquivo do token de acesso \"" + path.toStdString() + "\" está vazio.");
    }
    return token;
}

// The name of a code in a lookup table; throws when the code is not there.
QString nameOf(const QString& databaseUrl, const QString& sql, const QString& code,
               const std::string& notFound) {
    fw::TADOIBQuery query(sql, databaseUrl);
    query.setParam(QStringLiteral("CODE"), code);
    query.Open();
    // An empty result means the code is not in the table, which is reported with the caller's own
    // text.
    if (query.IsEmpty()) throw LoginError(notFound);
    return query.FieldText(QStringLiteral("NAME"));
}

}  // namespace

fw::HostValues login(const HostOptions& options) {
    fw::HostValues values;
    values.operatorCode = fw::Ajusta(options.operatorCode.trimmed(), operatorWidth);
    values.workstation = QSysInfo::machineHostName();
    values.branchCode = fw::Ajusta(options.branchCode.trimmed(), branchWidth);
    values.branchLocked = options.restrictBranch;
    values.serverHost = options.serverHost;
    values.serverPort = options.serverPort;
    values.serverCaFile = options.caFile;
    // Read before the lookups, so a bad token file stops login without touching the database.
    values.serverToken = readToken(options.tokenFile);
    values.databaseUrl = options.databaseUrl;
    values.cipherKey = options.cipherKey;
    values.reportDirectory =
        options.reportDir.isEmpty()
            ? QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                  .filePath(QStringLiteral("relatorios"))
            : options.reportDir;
    try {
        values.operatorName = nameOf(
            values.databaseUrl,
            QStringLiteral("SELECT NMOPERADOR AS NAME FROM OPERADOR WHERE CDOPERADOR = :CODE"),
            values.operatorCode,
            "Operador " + values.operatorCode.toStdString() + " não cadastrado.");
        values.branchName = nameOf(
            values.databaseUrl,
            QStringLiteral("SELECT NMFILIAL AS NAME FROM FILIAL WHERE CDFILIAL = :CODE"),
            values.branchCode, "Filial " + values.branchCode.toStdString() + " não cadastrada.");
    } catch (const fw::LookupError& error) {
        throw LoginError(error.what());
    }
    return values;
}

}  // namespace vnd::host
