/*
 * Keeps a plain-text edit in step with its field and refuses any edit that would go past the
 * field's width. showValue puts the record's text in the edit and in accepted_. textChanged checks
 * each change against beyondWidth and either restores accepted_ or accepts the new text and
 * reports it through userChanged. storeValue writes the edit's text back to the field.
 */
#include "framework/controls/memo_link.h"

#include <QSignalBlocker>
#include <QTextCursor>

#include "framework/controls/edit_colours.h"

namespace vnd::fw {

MemoLink::MemoLink(QPlainTextEdit* memo, DataSource* source, const QString& fieldName)
    : FieldLink(memo, source, fieldName), designReadOnly_(memo->isReadOnly()) {
    followEditColours(memo);
    connect(memo, &QPlainTextEdit::textChanged, this, [this] { textChanged(); });
    refresh();
}

void MemoLink::showValue() {
    const std::optional<RecordField> f = field();
    const QString text = f ? QString::fromStdString(f->displayText()) : QString();
    // accepted_ takes the shown text, so a later over-long change falls back to the record's
    // value.
    accepted_ = text;
    // Unchanged text is not set again, which would move the cursor to the start.
    if (memo()->toPlainText() != text) memo()->setPlainText(text);
}

bool MemoLink::beyondWidth(const QString& text) const {
    const std::optional<RecordField> f = field();
    // A missing field, or a size of zero or less, means no limit.
    if (!f || f->size() <= 0) return false;
    if (f->type() == FieldType::String) return text.size() > f->size();
    // A memo counts UTF-8 bytes: "ção" is 3 characters but 4 bytes, so it overflows a 3-byte memo.
    return f->type() == FieldType::Memo && text.toUtf8().size() > f->size();
}

void MemoLink::textChanged() {
    if (showing()) return;
    const QString text = memo()->toPlainText();
    if (beyondWidth(text)) {
        // The cursor moves back by the length the change added: with accepted_ "abc", pasting "XY"
        // after "a" gives "aXYbc" with the cursor at 3, and 3 - (5 - 3) = 1 puts it back where the
        // paste began.
        const qsizetype cursor =
            memo()->textCursor().position() - (text.size() - accepted_.size());
        // Without the blocker, setPlainText would re-enter textChanged and report the restore as a
        // user change.
        const QSignalBlocker hold(memo());
        memo()->setPlainText(accepted_);
        QTextCursor back = memo()->textCursor();
        // The position is clamped to the restored text, since a removal can make it negative.
        back.setPosition(int(qBound(qsizetype(0), cursor, accepted_.size())));
        memo()->setTextCursor(back);
        return;
    }
    accepted_ = text;
    userChanged();
}

void MemoLink::showEditable(bool editable) { memo()->setReadOnly(designReadOnly_ || !editable); }

void MemoLink::storeValue(const RecordField& field) {
    field.setText(memo()->toPlainText().toStdString());
}

}  // namespace vnd::fw
