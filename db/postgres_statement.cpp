/*
 * Runs a PostgreSQL prepared statement in the SQLite-like cycle of the Statement interface. bind
 * stores parameter texts and ends the current run. The first step executes with those texts and
 * fetches every row at once, later steps walk the rows, and a step past the last one resets, so
 * the next step runs again. Column names come from the describe result, so they are known before
 * any step.
 */
#include "db/postgres_statement.h"

#include <cctype>
#include <cstdlib>

#include "db/postgres_values.h"

namespace vnd::db {

// Members initialize in declaration order: name_ needs session_, and values_ takes its size from
// sql_'s names.
PostgresStatement::PostgresStatement(std::shared_ptr<PostgresSession> session, std::string_view sql)
    : session_(std::move(session)),
      sql_(numberNamedParameters(sql, '$')),
      name_(session_->nextStatementName()),
      values_(sql_.names.size()) {
    PGconn* pg = session_->handle();
    session_->checked(PQprepare(pg, name_.c_str(), sql_.text.c_str(), int(values_.size()), nullptr),
                      "prepare");
    description_ = session_->checked(PQdescribePrepared(pg, name_.c_str()), "describe");
    isoTexts_.resize(std::size_t(columnCount()));
}

void PostgresStatement::bind(std::string_view name, const Value& value) {
    const int position = sql_.position(name);
    if (position == 0) {
        throw DbError("bind: the statement has no parameter :" + std::string(name));
    }
    // With names {"ID", "NAME"}, binding "name" gives position 2 and fills values_[1].
    values_[std::size_t(position - 1)] = postgresParameterText(value);
    reset();
}

void PostgresStatement::clearBindings() {
    for (auto& value : values_) value.reset();
    reset();
}

bool PostgresStatement::step() {
    if (!result_) {
        std::vector<const char*> texts;
        texts.reserve(values_.size());
        for (const auto& value : values_) texts.push_back(value ? value->c_str() : nullptr);
        result_ =
            session_->checked(PQexecPrepared(session_->handle(), name_.c_str(), int(texts.size()),
                                             texts.data(), nullptr, nullptr, 0),
                              "step");
        const char* tuples = PQcmdTuples(result_.get());
        // Only a COMMAND_OK result with a count sets changes_; a query that returns rows
        // (TUPLES_OK) reports 0.
        changes_ = *tuples != '\0' && PQresultStatus(result_.get()) == PGRES_COMMAND_OK
                       ? std::strtoll(tuples, nullptr, 10)
                       : 0;
        row_ = -1;
    }
    // With three rows, steps return true for rows 0, 1 and 2; the fourth finds 3, not below 3, and
    // resets. An INSERT without rows returns false on its first step.
    if (++row_ < PQntuples(result_.get())) return true;
    // The run is over; the next step runs the statement again, as on SQLite.
    reset();
    return false;
}

std::string PostgresStatement::columnName(int column) const {
    checkColumn(column);
    std::string name = PQfname(description_.get(), column);
    for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

ValueView PostgresStatement::columnView(int column) const {
    checkColumn(column);
    if (!result_ || row_ < 0 || row_ >= PQntuples(result_.get())) {
        throw DbError("column: no current row");
    }
    if (PQgetisnull(result_.get(), row_, column)) return ValueView{};
    const std::string_view text(PQgetvalue(result_.get(), row_, column),
                                std::size_t(PQgetlength(result_.get(), row_, column)));
    return postgresColumnView(PQftype(result_.get(), column), text,
                              isoTexts_[std::size_t(column)]);
}

void PostgresStatement::reset() {
    result_.reset();
    row_ = -1;
}

void PostgresStatement::checkColumn(int column) const {
    if (column < 0 || column >= columnCount()) {
        throw DbError("column " + std::to_string(column) + " out of range");
    }
}

}  // namespace vnd::db
