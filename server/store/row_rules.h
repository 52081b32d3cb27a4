#pragma once
// The row rules a save method runs on the rows it would store (rules/), and the row those rules
// read on the server.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "db/database.h"
#include "gateway/data_packet.h"
#include "rules/row_rule.h"
#include "rules/rule_messages.h"
#include "server/dictionary/dictionary.h"

namespace vnd::server {

// An area's rules with the texts of their failures. `forSave` builds the list for one save; the
// rules that read other rows read them through the given connection, inside the save's
// transaction.
struct RowRules {
    std::function<rules::RuleList(db::Connection&)> forSave;
    const rules::RuleMessages* messages = nullptr;
};

// The row a save would store: the new values of the change, converted to the columns' types,
// and, for the columns the change does not carry, the stored values (an update) or null (an
// insert). What the rules write (their normalisations) the later rules read; the save never
// stores them: the client merges its change log on success, so the stored row must be the one
// it sent, and a row that a rule would still rewrite is refused instead (runRowRules).
class SaveRow : public rules::RuleRow {
public:
    // `fieldOf` gives, per table column, its field in the change or -1. `stored` reads a
    // stored column of the row (empty for an insert). `newRow`: the row's number among the
    // inserts of the save, none for an update; `session`: the call's operator and branch.
    SaveRow(const TableDef& table, const std::vector<int>& fieldOf, const Row& newValues,
            std::function<Value(std::size_t column)> stored, std::optional<int> newRow,
            const rules::RuleSession& session);

    Value value(const std::string& field) const override;
    void setValue(const std::string& field, const Value& value) override;
    std::optional<int> newRow() const override { return newRow_; }
    const rules::RuleSession& session() const override { return session_; }

    // The values the rules wrote, by table column.
    const std::map<std::size_t, Value>& written() const { return written_; }
    // The column's value as the change gives it (or as stored, or null), before any rule wrote.
    Value sent(std::size_t column) const;
    const TableDef& table() const { return table_; }

private:
    std::size_t columnOf(const std::string& field) const;

    const TableDef& table_;
    const std::vector<int>& fieldOf_;
    const Row& newValues_;
    std::function<Value(std::size_t)> stored_;
    std::map<std::size_t, Value> written_;  // by table column
    std::optional<int> newRow_;
    const rules::RuleSession& session_;
};

// Runs the rules that apply: every rule when `changed` is null (an inserted row), else the
// rules that read a column `changed` marks (per table column). The first failure refuses the
// save with its text (SaveRefused). When every rule passes, a value a rule would rewrite (one
// that is not in the normal form the screen sends) refuses the save too, naming the field, the
// value sent and the normal one: on an inserted row any such value, on an updated row one of a
// column the update changes (a stored value the update does not touch never blocks it).
void runRowRules(const rules::RuleList& rules, const rules::RuleMessages& messages,
                 const TableDef& table, SaveRow& row, const std::vector<bool>* changed);

}  // namespace vnd::server
