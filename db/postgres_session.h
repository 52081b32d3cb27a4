#pragma once
// One libpq session, shared by a connection and its statements, so that a statement kept
// after its connection is gone still finds the session; it closes with the last of them.

#include <libpq-fe.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vnd::db {

struct PgResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using PgResult = std::unique_ptr<PGresult, PgResultDeleter>;

class PostgresSession {
public:
    // Connects in UTF-8 with ISO dates. Throws DbError.
    explicit PostgresSession(const std::string& url);
    PostgresSession(const PostgresSession&) = delete;
    PostgresSession& operator=(const PostgresSession&) = delete;
    ~PostgresSession() { PQfinish(pg_); }

    PGconn* handle() const { return pg_; }

    // The result of a libpq call; throws DbError (a ConstraintViolation when a schema rule was
    // broken) with the server's message unless it is a success.
    // A SchemaChanged error marks the session's statements stale.
    PgResult checked(PGresult* raw, std::string_view what);
    // Runs SQL without parameters.
    PgResult run(const std::string& sql, std::string_view what) {
        return checked(PQexec(pg_, sql.c_str()), what);
    }

    std::string nextStatementName() { return "vnd_" + std::to_string(++statementCount_); }
    // Drops a prepared statement that is no longer used: at once when the session accepts
    // commands, otherwise (inside a failed transaction) once it does again.
    void release(std::string name);
    void dropReleasedStatements();
    // True once after a statement failed for a schema change: the cached statements must go.
    bool takeStatementsStale() { return std::exchange(statementsStale_, false); }

private:
    PGconn* pg_;
    std::vector<std::string> released_;
    std::uint64_t statementCount_ = 0;
    bool statementsStale_ = false;
};

}  // namespace vnd::db
