/*
 * Binds a check box to a flag field by comparing the field's text with the checked value and
 * storing one of two configured values.
 */
#include "framework/controls/check_box_link.h"

#include "framework/controls/read_only_input.h"

namespace vnd::fw {

CheckBoxLink::CheckBoxLink(QCheckBox* box, DataSource* source, const QString& fieldName,
                           const QString& checkedValue, const QString& uncheckedValue)
    : FieldLink(box, source, fieldName), checked_(checkedValue), unchecked_(uncheckedValue) {
    // clicked fires only for user action and not for setChecked, so showing a value never stores
    // it back.
    connect(box, &QCheckBox::clicked, this, [this] { userChanged(); });
    refresh();
}

void CheckBoxLink::showValue() {
    const std::optional<RecordField> f = field();
    // A missing field or any value other than the checked one, compared exactly, shows unchecked.
    box()->setChecked(f && QString::fromStdString(f->asString()) == checked_);
}

void CheckBoxLink::showEditable(bool editable) { setInputReadOnly(box(), !editable); }

void CheckBoxLink::storeValue(const RecordField& field) {
    storeCode(field, box()->isChecked() ? checked_ : unchecked_);
}

}  // namespace vnd::fw
