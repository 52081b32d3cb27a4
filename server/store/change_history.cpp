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

Value historyText(const ColumnDef& column, const Value& value) {
    if (isNull(value)) return value;
    if (column.secret) return std::string(kSecretValue);
    return canonicalText(value);
}

}  // namespace

ChangeHistory::ChangeHistory(db::Connection& connection, const CallContext& context,
                             const TableDef& table)
    : insert_(connection.prepare(
          "INSERT INTO HISTALTERACAO (DTHRALTERACAO, CDOPERADOR, NMESTACAO, NMMETODO, NMTABELA, "
          "DSCHAVE, NMCOLUNA, DSVALORANTERIOR, DSVALORNOVO) VALUES (:DTHRALTERACAO, "
          ":CDOPERADOR, :NMESTACAO, :NMMETODO, :NMTABELA, :DSCHAVE, :NMCOLUNA, "
          ":DSVALORANTERIOR, :DSVALORNOVO)")) {
    insert_->bind("DTHRALTERACAO", utcNow());
    insert_->bind("CDOPERADOR", context.operatorCode);
    insert_->bind("NMESTACAO", context.workstation);
    insert_->bind("NMMETODO", context.method);
    insert_->bind("NMTABELA", table.name);
}

void ChangeHistory::record(const std::string& key, const ColumnDef& column, const Value& before,
                           const Value& after) {
    insert_->bind("DSCHAVE", key);
    insert_->bind("NMCOLUNA", column.name);
    insert_->bind("DSVALORANTERIOR", historyText(column, before));
    insert_->bind("DSVALORNOVO", historyText(column, after));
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
