/*
 * Shows a field's display text in a QLabel and never writes back: showEditable and storeValue do
 * nothing, and the constructor refreshes once so the label starts filled.
 */
#include "framework/controls/label_link.h"

namespace vnd::fw {

LabelLink::LabelLink(QLabel* label, DataSource* source, const QString& fieldName)
    : FieldLink(label, source, fieldName) {
    refresh();
}

void LabelLink::showValue() {
    const std::optional<RecordField> f = field();
    // A negative current row (no row) leaves the label empty.
    const bool onRow = f && dataSource()->recordSet()->currentRow() >= 0;
    static_cast<QLabel*>(control())->setText(onRow ? QString::fromStdString(f->displayText())
                                                   : QString());
}

}  // namespace vnd::fw
