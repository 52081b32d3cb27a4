/*
 * Binds a QDateTimeEdit to a record field, converting between the edit's value and the field's ISO
 * text in both directions. For an edit that shows a date, its minimum date kNoDate stands for a
 * null value: showValue puts a null or empty field at kNoDate, and storeValue writes kNoDate back
 * as null.
 */
#include "framework/controls/date_time_link.h"

#include "framework/controls/edit_colours.h"

namespace vnd::fw {
namespace {

const QDate kNoDate(1900, 1, 1);

}  // namespace

DateTimeLink::DateTimeLink(QDateTimeEdit* edit, DataSource* source, const QString& fieldName)
    : FieldLink(edit, source, fieldName) {
    if (showsDate()) {
        // At its minimum date the edit shows the special value text, a blank, instead of the date.
        edit->setMinimumDate(kNoDate);
        edit->setSpecialValueText(QStringLiteral(" "));
    }
    followEditColours(edit);
    connect(edit, &QDateTimeEdit::dateTimeChanged, this, [this] { userChanged(); });
    refresh();
}

bool DateTimeLink::showsDate() const {
    return (edit()->displayedSections() & QDateTimeEdit::DateSections_Mask) != 0;
}

void DateTimeLink::showValue() {
    const std::optional<RecordField> f = field();
    const QString text = f && !f->isNull() ? QString::fromStdString(f->asString()) : QString();
    if (text.isEmpty()) {
        // A time-only edit has no blank to show, so an empty value appears as 00:00:00; the date
        // part it gets is not shown.
        edit()->setDateTime(QDateTime(showsDate() ? kNoDate : QDate::currentDate(), QTime(0, 0)));
        return;
    }
    switch (f->type()) {
        case FieldType::Date:
            edit()->setDate(QDate::fromString(text, Qt::ISODate));
            break;
        case FieldType::DateTime:
            edit()->setDateTime(QDateTime::fromString(text, Qt::ISODate));
            break;
        default:  // a time, or a time of day kept as text
            edit()->setTime(QTime::fromString(text, Qt::ISODate));
            break;
    }
}

void DateTimeLink::showEditable(bool editable) { edit()->setReadOnly(!editable); }

void DateTimeLink::storeValue(const RecordField& field) {
    // A date-showing edit left at its minimum stores null, so kNoDate itself can never be stored
    // as a real date.
    if (showsDate() && edit()->date() == kNoDate) {
        field.setNull();
        return;
    }
    switch (field.type()) {
        case FieldType::Date:
            field.setString(edit()->date().toString(Qt::ISODate).toStdString());
            break;
        case FieldType::DateTime:
            field.setString(edit()->dateTime().toString(Qt::ISODate).toStdString());
            break;
        default:
            field.setString(edit()->time().toString(Qt::ISODate).toStdString());
            break;
    }
}

}  // namespace vnd::fw
