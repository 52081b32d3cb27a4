#pragma once
// Database access behind one small interface, for SQLite and PostgreSQL.
// SQL texts use named parameters (:NAME); on PostgreSQL they are rewritten to $n.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "gateway/value_view.h"

namespace vnd::db {

enum class Engine { SQLite, PostgreSQL };

// A database failure. The text is meant for logs; callers show users their own message.
class DbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A cached statement no longer matches the schema: another server changed a table it reads (a
// newer version's migration). The connection is sound; its statements are prepared again at
// their next use, so the work can simply run again.
class SchemaChanged : public DbError {
public:
    using DbError::DbError;
};

// A statement broke a rule of the schema; the kind tells callers which one, so they can tell
// the user what to correct.
class ConstraintViolation : public DbError {
public:
    enum class Kind { Unique, ForeignKey, NotNull, Check };
    ConstraintViolation(Kind kind, const std::string& message) : DbError(message), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

class Statement {
public:
    virtual ~Statement() = default;
    // Binds a named parameter (without the colon; letter case ignored). Null binds NULL, and so
    // does a parameter never bound. A name the SQL text does not use is a DbError.
    virtual void bind(std::string_view name, const Value& value) = 0;
    // Every parameter back to NULL, as if never bound.
    virtual void clearBindings() = 0;
    // Runs the statement or fetches the next row; false when there is no (further) row, and
    // the statement is then ready to run again.
    virtual bool step() = 0;
    // The result columns are known before the first step. Names are as the query writes them;
    // on PostgreSQL, which folds unquoted names to lower case, they come in upper case.
    virtual int columnCount() const = 0;
    virtual std::string columnName(int column) const = 0;
    // The current row's value: null, integer, float or text. The view's text stays valid until
    // the next step or reset; it is for readers that write values on without keeping them.
    virtual ValueView columnView(int column) const = 0;
    Value column(int column) const { return toValue(columnView(column)); }
    // Rows changed by the last step of an INSERT, UPDATE or DELETE.
    virtual std::int64_t changes() const = 0;
    // Ready to run again with new bindings; previous bindings are kept until rebound.
    virtual void reset() = 0;
};

class Connection {
public:
    virtual ~Connection() = default;
    virtual Engine engine() const = 0;
    // One statement, from the connection's statement cache: a text prepared before on this
    // connection is not compiled (nor, on PostgreSQL, planned) again. The statement comes reset
    // with no parameter bound and goes back to the cache when destroyed; the same text asked
    // for while its statement is in use gets another one. It may be kept after the connection
    // is gone, but not run then.
    virtual std::unique_ptr<Statement> prepare(std::string_view sql) = 0;
    // Runs one or more statements without parameters or results (DDL, pragmas).
    virtual void execute(std::string_view sql) = 0;
    // A transaction that writes: on SQLite it takes the write lock at once, so two of them
    // wait for each other (up to a few seconds) instead of failing half-way.
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    // True when the database server has closed this idle connection (a restart, an
    // administrator ending it): it is of no further use, and whoever keeps connections opens a
    // new one instead. Cheap while nothing has arrived from the server.
    virtual bool lost() = 0;
};

// Opens "sqlite:PATH" or "postgresql://...". Throws DbError.
std::unique_ptr<Connection> open(std::string_view url);

// Commits when told to; rolls back when left otherwise (an exception, an early return).
class Transaction {
public:
    explicit Transaction(Connection& connection) : connection_(connection) { connection_.begin(); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction() {
        if (!done_) {
            try {
                connection_.rollback();
            } catch (...) {
            }
        }
    }
    void commit() {
        connection_.commit();
        done_ = true;
    }

private:
    Connection& connection_;
    bool done_ = false;
};

}  // namespace vnd::db
