#pragma once
// The link between one control and one field of the record set shown by a data source: shows
// the field's value of the current row, lets the user type only while the record set is in
// edit or insert state (the control never starts an edit itself), and writes what the user
// typed to the field. A value the field cannot take yet (half a number) stays pending in the
// control and is written when the control is left, where a refusal keeps the focus there.
// Each kind of control has its own link class; the link lives as a child of its control.

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "framework/controls/data_source.h"

class QWidget;

namespace vnd::fw {

class FieldLink : public QObject {
    Q_OBJECT
public:
    FieldLink(QWidget* control, DataSource* source, const QString& fieldName);

    // The link of a control; null for an unbound control.
    static FieldLink* of(const QWidget* control);

    QWidget* control() const { return control_; }
    DataSource* dataSource() const { return source_; }
    const QString& fieldName() const { return fieldName_; }
    void setDataSource(DataSource* source);
    void setFieldName(const QString& fieldName);

    // The field in the current record set; none while unbound, inactive or unknown.
    std::optional<RecordField> field() const;
    // The user may type: the record set edits or inserts a row and the field is not read-only.
    bool editable() const;

    // Writes a pending value; throws what the field refuses.
    void commit();
    // Shows the field's value and state again.
    void refresh();

protected:
    // Field -> control (field() may be none: show an empty control).
    virtual void showValue() = 0;
    // Read-only look and behaviour of the control.
    virtual void showEditable(bool editable) = 0;
    // Control -> field; throws what the field refuses.
    virtual void storeValue(const RecordField& field) = 0;

    // Stores a code as it is; an empty code stores null.
    static void storeCode(const RecordField& field, const QString& code);
    // The user changed the control: write now when possible, else keep it pending.
    void userChanged();
    // While showing, changes of the control are not the user's.
    bool showing() const { return showing_; }

private:
    void connectSource();
    void fieldChanged(int index);

    QWidget* control_;
    QPointer<DataSource> source_;
    QString fieldName_;
    QMetaObject::Connection connections_[5];
    bool showing_ = false;
    bool writing_ = false;
    bool pending_ = false;
};

}  // namespace vnd::fw
