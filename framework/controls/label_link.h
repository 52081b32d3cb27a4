#pragma once
// A QLabel that shows the display text of one field of the current row, or nothing.

#include <QLabel>

#include "framework/controls/field_link.h"

namespace vnd::fw {

class LabelLink : public FieldLink {
    Q_OBJECT
public:
    LabelLink(QLabel* label, DataSource* source, const QString& fieldName);

protected:
    void showValue() override;
    void showEditable(bool) override {}
    void storeValue(const RecordField&) override {}
};

}  // namespace vnd::fw
