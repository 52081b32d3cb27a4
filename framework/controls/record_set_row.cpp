/*
 * Adapts a record set's current row to the row interface of the rules, reading and writing through
 * the record set's fields. fieldText and storeFieldText build a short-lived row and pass through
 * rules::text and rules::store.
 */
#include "framework/controls/record_set_row.h"

#include "framework/core/host_values.h"
#include "rules/row_values.h"

namespace vnd::fw {

QString fieldText(RecordSet& recordSet, const std::string& field) {
    // A fresh row per call, so its session reflects the host values at that moment.
    return QString::fromStdString(rules::text(RecordSetRow(recordSet), field));
}

void storeFieldText(RecordSet& recordSet, const std::string& field, const QString& text) {
    RecordSetRow row(recordSet);
    rules::store(row, field, text.toStdString());
}

RecordSetRow::RecordSetRow(RecordSet& recordSet)
    : recordSet_(recordSet),
      session_{.operatorCode = Operador().toStdString(), .branchCode = FiliProc().toStdString()} {}

Value RecordSetRow::value(const std::string& field) const {
    // Without a current row, an empty Value is returned rather than asking the field.
    if (recordSet_.currentRow() < 0) return {};
    return recordSet_.field(field).value();
}

void RecordSetRow::setValue(const std::string& field, const Value& value) {
    recordSet_.field(field).setValue(value);
}

}  // namespace vnd::fw
