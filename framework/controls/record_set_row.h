#pragma once
// The current row of a record set as the rules and the handlers of a screen read and write it:
// as a row of the row rules (rules/row_rule.h), and field by field as text.

#include <QString>
#include <string>

#include "gateway/record_set.h"
#include "rules/row_rule.h"

namespace vnd::fw {

// The field's canonical text; empty when the record set has no current row.
QString fieldText(RecordSet& recordSet, const std::string& field);
// Writes the text unless the field holds it already (an empty text writes null), so that a
// post that changes nothing leaves no change to send.
void storeFieldText(RecordSet& recordSet, const std::string& field, const QString& text);

// The session is the host's: the logged-in operator and the branch it processes.
class RecordSetRow : public rules::RuleRow {
public:
    explicit RecordSetRow(RecordSet& recordSet);

    // Null when the record set has no current row.
    Value value(const std::string& field) const override;
    void setValue(const std::string& field, const Value& value) override;
    // The row is new while it is inserted, and until a save merges it.
    std::optional<int> newRow() const override { return recordSet_.newRowNumber(); }
    const rules::RuleSession& session() const override { return session_; }

private:
    RecordSet& recordSet_;
    rules::RuleSession session_;
};

}  // namespace vnd::fw
