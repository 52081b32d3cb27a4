#include <string>
#include <vector>

#include "gateway/packet_json.h"
#include "server/store/column_value.h"
#include "server/store/table_store.h"

namespace vnd::server {

namespace {

// Runs a query and puts each of its rows into `row` (one value per field of `fields`; a field
// the query does not select is left as it is), then hands the row to `take`.
template <typename Take>
void readRows(db::Connection& connection, const TableDef& table, std::string_view sql,
              const Params& params, const std::vector<FieldDef>& fields, Row& row, Take take) {
    const std::unique_ptr<db::Statement> query = connection.prepare(sql);
    for (const auto& [name, value] : params) query->bind(name, value);

    std::vector<int> fieldOfColumn;  // per result column: its field, or -1
    for (int column = 0; column < query->columnCount(); ++column) {
        fieldOfColumn.push_back(findField(fields, query->columnName(column)));
    }
    while (query->step()) {
        for (std::size_t column = 0; column < fieldOfColumn.size(); ++column) {
            const int field = fieldOfColumn[column];
            if (field < 0) continue;
            const FieldDef& def = fields[std::size_t(field)];
            std::optional<Value> value = asColumnValue(query->column(int(column)), def.type);
            if (!value) {
                throw db::DbError("load of " + table.name + ": column " + def.name +
                                  " holds a value its type cannot take");
            }
            row[std::size_t(field)] = std::move(*value);
        }
        take(row);
    }
}

}  // namespace

DataPacket loadTable(db::Connection& connection, const TableDef& table, std::string_view sql,
                     const Params& params) {
    DataPacket packet;
    packet.fields = table.fields();
    Row row(packet.fields.size());
    readRows(connection, table, sql, params, packet.fields, row, [&](Row& full) {
        packet.rows.push_back(std::move(full));
        full = Row(packet.fields.size());
    });
    return packet;
}

void loadTableJson(std::string& out, db::Connection& connection, const TableDef& table,
                   std::string_view sql, const Params& params) {
    PacketJsonWriter writer(out, table.fields());
    // One row is reused: every selected field is overwritten by each row, the others stay null.
    Row row(writer.fields().size());
    readRows(connection, table, sql, params, writer.fields(), row,
             [&](const Row& full) { writer.row(full); });
    writer.finish();
}

}  // namespace vnd::server
