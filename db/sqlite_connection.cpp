#include "db/sqlite_connection.h"

#include <sqlite3.h>

#include <cerrno>
#include <string_view>

#include "db/sqlite_error.h"
#include "db/sqlite_statement.h"
#include "db/statement_cache.h"

namespace vnd::db {

namespace {

constexpr int kBusyTimeoutMs = 5000;

// Why the file could not be opened, for the operator; SQLite's own text ("unable to open
// database file") names neither the file nor the cause.
std::string openFailure(sqlite3* db, int rc) {
    switch (db != nullptr ? sqlite3_system_errno(db) : 0) {
    case ENOENT: return "a pasta do arquivo não existe";
    case EACCES:
    case EPERM: return "permissão negada para a conta que roda o programa";
    case EROFS: return "o sistema de arquivos é somente leitura";
    case EISDIR: return "o caminho é uma pasta";
    case ENOSPC: return "o disco está cheio";
    default: return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    }
}

class SqliteConnection final : public Connection {
public:
    explicit SqliteConnection(const std::string& path) {
        // A connection serves one caller at a time (the server leases it for one call), so
        // SQLite's per-call mutex on the handle is left out: it is a lock and an unlock around
        // every column read, a tenth of the time of a large load.
        const int rc = sqlite3_open_v2(
            path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
            nullptr);
        if (rc != SQLITE_OK) {
            const std::string reason = openFailure(db_, rc);
            sqlite3_close_v2(db_);
            throw DbError("Não foi possível abrir o banco " + path + ": " + reason + ".");
        }
        try {
            sqlite3_busy_timeout(db_, kBusyTimeoutMs);
            execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
        } catch (...) {
            sqlite3_close_v2(db_);
            throw;
        }
    }
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;
    // Statements still alive keep the handle open until they are finalized.
    ~SqliteConnection() override { sqlite3_close_v2(db_); }

    Engine engine() const override { return Engine::SQLite; }

    std::unique_ptr<Statement> prepare(std::string_view sql) override {
        return statements_.lend(sql, [this](std::string_view text) {
            return std::make_unique<SqliteStatement>(db_, text);
        });
    }

    void execute(std::string_view sql) override {
        char* error = nullptr;
        const std::string text(sql);
        if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            const int code = sqlite3_extended_errcode(db_);
            const std::string message = error != nullptr ? error : sqlite3_errmsg(db_);
            sqlite3_free(error);
            throwSqliteError(code, "execute: " + message);
        }
    }

    // IMMEDIATE takes the write lock at once, so a transaction that reads before it writes
    // waits for other writers instead of failing when it tries to upgrade its lock.
    void begin() override { execute("BEGIN IMMEDIATE"); }
    void commit() override { execute("COMMIT"); }
    void rollback() override { execute("ROLLBACK"); }

    // A file stays where it is.
    bool lost() override { return false; }

private:
    sqlite3* db_ = nullptr;
    StatementCache statements_{kStatementsPerConnection};
};

}  // namespace

std::unique_ptr<Connection> openSqlite(const std::string& path) {
    return std::make_unique<SqliteConnection>(path);
}

}  // namespace vnd::db
