#pragma once
// A QCheckBox bound to a flag field: checked when the field holds the checked value, unchecked
// for any other value; clicking stores the checked or the unchecked value.

#include <QCheckBox>

#include "framework/controls/field_link.h"

namespace vnd::fw {

class CheckBoxLink : public FieldLink {
    Q_OBJECT
public:
    CheckBoxLink(QCheckBox* box, DataSource* source, const QString& fieldName,
                 const QString& checkedValue, const QString& uncheckedValue);

protected:
    void showValue() override;
    void showEditable(bool editable) override;
    void storeValue(const RecordField& field) override;

private:
    QCheckBox* box() const { return static_cast<QCheckBox*>(control()); }

    QString checked_;
    QString unchecked_;
};

}  // namespace vnd::fw
