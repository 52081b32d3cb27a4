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

class RecordSetRow : public rules::RuleRow {
public:
    explicit RecordSetRow(RecordSet& recordSet) : recordSet_(recordSet) {}

    // Null when the record set has no current row.
    Value value(const std::string& field) const override;
    void setValue(const std::string& field, const Value& value) override;

private:
    RecordSet& recordSet_;
};

}  // namespace vnd::fw
