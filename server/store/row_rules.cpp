#include "server/store/row_rules.h"

#include <stdexcept>

#include "server/store/column_value.h"
#include "server/store/table_store.h"

namespace vnd::server {

SaveRow::SaveRow(const TableDef& table, const std::vector<int>& fieldOf, const Row& newValues,
                 std::function<Value(std::size_t column)> stored, std::optional<int> newRow,
                 const rules::RuleSession& session)
    : table_(table),
      fieldOf_(fieldOf),
      newValues_(newValues),
      stored_(std::move(stored)),
      newRow_(newRow),
      session_(session) {}

std::size_t SaveRow::columnOf(const std::string& field) const {
    const ColumnDef* column = table_.column(field);
    if (column == nullptr) {
        throw std::logic_error("A regra lê o campo " + field + ", que a tabela " + table_.name +
                               " não tem.");
    }
    return std::size_t(column - table_.columns.data());
}

Value SaveRow::value(const std::string& field) const {
    const std::size_t column = columnOf(field);
    if (const auto written = written_.find(column); written != written_.end()) {
        return written->second;
    }
    const int index = fieldOf_[column];
    if (index < 0) return stored_ ? stored_(column) : Value{};
    std::optional<Value> typed =
        asColumnValue(newValues_[std::size_t(index)], table_.columns[column].type);
    if (!typed) throw SaveRefused("O valor do campo " + field + " é inválido.");
    return std::move(*typed);
}

void SaveRow::setValue(const std::string& field, const Value& value) {
    const std::size_t column = columnOf(field);
    std::optional<Value> typed = asColumnValue(value, table_.columns[column].type);
    if (!typed) throw SaveRefused("O valor do campo " + field + " é inválido.");
    written_[column] = std::move(*typed);
}

void runRowRules(const rules::RuleList& rules, const rules::RuleMessages& messages,
                 const TableDef& table, SaveRow& row, const std::vector<bool>* changed) {
    for (const rules::RowRule& rule : rules) {
        if (changed != nullptr) {
            bool reads = false;
            for (const std::string& field : rule.reads) {
                const ColumnDef* column = table.column(field);
                reads = reads || (column != nullptr &&
                                  (*changed)[std::size_t(column - table.columns.data())]);
            }
            if (!reads) continue;
        }
        if (const std::optional<rules::RuleFailure> failure = rule.check(row)) {
            throw SaveRefused(messages.text(*failure));
        }
    }
}

}  // namespace vnd::server
