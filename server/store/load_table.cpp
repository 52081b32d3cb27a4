#include <string>
#include <vector>

#include "server/store/column_value.h"
#include "server/store/table_store.h"

namespace vnd::server {

DataPacket loadTable(db::Connection& connection, const TableDef& table, std::string_view sql,
                     const Params& params) {
    const std::unique_ptr<db::Statement> query = connection.prepare(sql);
    for (const auto& [name, value] : params) query->bind(name, value);

    DataPacket packet;
    packet.fields = table.fields();
    std::vector<int> fieldOfColumn;  // known once the first row is there
    while (query->step()) {
        if (fieldOfColumn.empty()) {
            for (int column = 0; column < query->columnCount(); ++column) {
                fieldOfColumn.push_back(packet.fieldIndex(query->columnName(column)));
            }
        }
        Row& row = packet.rows.emplace_back(packet.fields.size());
        for (std::size_t column = 0; column < fieldOfColumn.size(); ++column) {
            const int field = fieldOfColumn[column];
            if (field < 0) continue;
            const FieldDef& def = packet.fields[std::size_t(field)];
            std::optional<Value> value = asColumnValue(query->column(int(column)), def.type);
            if (!value) {
                throw db::DbError("load of " + table.name + ": column " + def.name +
                                  " holds a value its type cannot take");
            }
            row[std::size_t(field)] = std::move(*value);
        }
    }
    return packet;
}

}  // namespace vnd::server
