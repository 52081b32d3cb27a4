#pragma once
// A prepared statement of a SQLite connection; :NAME parameters become ?n.

#include <sqlite3.h>

#include <string>
#include <string_view>

#include "db/database.h"
#include "db/named_parameters.h"

namespace vnd::db {

class SqliteStatement final : public Statement {
public:
    // Throws DbError unless the text holds exactly one statement.
    SqliteStatement(sqlite3* db, std::string_view sql);
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement() override { sqlite3_finalize(statement_); }

    // Binding starts a new run: a statement left half-read would keep its read snapshot.
    void bind(std::string_view name, const Value& value) override;
    void clearBindings() override;
    // After the last row the statement is reset, releasing its read snapshot.
    bool step() override;
    int columnCount() const override { return sqlite3_column_count(statement_); }
    std::string columnName(int column) const override;
    ValueView columnView(int column) const override;
    std::int64_t changes() const override { return changes_; }
    void reset() override { sqlite3_reset(statement_); }

private:
    void checkColumn(int column) const;

    sqlite3* db_;
    NumberedSql sql_;
    sqlite3_stmt* statement_ = nullptr;
    std::int64_t changes_ = 0;
};

}  // namespace vnd::db
