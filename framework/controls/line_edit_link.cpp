#include "framework/controls/line_edit_link.h"

#include "framework/controls/edit_colours.h"
#include "framework/controls/edit_mask_support.h"

namespace vnd::fw {

LineEditLink::LineEditLink(QLineEdit* edit, DataSource* source, const QString& fieldName)
    : FieldLink(edit, source, fieldName),
      ownMask_(editMaskOf(edit)),
      designReadOnly_(edit->isReadOnly()) {
    followEditColours(edit);
    connect(edit, &QLineEdit::textEdited, this, [this] { userChanged(); });
    refresh();
}

void LineEditLink::applyMask() {
    const std::optional<RecordField> f = field();
    const QString fieldMask = f ? QString::fromStdString(f->properties().editMask) : QString();
    const QString classic = fieldMask.isEmpty() ? ownMask_ : fieldMask;
    if (classic != editMaskOf(edit()) || mask_.empty() != classic.isEmpty()) {
        setEditMask(edit(), classic);
        mask_ = EditMask::parse(classic);
    }
    const bool limited = mask_.empty() && f && f->type() == FieldType::String && f->size() > 0;
    edit()->setMaxLength(limited ? f->size() : kNoLimit);
}

void LineEditLink::showValue() {
    applyMask();
    const std::optional<RecordField> f = field();
    const std::string text = !f ? std::string() : mask_.empty() ? f->displayText() : f->asString();
    edit()->setText(QString::fromStdString(text));
}

void LineEditLink::showEditable(bool editable) {
    edit()->setReadOnly(designReadOnly_ || !editable);
}

void LineEditLink::storeValue(const RecordField& field) {
    const QString typed = mask_.empty() ? edit()->text() : mask_.storedText(edit()->displayText());
    field.setText(typed.toStdString());
}

}  // namespace vnd::fw
