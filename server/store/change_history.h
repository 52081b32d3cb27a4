#pragma once
// Writes the change history of one save: one HISTALTERACAO row per changed column, inside the
// save's own transaction, so that a change and its history are stored together or not at all.
// Values are written as text in the data packet's form; a secret column's values become
// "(alterado)". SQLite, in this process, takes each row as it comes through one prepared
// statement; on PostgreSQL the rows are gathered and written by one statement at the end of the
// save, one round trip instead of one per row.

#include <memory>
#include <string>
#include <vector>

#include "db/database.h"
#include "server/dictionary/dictionary.h"
#include "server/store/call_context.h"

namespace vnd::server {

class ChangeHistory {
public:
    // Every row of this save takes the time of this moment, in UTC.
    ChangeHistory(db::Connection& connection, const CallContext& context, const TableDef& table);

    // One changed column of the row with this key ("0001", "0001/002"); a null value is null.
    void record(const std::string& key, const ColumnDef& column, const Value& before,
                const Value& after);
    // Writes the rows not written yet; the save then commits. Throws db::DbError.
    void write();

private:
    std::unique_ptr<db::Statement> insert_;
    bool gathers_;  // PostgreSQL: the rows wait for write()
    // While gathering: the elements of the array literal of each history column.
    std::string keys_;
    std::string columns_;
    std::string before_;
    std::string after_;
};

// The key of a history row: the key values' texts joined by "/".
std::string historyKey(const std::vector<Value>& keyValues);

}  // namespace vnd::server
