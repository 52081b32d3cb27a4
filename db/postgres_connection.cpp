#include "db/postgres_connection.h"

#include <libpq-fe.h>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <type_traits>
#include <vector>

#include "db/named_parameters.h"

namespace vnd::db {

namespace {

// Type OIDs of the built-in types (pg_type.oid; fixed by PostgreSQL).
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700,
              kFloat8 = 701, kTimestamp = 1114, kNumeric = 1700;

// Same result as SQLite's instr(): 1-based position of the first occurrence, 0 when absent.
constexpr const char* kCreateInstr =
    "CREATE FUNCTION instr(text, text) RETURNS integer LANGUAGE sql IMMUTABLE STRICT "
    "PARALLEL SAFE AS 'SELECT strpos($1, $2)'";

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

std::string trimmed(const char* message) {
    std::string text = message != nullptr ? message : "";
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

// The shortest text that reads back as the same double.
std::string doubleText(double value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, ec == std::errc() ? end : buffer);
}

std::optional<std::string> parameterText(const Value& value) {
    return std::visit(
        [](const auto& v) -> std::optional<std::string> {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return std::nullopt;
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return std::to_string(v);
            } else if constexpr (std::is_same_v<T, double>) {
                return doubleText(v);
            } else {
                if (v.find('\0') != std::string::npos) {
                    throw DbError("bind: text with a NUL character");
                }
                return v;
            }
        },
        value);
}

template <typename Number>
Value parsed(std::string_view text) {
    Number number{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc() || end != text.data() + text.size()) return std::string(text);
    return number;
}

// Converts one text-format result value by its column type.
Value columnValue(Oid type, std::string_view text) {
    switch (type) {
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid:
            return parsed<std::int64_t>(text);
        case kFloat4:
        case kFloat8:
        case kNumeric:
            return parsed<double>(text);
        case kBool:
            return std::int64_t{text == "t" ? 1 : 0};
        case kTimestamp: {
            // ISO 8601 joins date and time with a T.
            std::string iso(text);
            if (iso.size() > 10 && iso[10] == ' ') iso[10] = 'T';
            return iso;
        }
        default:
            return std::string(text);
    }
}

// A failed result's error: a ConstraintViolation when a schema rule was broken (SQLSTATE
// class 23, integrity constraint violation).
[[noreturn]] void throwError(const PGresult* result, const std::string& message) {
    using Kind = ConstraintViolation::Kind;
    const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    const std::string_view code = state != nullptr ? state : "";
    if (code == "23505") throw ConstraintViolation(Kind::Unique, message);
    if (code == "23503") throw ConstraintViolation(Kind::ForeignKey, message);
    if (code == "23502") throw ConstraintViolation(Kind::NotNull, message);
    if (code == "23514") throw ConstraintViolation(Kind::Check, message);
    throw DbError(message);
}

class PostgresConnection;

class PostgresStatement final : public Statement {
public:
    PostgresStatement(PostgresConnection& connection, std::string_view sql);
    PostgresStatement(const PostgresStatement&) = delete;
    PostgresStatement& operator=(const PostgresStatement&) = delete;
    ~PostgresStatement() override;

    void bind(std::string_view name, const Value& value) override {
        const int position = sql_.position(name);
        if (position == 0)
            throw DbError("bind: the statement has no parameter :" + std::string(name));
        values_[std::size_t(position - 1)] = parameterText(value);
        reset();
    }

    bool step() override;

    int columnCount() const override { return PQnfields(description_.get()); }

    std::string columnName(int column) const override {
        checkColumn(column);
        std::string name = PQfname(description_.get(), column);
        for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
        return name;
    }

    Value column(int column) const override {
        checkColumn(column);
        if (!result_ || row_ < 0 || row_ >= PQntuples(result_.get())) {
            throw DbError("column: no current row");
        }
        if (PQgetisnull(result_.get(), row_, column)) return Value{};
        const std::string_view text(PQgetvalue(result_.get(), row_, column),
                                    std::size_t(PQgetlength(result_.get(), row_, column)));
        return columnValue(PQftype(result_.get(), column), text);
    }

    std::int64_t changes() const override { return changes_; }

    void reset() override {
        result_.reset();
        row_ = -1;
    }

private:
    void checkColumn(int column) const {
        if (column < 0 || column >= columnCount()) {
            throw DbError("column " + std::to_string(column) + " out of range");
        }
    }

