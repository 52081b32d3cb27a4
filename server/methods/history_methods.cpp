// The change history of one record: getHistorico(table, key, column or empty, from date, to
// date), newest first, at most kHistoryRows rows, each with the operator's name (NMOPERADOR,
// null for a code that names no operator). The key is a data packet of one row holding
// the table's key columns by name, in any order: the server puts them in the table's key order,
// as the saves write it, so a client never needs to know that order. Dates are ISO 8601 days
// ("2026-12-01"), both included; an empty one leaves that end of the period open.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "gateway/field_value.h"
#include "server/dictionary/dictionary.h"
#include "server/methods/method_subjects.h"
#include "server/store/change_history.h"
#include "server/store/column_value.h"
#include "server/store/table_store.h"

namespace vnd::server {

namespace {

constexpr int kHistoryRows = 10000;

const TableDef& historyTable(const std::string& name) {
    try {
        return tableDef(name);
    } catch (const std::out_of_range&) {
        throw SaveRefused("Tabela desconhecida: " + name + ".");
    }
}

bool isKeyColumn(const TableDef& table, const std::string& name) {
    const ColumnDef* column = table.column(name);
    return column != nullptr &&
           std::find(table.key.begin(), table.key.end(), column->name) != table.key.end();
}

// The record's key as the saves write it into the history: the values of the packet's one row
// in the table's key order. Every key column must be there, and nothing else (a packet never
// names a field twice), so that a key the client got wrong is refused instead of finding no
// rows.
std::string recordKey(const TableDef& table, const DataPacket& key) {
    if (key.rows.size() != 1) {
        throw SaveRefused("A chave do registro deve vir em uma linha.");
    }
    for (const FieldDef& field : key.fields) {
        if (!isKeyColumn(table, field.name)) {
            throw SaveRefused("O campo " + field.name + " não é da chave de " + table.name + ".");
        }
    }
    std::vector<Value> values;
    for (const std::string& column : table.key) {
        const int index = key.fieldIndex(column);
        if (index < 0) {
            throw SaveRefused("Falta o campo " + column + " da chave de " + table.name + ".");
        }
        std::optional<Value> value =
            asColumnValue(key.rows[0].at(std::size_t(index)), table.column(column)->type);
        if (!value || isNull(*value)) {
            throw SaveRefused("O valor do campo " + column + " da chave é inválido.");
        }
        values.push_back(std::move(*value));
    }
    return historyKey(values);
}

// The day, checked; the day after it when `next`.
std::string periodDay(const std::string& text, bool next) {
    if (!isStoredForm(FieldDef{"", FieldType::Date, 0}, Value(text))) {
        throw SaveRefused("Data inválida: " + text + ". Use o formato AAAA-MM-DD.");
    }
    if (!next) return text;
    namespace chrono = std::chrono;
    const chrono::year_month_day given{chrono::year{std::stoi(text.substr(0, 4))},
                                       chrono::month{unsigned(std::stoi(text.substr(5, 2)))},
                                       chrono::day{unsigned(std::stoi(text.substr(8, 2)))}};
    const chrono::year_month_day after{chrono::sys_days{given} + chrono::days{1}};
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02u-%02u", int(after.year()), unsigned(after.month()),
                  unsigned(after.day()));
    return out;
}

RemoteMethod getHistorico() {
    return RemoteMethod{
        .name = "getHistorico",
        .signature = {ArgKind::Text, ArgKind::DataPacket, ArgKind::Text, ArgKind::Text,
                      ArgKind::Text},
        .writes = false,
        .run = [](db::Connection& connection, CallArguments& args) -> Payload {
            const TableDef& table = historyTable(args.text(0));
            Params params{{"NMTABELA", table.name}, {"DSCHAVE", recordKey(table, args.packet(1))}};
            std::string sql =
                "SELECT H.*, (SELECT O.NMOPERADOR FROM OPERADOR O WHERE O.CDOPERADOR = "
                "H.CDOPERADOR) AS NMOPERADOR FROM HISTALTERACAO H "
                "WHERE H.NMTABELA = :NMTABELA AND H.DSCHAVE = :DSCHAVE";
            if (const std::string& name = args.text(2); !name.empty()) {
                const ColumnDef* column = table.column(name);
                if (column == nullptr || !column->stored) {
                    throw SaveRefused("Campo desconhecido em " + table.name + ": " + name + ".");
                }
                sql += " AND H.NMCOLUNA = :NMCOLUNA";
                params.emplace_back("NMCOLUNA", column->name);
            }
            if (!args.text(3).empty()) {
                sql += " AND H.DTHRALTERACAO >= :DESDE";
                params.emplace_back("DESDE", periodDay(args.text(3), false));
            }
            if (!args.text(4).empty()) {
                sql += " AND H.DTHRALTERACAO < :ANTESDE";
                params.emplace_back("ANTESDE", periodDay(args.text(4), true));
            }
            sql += " ORDER BY H.DTHRALTERACAO DESC, H.NRHISTALTERACAO DESC LIMIT " +
                   std::to_string(kHistoryRows);
            PacketJson json;
            loadTableJson(json.text, connection, tableDef("HISTALTERACAO"), sql, params);
            return json;
        },
    };
}

}  // namespace

void addHistoryMethods(MethodCatalogue& catalogue) {
    catalogue.add(kParGeralModule, getHistorico());
}

}  // namespace vnd::server
