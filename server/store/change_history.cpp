#include "server/store/change_history.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "gateway/field_value.h"
#include "gateway/packet_json.h"

namespace vnd::server {

namespace {

constexpr std::string_view kSecretValue = "(alterado)";

// ISO 8601 with milliseconds, so that the saves of one second keep their order.
std::string utcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03d", int(millis));
    return text;
}

void appendValue(std::string& out, const ColumnDef& column, const Value& value) {
    if (isNull(value)) {
        out += "null";
    } else if (column.secret) {
        appendJsonString(out, kSecretValue);
    } else {
        appendJsonString(out, canonicalText(value));
    }
}

Value historyText(const ColumnDef& column, const Value& value) {
    if (isNull(value)) return value;
    if (column.secret) return std::string(kSecretValue);
    return canonicalText(value);
}

const char* const kColumns =
    "INSERT INTO HISTALTERACAO (DTHRALTERACAO, CDOPERADOR, NMESTACAO, NMMETODO, NMTABELA, "
    "DSCHAVE, NMCOLUNA, DSVALORANTERIOR, DSVALORNOVO) ";

// One row.
const char* const kInsertRow =
    "VALUES (:DTHRALTERACAO, :CDOPERADOR, :NMESTACAO, :NMMETODO, :NMTABELA, :DSCHAVE, :NMCOLUNA, "
    ":DSVALORANTERIOR, :DSVALORNOVO)";

// Every row of a save, read from a JSON array of [key, column, old, new] in array order, so
// that the rows are numbered in the order they were recorded. The parameters of a SELECT list
// take no type from the columns they go into.
const char* const kInsertGathered =
    "SELECT CAST(:DTHRALTERACAO AS TIMESTAMP), CAST(:CDOPERADOR AS TEXT), "
    "CAST(:NMESTACAO AS TEXT), CAST(:NMMETODO AS TEXT), CAST(:NMTABELA AS TEXT), "
    "E.V->>0, E.V->>1, E.V->>2, E.V->>3 "
    "FROM json_array_elements(CAST(:LINHAS AS JSON)) WITH ORDINALITY AS E(V, N) ORDER BY E.N";

}  // namespace

ChangeHistory::ChangeHistory(db::Connection& connection, const CallContext& context,
                             const TableDef& table)
    : gathers_(connection.engine() == db::Engine::PostgreSQL) {
    insert_ = connection.prepare(std::string(kColumns) + (gathers_ ? kInsertGathered : kInsertRow));
    insert_->bind("DTHRALTERACAO", utcNow());
    insert_->bind("CDOPERADOR", context.operatorCode);
    insert_->bind("NMESTACAO", context.workstation);
    insert_->bind("NMMETODO", context.method);
    insert_->bind("NMTABELA", table.name);
}

void ChangeHistory::record(const std::string& key, const ColumnDef& column, const Value& before,
                           const Value& after) {
    if (!gathers_) {
        insert_->bind("DSCHAVE", key);
        insert_->bind("NMCOLUNA", column.name);
        insert_->bind("DSVALORANTERIOR", historyText(column, before));
        insert_->bind("DSVALORNOVO", historyText(column, after));
        insert_->step();
        return;
    }
    rows_ += rows_.empty() ? "[[" : ",[";
    appendJsonString(rows_, key);
    rows_ += ',';
    appendJsonString(rows_, column.name);
    rows_ += ',';
    appendValue(rows_, column, before);
    rows_ += ',';
    appendValue(rows_, column, after);
    rows_ += ']';
}

void ChangeHistory::write() {
    if (rows_.empty()) return;
    rows_ += ']';
    insert_->bind("LINHAS", rows_);
    insert_->step();
    rows_.clear();
}

std::string historyKey(const std::vector<Value>& keyValues) {
    std::string key;
    for (const Value& value : keyValues) {
        if (!key.empty()) key += '/';
        key += canonicalText(value);
    }
    return key;
}

}  // namespace vnd::server
