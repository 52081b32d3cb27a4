#include "framework/controls/line_edit_link.h"

#include <QKeyEvent>
#include <algorithm>

#include "framework/controls/edit_colours.h"
#include "framework/controls/edit_mask_support.h"

namespace vnd::fw {

LineEditLink::LineEditLink(QLineEdit* edit, DataSource* source, const QString& fieldName)
    : FieldLink(edit, source, fieldName),
      ownMask_(editMaskOf(edit)),
      designLimit_(edit->maxLength()),
      designReadOnly_(edit->isReadOnly()) {
    followEditColours(edit);
    edit->installEventFilter(this);
    // The text before a user's change: which of the two signals comes first is Qt's to choose.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        previous_ = current_;
        current_ = text;
    });
    connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        keepDesignLimit(text);
        userChanged();
    });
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

bool LineEditLink::eventFilter(QObject* watched, QEvent* event) {
    // Compared as a widget: focus events still reach the filter while the edit is destroyed.
    if (watched != control() || event->type() != QEvent::KeyPress || !mask_.empty()) return false;
    // The .ui limit holds for what is typed; the edit's own maximum is the field's width, so
    // that a longer value stored by another program is shown whole.
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    if (typed.isEmpty() || !typed.at(0).isPrint()) return false;
    const qsizetype kept = edit()->text().size() - edit()->selectedText().size();
    return kept + typed.size() > designLimit_;
}

void LineEditLink::keepDesignLimit(const QString& edited) {
    if (!mask_.empty() || edited.size() <= designLimit_) return;
    const QString& before = current_ == edited ? previous_ : current_;
    // What the edit kept of the text before is a common start and a common end; the rest of
    // the new text is what the user inserted.
    const qsizetype shorter = std::min(before.size(), edited.size());
    qsizetype start = 0;
    while (start < shorter && before.at(start) == edited.at(start)) ++start;
    qsizetype end = 0;
    while (end < shorter - start &&
           before.at(before.size() - 1 - end) == edited.at(edited.size() - 1 - end)) {
        ++end;
    }
    const qsizetype inserted = edited.size() - start - end;
    const qsizetype room = std::max<qsizetype>(0, designLimit_ - start - end);
    if (inserted <= room) return;
    edit()->setText(edited.left(start + room) + edited.right(end));
    edit()->setCursorPosition(int(start + room));
}

void LineEditLink::showEditable(bool editable) {
    edit()->setReadOnly(designReadOnly_ || !editable);
}

void LineEditLink::storeValue(const RecordField& field) {
    const QString typed = mask_.empty() ? edit()->text() : mask_.storedText(edit()->displayText());
    field.setText(typed.toStdString());
}

}  // namespace vnd::fw
