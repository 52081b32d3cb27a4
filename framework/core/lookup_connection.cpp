/*
 * Opens read-only connections to the host's database and shares them, one per URL, among all
 * lookup queries.
 */
#include "framework/core/lookup_connection.h"

#include <QtGlobal>
#include <map>
#include <string>

#include "framework/core/lookup_error.h"

namespace vnd::fw {

namespace {

// Lookups only read: the connection refuses writes, whatever SQL a screen runs.
void makeReadOnly(db::Connection& connection) {
    if (connection.engine() == db::Engine::SQLite) {
        connection.execute("PRAGMA query_only = ON");
    } else {
        connection.execute("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY");
    }
}

}  // namespace

std::shared_ptr<db::Connection> lookupConnection(const QString& databaseUrl) {
    if (databaseUrl.isEmpty()) {
        throw LookupError("O banco de dados do sistema não está configurado.");
    }
    // The map holds weak pointers, so it never keeps a connection alive by itself. Once every
    // holder is gone, lock() fails and the next call opens a fresh connection. The URL's entry
    // stays in the map after that.
    static std::map<QString, std::weak_ptr<db::Connection>> open;
    std::weak_ptr<db::Connection>& slot = open[databaseUrl];
    if (auto shared = slot.lock()) return shared;
    try {
        std::shared_ptr<db::Connection> connection = db::open(databaseUrl.toStdString());
        // Made read-only before it is cached or returned, so a connection whose read-only
        // statement fails is neither cached nor handed out.
        makeReadOnly(*connection);
        slot = connection;
        return connection;
    } catch (const db::DbError& error) {
        // The database's own text goes to the log only; the user gets a fixed message.
        qWarning("lookup connection: %s", error.what());
        throw LookupError("Não foi possível conectar ao banco de dados do sistema.");
    }
}

}  // namespace vnd::fw
