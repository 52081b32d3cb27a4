/*
 * Maps SQLite's extended result codes to the same exception kinds that the PostgreSQL session
 * derives from SQLSTATE, so callers catch one set of errors for both engines.
 */
#include "db/sqlite_error.h"

#include <sqlite3.h>

#include "db/database.h"

namespace vnd::db {

void throwSqliteError(int extendedCode, const std::string& message) {
    using Kind = ConstraintViolation::Kind;
    switch (extendedCode) {
        // A primary-key clash counts as a unique violation.
        case SQLITE_CONSTRAINT_PRIMARYKEY:
        case SQLITE_CONSTRAINT_UNIQUE:
            throw ConstraintViolation(Kind::Unique, message);
        case SQLITE_CONSTRAINT_FOREIGNKEY:
            throw ConstraintViolation(Kind::ForeignKey, message);
        case SQLITE_CONSTRAINT_NOTNULL:
            throw ConstraintViolation(Kind::NotNull, message);
        case SQLITE_CONSTRAINT_CHECK:
            throw ConstraintViolation(Kind::Check, message);
        // Only when preparing again did not help (SQLite retries on its own).
        case SQLITE_SCHEMA:
            throw SchemaChanged(message);
        default:
            throw DbError(message);
    }
}

}  // namespace vnd::db
