#include "server/store/change_history.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "gateway/field_value.h"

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

// Adds one element to the elements of a PostgreSQL array literal (what goes between its braces):
// NULL, or the text in double quotes with its quotes and backslashes escaped.
void appendElement(std::string& elements, const Value& text) {
    if (!elements.empty()) elements += ',';
    if (isNull(text)) {
        elements += "NULL";
        return;
    }
    elements += '"';
    for (const char c : std::get<std::string>(text)) {
        if (c == '"' || c == '\\') elements += '\\';
        elements += c;
    }
    elements += '"';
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

// Every row of a save, read from four arrays (keys, columns, old and new values) in array
// order, so that the rows are numbered in the order they were recorded. The parameters of a
// SELECT list take no type from the columns they go into. Arrays are parsed at a third of the
// cost of the same rows as JSON.
const char* const kInsertGathered =
    "SELECT CAST(:DTHRALTERACAO AS TIMESTAMP), CAST(:CDOPERADOR AS TEXT), "
    "CAST(:NMESTACAO AS TEXT), CAST(:NMMETODO AS TEXT), CAST(:NMTABELA AS TEXT), "
    "E.K, E.C, E.O, E.N "
    "FROM unnest(CAST(:CHAVES AS TEXT[]), CAST(:COLUNAS AS TEXT[]), "
    "CAST(:ANTERIORES AS TEXT[]), CAST(:NOVOS AS TEXT[])) WITH ORDINALITY AS E(K, C, O, N, I) "
    "ORDER BY E.I";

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
    appendElement(keys_, key);
    appendElement(columns_, column.name);
    appendElement(before_, historyText(column, before));
    appendElement(after_, historyText(column, after));
}

void ChangeHistory::write() {
    if (keys_.empty()) return;
    const std::pair<const char*, std::string*> arrays[] = {
        {"CHAVES", &keys_}, {"COLUNAS", &columns_}, {"ANTERIORES", &before_}, {"NOVOS", &after_}};
    for (const auto& [name, elements] : arrays) {
        insert_->bind(name, "{" + *elements + "}");
        elements->clear();
    }
    insert_->step();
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
