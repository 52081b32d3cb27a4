/*
 * Wraps one SQLite prepared statement behind the Statement interface. The constructor numbers
 * :NAME parameters as ?n and refuses texts with no statement or with more than one. bind and
 * clearBindings end any run in progress, step records the change count and resets at the end of
 * each run, and columns are read as typed views.
 */
#include "db/sqlite_statement.h"

#include <type_traits>

#include "db/sqlite_error.h"

namespace vnd::db {

namespace {

bool onlyBlanks(const char* text) {
    for (; *text != '\0'; ++text) {
        // Semicolons count as blanks, so a trailing ";" after the single statement is accepted.
        if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r' && *text != ';') {
            return false;
        }
    }
    return true;
}

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql)
    : db_(db), sql_(numberNamedParameters(sql, '?')) {
    const char* tail = nullptr;
    // The persistent flag tells SQLite the statement will be kept and reused, as the statement
    // cache does.
    if (sqlite3_prepare_v3(db_, sql_.text.c_str(), int(sql_.text.size()), SQLITE_PREPARE_PERSISTENT,
                           &statement_, &tail) != SQLITE_OK) {
        throwSqliteError(sqlite3_extended_errcode(db_),
                         std::string("prepare: ") + sqlite3_errmsg(db_));
    }
    if (statement_ == nullptr) throw DbError("prepare: the SQL text holds no statement");
    if (tail != nullptr && !onlyBlanks(tail)) {
        // The constructor is failing, so no destructor will finalize the statement; it is done
        // here.
        sqlite3_finalize(statement_);
        throw DbError("prepare: the SQL text holds more than one statement");
    }
}

void SqliteStatement::bind(std::string_view name, const Value& value) {
    const int position = sql_.position(name);
    if (position == 0) {
        throw DbError("bind: the statement has no parameter :" + std::string(name));
    }
    // SQLite refuses to bind to a statement that was stepped and not reset, so a run in progress
    // is ended, matching the PostgreSQL side.
    if (sqlite3_stmt_busy(statement_)) sqlite3_reset(statement_);
    const int rc = std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return sqlite3_bind_null(statement_, position);
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return sqlite3_bind_int64(statement_, position, v);
            } else if constexpr (std::is_same_v<T, double>) {
                return sqlite3_bind_double(statement_, position, v);
            } else {
                // SQLITE_TRANSIENT makes SQLite copy the bytes, so the Value need not outlive the
                // call.
                return sqlite3_bind_text64(statement_, position, v.data(), v.size(),
                                           SQLITE_TRANSIENT, SQLITE_UTF8);
            }
        },
        value);
    if (rc != SQLITE_OK) throwSqliteError(rc, std::string("bind: ") + sqlite3_errmsg(db_));
}

void SqliteStatement::clearBindings() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

bool SqliteStatement::step() {
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) {
        // sqlite3_changes64 holds the connection's last write, so read-only statements report 0
        // instead of an earlier statement's count.
        changes_ = sqlite3_stmt_readonly(statement_) ? 0 : sqlite3_changes64(db_);
        sqlite3_reset(statement_);
        return false;
    }
    const int code = sqlite3_extended_errcode(db_);
    // Code and message are read before the reset so that it cannot replace them.
    const std::string message = std::string("step: ") + sqlite3_errmsg(db_);
    sqlite3_reset(statement_);
    throwSqliteError(code, message);
}

std::string SqliteStatement::columnName(int column) const {
    checkColumn(column);
    return sqlite3_column_name(statement_, column);
}

ValueView SqliteStatement::columnView(int column) const {
    checkColumn(column);
    switch (sqlite3_column_type(statement_, column)) {
        case SQLITE_INTEGER:
            return std::int64_t{sqlite3_column_int64(statement_, column)};
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement_, column);
        case SQLITE_NULL:
            return ValueView{};
        default: {
            const auto* text = sqlite3_column_text(statement_, column);
            // The size is asked after the text, so it matches the text just returned; the view
            // points into SQLite's memory and holds only until the next step or reset.
            const int size = sqlite3_column_bytes(statement_, column);
            return std::string_view(reinterpret_cast<const char*>(text), std::size_t(size));
        }
    }
}

void SqliteStatement::checkColumn(int column) const {
    if (column < 0 || column >= columnCount()) {
        throw DbError("column " + std::to_string(column) + " out of range");
    }
}

}  // namespace vnd::db
