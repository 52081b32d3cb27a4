#include "db/sqlite_connection.h"

#include <sqlite3.h>

#include <string_view>
#include <type_traits>

#include "db/named_parameters.h"

namespace vnd::db {

namespace {

constexpr int kBusyTimeoutMs = 5000;

[[noreturn]] void fail(sqlite3* db, std::string_view what) {
    throw DbError(std::string(what) + ": " + sqlite3_errmsg(db));
}

// An error with its extended result code: a ConstraintViolation when a schema rule was broken.
[[noreturn]] void throwError(int extendedCode, const std::string& message) {
    using Kind = ConstraintViolation::Kind;
    switch (extendedCode) {
        case SQLITE_CONSTRAINT_PRIMARYKEY:
        case SQLITE_CONSTRAINT_UNIQUE:
            throw ConstraintViolation(Kind::Unique, message);
        case SQLITE_CONSTRAINT_FOREIGNKEY:
            throw ConstraintViolation(Kind::ForeignKey, message);
        case SQLITE_CONSTRAINT_NOTNULL:
            throw ConstraintViolation(Kind::NotNull, message);
        case SQLITE_CONSTRAINT_CHECK:
            throw ConstraintViolation(Kind::Check, message);
        default:
            throw DbError(message);
    }
}

bool onlyBlanks(const char* text) {
    for (; *text != '\0'; ++text) {
        if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r' && *text != ';') {
            return false;
        }
    }
    return true;
}

class SqliteStatement final : public Statement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql)
        : db_(db), sql_(numberNamedParameters(sql, '?')) {
        const char* tail = nullptr;
        if (sqlite3_prepare_v3(db_, sql_.text.c_str(), int(sql_.text.size()),
                               SQLITE_PREPARE_PERSISTENT, &statement_, &tail) != SQLITE_OK) {
            fail(db_, "prepare");
        }
        if (statement_ == nullptr) throw DbError("prepare: the SQL text holds no statement");
        if (tail != nullptr && !onlyBlanks(tail)) {
            sqlite3_finalize(statement_);
            throw DbError("prepare: the SQL text holds more than one statement");
        }
    }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement() override { sqlite3_finalize(statement_); }

    void bind(std::string_view name, const Value& value) override {
        const int position = sql_.position(name);
        if (position == 0)
            throw DbError("bind: the statement has no parameter :" + std::string(name));
        // Binding starts a new run; a statement left mid-way would keep its read snapshot.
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
                    return sqlite3_bind_text64(statement_, position, v.data(), v.size(),
                                               SQLITE_TRANSIENT, SQLITE_UTF8);
                }
            },
            value);
        if (rc != SQLITE_OK) fail(db_, "bind");
    }

    bool step() override {
        const int rc = sqlite3_step(statement_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) {
            changes_ = sqlite3_stmt_readonly(statement_) ? 0 : sqlite3_changes64(db_);
            sqlite3_reset(statement_);
            return false;
        }
        const int code = sqlite3_extended_errcode(db_);
        const std::string message = std::string("step: ") + sqlite3_errmsg(db_);
        sqlite3_reset(statement_);
        throwError(code, message);
    }

    int columnCount() const override { return sqlite3_column_count(statement_); }

    std::string columnName(int column) const override {
        checkColumn(column);
        return sqlite3_column_name(statement_, column);
    }

    Value column(int column) const override {
        checkColumn(column);
        switch (sqlite3_column_type(statement_, column)) {
            case SQLITE_INTEGER:
                return std::int64_t{sqlite3_column_int64(statement_, column)};
            case SQLITE_FLOAT:
                return sqlite3_column_double(statement_, column);
            case SQLITE_NULL:
                return Value{};
            default: {
                const auto* text = sqlite3_column_text(statement_, column);
                const int size = sqlite3_column_bytes(statement_, column);
                return std::string(reinterpret_cast<const char*>(text), std::size_t(size));
            }
        }
    }

    std::int64_t changes() const override { return changes_; }

    void reset() override { sqlite3_reset(statement_); }

private:
    void checkColumn(int column) const {
        if (column < 0 || column >= columnCount()) {
            throw DbError("column " + std::to_string(column) + " out of range");
        }
    }

    sqlite3* db_;
    NumberedSql sql_;
    sqlite3_stmt* statement_ = nullptr;
    std::int64_t changes_ = 0;
};

class SqliteConnection final : public Connection {
public:
    explicit SqliteConnection(const std::string& path) {
        const int rc = sqlite3_open_v2(path.c_str(), &db_,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            sqlite3_close_v2(db_);
            throw DbError("open: " + message);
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
        return std::make_unique<SqliteStatement>(db_, sql);
    }

    void execute(std::string_view sql) override {
        char* error = nullptr;
        const std::string text(sql);
        if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            const int code = sqlite3_extended_errcode(db_);
            const std::string message = error != nullptr ? error : sqlite3_errmsg(db_);
            sqlite3_free(error);
            throwError(code, "execute: " + message);
        }
    }

    // IMMEDIATE takes the write lock at once, so a transaction that reads before it writes
    // waits for other writers instead of failing when it tries to upgrade its lock.
    void begin() override { execute("BEGIN IMMEDIATE"); }
    void commit() override { execute("COMMIT"); }
    void rollback() override { execute("ROLLBACK"); }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace

std::unique_ptr<Connection> openSqlite(const std::string& path) {
    return std::make_unique<SqliteConnection>(path);
}

}  // namespace vnd::db
