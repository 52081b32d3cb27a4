#include <string>

#include "db/database.h"
#include "db/postgres_connection.h"
#include "db/sqlite_connection.h"

namespace vnd::db {

std::unique_ptr<Connection> open(std::string_view url) {
    constexpr std::string_view sqlitePrefix = "sqlite:";
    if (url.starts_with(sqlitePrefix)) {
        const std::string path(url.substr(sqlitePrefix.size()));
        if (path.empty()) throw DbError("open: the SQLite URL names no file");
        return openSqlite(path);
    }
    if (url.starts_with("postgresql://") || url.starts_with("postgres://")) {
        return openPostgres(std::string(url));
    }
    // The URL itself is not repeated: it may carry a password.
    throw DbError("open: unknown database URL; use sqlite:PATH or postgresql://...");
}

}  // namespace vnd::db
