#include "framework/controls/memo_link.h"

#include "framework/controls/edit_colours.h"

namespace vnd::fw {

MemoLink::MemoLink(QPlainTextEdit* memo, DataSource* source, const QString& fieldName)
    : FieldLink(memo, source, fieldName), designReadOnly_(memo->isReadOnly()) {
    followEditColours(memo);
    connect(memo, &QPlainTextEdit::textChanged, this, [this] { userChanged(); });
    refresh();
}

void MemoLink::showValue() {
    const std::optional<RecordField> f = field();
    const QString text = f ? QString::fromStdString(f->displayText()) : QString();
    if (memo()->toPlainText() != text) memo()->setPlainText(text);
}

void MemoLink::showEditable(bool editable) { memo()->setReadOnly(designReadOnly_ || !editable); }

void MemoLink::storeValue(const RecordField& field) {
    field.setText(memo()->toPlainText().toStdString());
}

}  // namespace vnd::fw
