/*
 * Wraps one libpq connection. The constructor connects and sets the encoding and date style, and
 * checked turns every failed result into a typed exception. Names of dropped prepared statements
 * are queued and deallocated once the session accepts commands. A schema-change failure sets a
 * flag that the connection reads with takeStatementsStale to empty its statement cache.
 */
#include "db/postgres_session.h"

#include <cctype>

#include "db/database.h"

namespace vnd::db {

namespace {

std::string trimmed(const char* message) {
    std::string text = message != nullptr ? message : "";
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

// A prepared statement whose result columns changed since it was prepared ("cached plan must
// not change result type", SQLSTATE 0A000): a table it reads gained or lost a column.
bool planOutdated(const PGresult* result) {
    const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    const char* primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
    return state != nullptr && std::string_view(state) == "0A000" && primary != nullptr &&
           std::string_view(primary).starts_with("cached plan must not change result type");
}

// SQLSTATE class 23, integrity constraint violation, by kind.
[[noreturn]] void throwError(const PGresult* result, const std::string& message) {
    using Kind = ConstraintViolation::Kind;
    const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    const std::string_view code = state != nullptr ? state : "";
    // Constraint codes are tested first, so a violation is never reported as a plain DbError.
    if (code == "23505") throw ConstraintViolation(Kind::Unique, message);
    if (code == "23503") throw ConstraintViolation(Kind::ForeignKey, message);
    if (code == "23502") throw ConstraintViolation(Kind::NotNull, message);
    if (code == "23514") throw ConstraintViolation(Kind::Check, message);
    if (planOutdated(result)) throw SchemaChanged(message);
    throw DbError(message);
}

void ignoreNotice(void*, const char*) {}

}  // namespace

PostgresSession::PostgresSession(const std::string& url) : pg_(PQconnectdb(url.c_str())) {
    if (pg_ == nullptr) throw DbError("connect: out of memory");
    if (PQstatus(pg_) != CONNECTION_OK) {
        const std::string message = trimmed(PQerrorMessage(pg_));
        // A constructor that throws runs no destructor, so every failure after PQconnectdb
        // finishes the handle itself.
        PQfinish(pg_);
        throw DbError("connect: " + message);
    }
    PQsetNoticeProcessor(pg_, ignoreNotice, nullptr);
    try {
        if (PQsetClientEncoding(pg_, "UTF8") != 0) {
            throw DbError("client encoding: " + trimmed(PQerrorMessage(pg_)));
        }
        // ISO, YMD gives timestamps as "YYYY-MM-DD HH:MM:SS", the form postgresColumnView rewrites
        // with a T.
        run("SET DateStyle = ISO, YMD", "connect");
    } catch (...) {
        PQfinish(pg_);
        throw;
    }
}

PgResult PostgresSession::checked(PGresult* raw, std::string_view what) {
    PgResult result(raw);
    if (!result) throw DbError(std::string(what) + ": " + trimmed(PQerrorMessage(pg_)));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        // The flag is set before throwing, so the connection's next prepare empties its statement
        // cache even though the error propagates.
        if (planOutdated(result.get())) statementsStale_ = true;
        throwError(result.get(),
                   std::string(what) + ": " + trimmed(PQresultErrorMessage(result.get())));
    }
    return result;
}

void PostgresSession::release(std::string name) {
    released_.push_back(std::move(name));
    dropReleasedStatements();
}

void PostgresSession::dropReleasedStatements() {
    // Inside a failed transaction the server refuses every command, so names wait here until
    // commit or rollback calls this again.
    if (PQtransactionStatus(pg_) == PQTRANS_INERROR) return;
    while (!released_.empty()) {
        const std::string name = std::move(released_.back());
        released_.pop_back();
        // The temporary result is cleared at once and any failure is ignored; the name is not
        // queued again.
        PgResult(PQexec(pg_, ("DEALLOCATE " + name).c_str()));
    }
}

}  // namespace vnd::db
