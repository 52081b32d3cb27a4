#include "db/postgres_connection.h"

#include <poll.h>

#include "db/postgres_session.h"
#include "db/postgres_statement.h"
#include "db/statement_cache.h"

namespace vnd::db {

namespace {

// Same result as SQLite's instr(): 1-based position of the first occurrence, 0 when absent.
constexpr const char* kCreateInstr =
    "CREATE FUNCTION instr(text, text) RETURNS integer LANGUAGE sql IMMUTABLE STRICT "
    "PARALLEL SAFE AS 'SELECT strpos($1, $2)'";

class PostgresConnection final : public Connection {
public:
    explicit PostgresConnection(const std::string& url)
        : session_(std::make_shared<PostgresSession>(url)) {
        ensureInstr();
    }

    Engine engine() const override { return Engine::PostgreSQL; }

    std::unique_ptr<Statement> prepare(std::string_view sql) override {
        session_->dropReleasedStatements();
        if (session_->takeStatementsStale()) statements_.clear();
        return statements_.lend(sql, [this](std::string_view text) {
            return std::make_unique<PostgresStatement>(session_, text);
        });
    }

    void execute(std::string_view sql) override { session_->run(std::string(sql), "execute"); }

    void begin() override { execute("BEGIN"); }
    void commit() override {
        execute("COMMIT");
        session_->dropReleasedStatements();
    }
    void rollback() override {
        execute("ROLLBACK");
        session_->dropReleasedStatements();
    }

    bool lost() override {
        PGconn* pg = session_->handle();
        if (PQstatus(pg) == CONNECTION_BAD) return true;
        // An idle session hears nothing from the server unless it is being ended (the server
        // sends the reason, then closes) or a status changed; a round trip tells which.
        pollfd socket{PQsocket(pg), POLLIN, 0};
        if (poll(&socket, 1, 0) <= 0) return false;
        PgResult(PQexec(pg, ""));
        return PQstatus(pg) == CONNECTION_BAD;
    }

private:
    bool hasInstr() {
        const PgResult result =
            session_->run("SELECT to_regprocedure('instr(text,text)') IS NOT NULL", "instr check");
        return std::string_view(PQgetvalue(result.get(), 0, 0)) == "t";
    }

    void ensureInstr() {
        if (hasInstr()) return;
        try {
            execute(kCreateInstr);
        } catch (const DbError&) {
            // Another connection may have created it at the same moment.
            if (!hasInstr()) throw;
        }
    }

    std::shared_ptr<PostgresSession> session_;
    StatementCache statements_{kStatementsPerConnection};
};

}  // namespace

std::unique_ptr<Connection> openPostgres(const std::string& url) {
    return std::make_unique<PostgresConnection>(url);
}

}  // namespace vnd::db