    PostgresConnection& connection_;
    NumberedSql sql_;
    std::string name_;
    std::vector<std::optional<std::string>> values_;
    Result description_;  // the result columns, known before the first step
    Result result_;
    int row_ = -1;
    std::int64_t changes_ = 0;
};

void ignoreNotice(void*, const char*) {}

class PostgresConnection final : public Connection {
public:
    explicit PostgresConnection(const std::string& url) : pg_(PQconnectdb(url.c_str())) {
        if (pg_ == nullptr) throw DbError("connect: out of memory");
        if (PQstatus(pg_) != CONNECTION_OK) {
            const std::string message = trimmed(PQerrorMessage(pg_));
            PQfinish(pg_);
            throw DbError("connect: " + message);
        }
        try {
            PQsetNoticeProcessor(pg_, ignoreNotice, nullptr);
            if (PQsetClientEncoding(pg_, "UTF8") != 0) fail("client encoding");
            execute("SET DateStyle = ISO, YMD");
            ensureInstr();
        } catch (...) {
            PQfinish(pg_);
            throw;
        }
    }
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;
    ~PostgresConnection() override { PQfinish(pg_); }

    Engine engine() const override { return Engine::PostgreSQL; }

    std::unique_ptr<Statement> prepare(std::string_view sql) override {
        dropReleasedStatements();
        return std::make_unique<PostgresStatement>(*this, sql);
    }

    void execute(std::string_view sql) override { run(std::string(sql), "execute"); }

    void begin() override { execute("BEGIN"); }
    void commit() override {
        execute("COMMIT");
        dropReleasedStatements();
    }
    void rollback() override {
        execute("ROLLBACK");
        dropReleasedStatements();
    }

    PGconn* handle() const { return pg_; }

    std::string nextStatementName() { return "vnd_" + std::to_string(++statementCount_); }

    // A prepared statement cannot be dropped inside a failed transaction, so dropping waits
    // for the next moment the session accepts commands.
    void release(std::string name) {
        released_.push_back(std::move(name));
        dropReleasedStatements();
    }

    [[noreturn]] void fail(std::string_view what) const {
        throw DbError(std::string(what) + ": " + trimmed(PQerrorMessage(pg_)));
    }

    // Throws DbError with the server's message unless the result is a success.
    static Result checked(PGresult* raw, PGconn* pg, std::string_view what) {
        Result result(raw);
        if (!result) throw DbError(std::string(what) + ": " + trimmed(PQerrorMessage(pg)));
        const ExecStatusType status = PQresultStatus(result.get());
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            throwError(result.get(),
                       std::string(what) + ": " + trimmed(PQresultErrorMessage(result.get())));
        }
        return result;
    }

private:
    Result run(const std::string& sql, std::string_view what) {
        return checked(PQexec(pg_, sql.c_str()), pg_, what);
    }

    void dropReleasedStatements() {
        if (PQtransactionStatus(pg_) == PQTRANS_INERROR) return;
        while (!released_.empty()) {
            const std::string name = std::move(released_.back());
            released_.pop_back();
            Result(PQexec(pg_, ("DEALLOCATE " + name).c_str()));
        }
    }

    bool hasInstr() {
        const Result result =
            run("SELECT to_regprocedure('instr(text,text)') IS NOT NULL", "instr check");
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

    PGconn* pg_;
    std::vector<std::string> released_;
    std::uint64_t statementCount_ = 0;
};

PostgresStatement::PostgresStatement(PostgresConnection& connection, std::string_view sql)
    : connection_(connection),
      sql_(numberNamedParameters(sql, '$')),
      name_(connection.nextStatementName()),
      values_(sql_.names.size()) {
    PostgresConnection::checked(PQprepare(connection_.handle(), name_.c_str(), sql_.text.c_str(),
                                          int(values_.size()), nullptr),
                                connection_.handle(), "prepare");
    description_ = PostgresConnection::checked(
        PQdescribePrepared(connection_.handle(), name_.c_str()), connection_.handle(), "describe");
}

PostgresStatement::~PostgresStatement() { connection_.release(name_); }

bool PostgresStatement::step() {
    if (!result_) {
        std::vector<const char*> texts;
        texts.reserve(values_.size());
        for (const auto& value : values_) texts.push_back(value ? value->c_str() : nullptr);
        result_ = PostgresConnection::checked(
            PQexecPrepared(connection_.handle(), name_.c_str(), int(texts.size()), texts.data(),
                           nullptr, nullptr, 0),
            connection_.handle(), "step");
        const char* tuples = PQcmdTuples(result_.get());
        changes_ = *tuples != '\0' && PQresultStatus(result_.get()) == PGRES_COMMAND_OK
                       ? std::strtoll(tuples, nullptr, 10)
                       : 0;
        row_ = -1;
    }
    if (++row_ < PQntuples(result_.get())) return true;
    // The run is over; the next step runs the statement again, as on SQLite.
    reset();
    return false;
}

}  // namespace

std::unique_ptr<Connection> openPostgres(const std::string& url) {
    return std::make_unique<PostgresConnection>(url);
}

}  // namespace vnd::db
