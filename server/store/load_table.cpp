#include <string>
#include <vector>

#include "gateway/packet_json.h"
#include "server/store/column_value.h"
#include "server/store/table_store.h"

namespace vnd::server {

namespace {

// Runs a query and hands each of its rows to `rows` (beginRow(), value() for each field of
// `fields` in order, endRow()): a field takes the result column of its name, converted to the
// field's type, and is null when the query does not select it. The values are views into the
// query's current row, valid only during the call of value().
template <typename Rows>
void readRows(db::Connection& connection, const TableDef& table, std::string_view sql,
              const Params& params, const std::vector<FieldDef>& fields, Rows& rows) {
    const std::unique_ptr<db::Statement> query = connection.prepare(sql);
    for (const auto& [name, value] : params) query->bind(name, value);

    // A wide SELECT * names its columns in the table's order, which is the fields' order.
    std::vector<int> columnOfField(fields.size(), -1);
    std::size_t nextField = 0;
    for (int column = 0; column < query->columnCount(); ++column) {
        const int field = findField(fields, query->columnName(column), nextField);
        if (field < 0) continue;
        columnOfField[std::size_t(field)] = column;
        nextField = std::size_t(field) + 1;
    }
    NumberText numberText;
    while (query->step()) {
        rows.beginRow();
        for (std::size_t field = 0; field < fields.size(); ++field) {
            const int column = columnOfField[field];
            if (column < 0) {
                rows.value(ValueView{});
                continue;
            }
            const std::optional<ValueView> value =
                asColumnView(query->columnView(column), fields[field].type, numberText);
            if (!value) {
                throw db::DbError("load of " + table.name + ": column " + fields[field].name +
                                  " holds a value its type cannot take");
            }
            rows.value(*value);
        }
        rows.endRow();
    }
}

// Keeps the rows read as the rows of a data packet.
class PacketRows {
public:
    explicit PacketRows(DataPacket& packet) : packet_(packet) {}
    void beginRow() { packet_.rows.emplace_back().reserve(packet_.fields.size()); }
    void value(const ValueView& value) { packet_.rows.back().push_back(toValue(value)); }
    void endRow() {}

private:
    DataPacket& packet_;
};

}  // namespace

DataPacket loadTable(db::Connection& connection, const TableDef& table, std::string_view sql,
                     const Params& params) {
    DataPacket packet;
    packet.fields = table.fields();
    PacketRows rows(packet);
    readRows(connection, table, sql, params, packet.fields, rows);
    return packet;
}

void loadTableJson(std::string& out, db::Connection& connection, const TableDef& table,
                   std::string_view sql, const Params& params) {
    PacketJsonWriter writer(out, table.fields());
    readRows(connection, table, sql, params, writer.fields(), writer);
    writer.finish();
}

}  // namespace vnd::server
