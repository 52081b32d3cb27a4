#pragma once
// A date, time or date-time edit (QDateEdit, QTimeEdit, QDateTimeEdit) bound to a date, time,
// date-time or time-of-day text field. An edit that shows a date shows an empty value as a
// blank (its minimum date stands for "no date"); a time-only edit shows an empty value as
// 00:00:00.

#include <QDateTimeEdit>

#include "framework/controls/field_link.h"

namespace vnd::fw {

class DateTimeLink : public FieldLink {
    Q_OBJECT
public:
    DateTimeLink(QDateTimeEdit* edit, DataSource* source, const QString& fieldName);

protected:
    void showValue() override;
    void showEditable(bool editable) override;
    void storeValue(const RecordField& field) override;

private:
    QDateTimeEdit* edit() const { return static_cast<QDateTimeEdit*>(control()); }
    bool showsDate() const;
};

}  // namespace vnd::fw
