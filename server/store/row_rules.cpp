/*
 * Supplies the row that rules see during a save and runs those rules. SaveRow answers reads by
 * field name from what earlier rules wrote, then the change's value converted to the column type,
 * then the stored value or null; writes are typed and kept aside. runRowRules picks rules by the
 * columns they read, refuses on the first failure, then refuses any rewrite of a column the change
 * sets.
 */
#include "server/store/row_rules.h"

#include <stdexcept>
#include <variant>

#include "gateway/field_value.h"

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

// An unknown field throws logic_error rather than SaveRefused, so a rule naming a missing field
// fails as an error, not as a refusal of the save.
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
    return sent(column);
}

Value SaveRow::sent(std::size_t column) const {
    const int index = fieldOf_[column];
    if (index < 0) return stored_ ? stored_(column) : Value{};
    std::optional<Value> typed =
        asColumnValue(newValues_[std::size_t(index)], table_.columns[column].type);
    if (!typed) {
        throw SaveRefused("O valor do campo " + table_.columns[column].name + " é inválido.");
    }
    return std::move(*typed);
}

// Typing here makes refuseRewrites compare like with like: a rule that writes "42" to an integer
// column keeps 42, which equals a sent 42 and so refuses nothing.
void SaveRow::setValue(const std::string& field, const Value& value) {
    const std::size_t column = columnOf(field);
    std::optional<Value> typed = asColumnValue(value, table_.columns[column].type);
    if (!typed) throw SaveRefused("O valor do campo " + field + " é inválido.");
    written_[column] = std::move(*typed);
}

namespace {

// A value as the refusal shows it: texts in quotes, so that blanks show; null as "vazio".
std::string shown(const Value& value) {
    if (isNull(value)) return "vazio";
    if (std::holds_alternative<std::string>(value)) return "\"" + canonicalText(value) + "\"";
    return canonicalText(value);
}

// Refuses the first value a rule rewrote in a column the change sets.
void refuseRewrites(const SaveRow& row, const std::vector<bool>* changed) {
    // written is ordered by column position, so the value refused is the one in the lowest column.
    for (const auto& [column, normal] : row.written()) {
        if (changed != nullptr && !(*changed)[column]) continue;
        const Value sent = row.sent(column);
        if (sent == normal) continue;
        throw SaveRefused("O valor do campo " + row.table().columns[column].name +
                          " não está na forma normal: foi enviado " + shown(sent) +
                          ", a forma normal é " + shown(normal) + ".");
    }
}

}  // namespace

void runRowRules(const rules::RuleList& rules, const rules::RuleMessages& messages,
                 const TableDef& table, SaveRow& row, const std::vector<bool>* changed) {
    for (const rules::RowRule& rule : rules) {
        if (changed != nullptr) {
            bool reads = false;
            // A field the table lacks counts as unread, and the loop checks every field without
            // stopping at the first match.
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
    // Runs only when every applicable rule passed, so a rule failure is reported before any
    // rewrite.
    refuseRewrites(row, changed);
}

}  // namespace vnd::server
