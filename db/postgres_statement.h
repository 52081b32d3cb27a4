#pragma once
// A prepared statement of a PostgreSQL session; :NAME parameters become $n.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.h"
#include "db/named_parameters.h"
#include "db/postgres_session.h"

namespace vnd::db {

class PostgresStatement final : public Statement {
public:
    PostgresStatement(std::shared_ptr<PostgresSession> session, std::string_view sql);
    PostgresStatement(const PostgresStatement&) = delete;
    PostgresStatement& operator=(const PostgresStatement&) = delete;
    ~PostgresStatement() override { session_->release(name_); }

    // Binding starts a new run, as on SQLite.
    void bind(std::string_view name, const Value& value) override;
    void clearBindings() override;
    bool step() override;
    int columnCount() const override { return PQnfields(description_.get()); }
    // In upper case, as the schema writes names that PostgreSQL folds to lower case.
    std::string columnName(int column) const override;
    ValueView columnView(int column) const override;
    std::int64_t changes() const override { return changes_; }
    void reset() override;

private:
    void checkColumn(int column) const;

    std::shared_ptr<PostgresSession> session_;
    NumberedSql sql_;
    std::string name_;
    std::vector<std::optional<std::string>> values_;  // parameter texts; empty for null
    PgResult description_;  // the result columns, known before the first step
    PgResult result_;       // the rows of the current run
    // Per column, the ISO form of the current row's timestamp, which the column's view shows.
    mutable std::vector<std::string> isoTexts_;
    int row_ = -1;
    std::int64_t changes_ = 0;
};

}  // namespace vnd::db
