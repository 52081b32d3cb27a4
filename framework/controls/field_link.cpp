/*
 * Carries values between a control and a field of its data source's current row. The constructor
 * connects the source's signals and registers commit as the control's commit action, which the
 * focus dispatcher runs before the exit handlers. Field to control goes through refresh, with
 * showing_ set so the control's own change signals are ignored. Control to field goes through
 * userChanged, which writes at once or marks the value pending. commit writes a pending value when
 * the control is left. writing_ keeps the link's own write from being shown back into the control.
 */
#include "framework/controls/field_link.h"

#include <QWidget>

#include "framework/controls/attached.h"
#include "framework/controls/event_boundary.h"
#include "framework/controls/focus_handlers.h"
#include "gateway/record_set_error.h"

namespace vnd::fw {

FieldLink::FieldLink(QWidget* control, DataSource* source, const QString& fieldName)
    : QObject(control), control_(control), source_(source), fieldName_(fieldName) {
    setObjectName(QStringLiteral("vndFieldLink"));
    connectSource();
    // A throw from commit refuses the leave, and the focus returns to this control.
    setCommitAction(control, [this] { commit(); });
}

FieldLink* FieldLink::of(const QWidget* control) { return attachedTo<FieldLink>(control); }

void FieldLink::setDataSource(DataSource* source) {
    // The old source's signals must stop refreshing this link; a pending value belonged to the old
    // field, so it is dropped.
    for (QMetaObject::Connection& connection : connections_) disconnect(connection);
    source_ = source;
    pending_ = false;
    connectSource();
    refresh();
}

void FieldLink::setFieldName(const QString& fieldName) {
    fieldName_ = fieldName;
    pending_ = false;
    refresh();
}

void FieldLink::connectSource() {
    if (!source_) return;
    // Any change of the whole set, row or state discards a pending value and shows the field
    // afresh.
    const auto all = [this] {
        pending_ = false;
        refresh();
    };
    connections_[0] = connect(source_, &DataSource::recordSetChanged, this, all);
    connections_[1] = connect(source_, &DataSource::dataReloaded, this, all);
    connections_[2] = connect(source_, &DataSource::currentRowChanged, this, all);
    connections_[3] = connect(source_, &DataSource::stateChanged, this, all);
    connections_[4] = connect(source_, &DataSource::fieldChanged, this, &FieldLink::fieldChanged);
}

std::optional<RecordField> FieldLink::field() const {
    RecordSet* set = source_ ? source_->recordSet() : nullptr;
    // An inactive set or an empty name gives none; fieldIndex is negative for a name the set does
    // not know.
    if (!set || !set->active() || fieldName_.isEmpty()) return std::nullopt;
    const int index = set->fieldIndex(fieldName_.toStdString());
    if (index < 0) return std::nullopt;
    return set->field(index);
}

bool FieldLink::editable() const {
    const std::optional<RecordField> f = field();
    // f is checked first, and field() is none without a source, so source_ is not null here.
    return f && source_->editing() && !f->properties().readOnly;
}

void FieldLink::refresh() {
    showing_ = true;
    showEditable(editable());
    showValue();
    showing_ = false;
}

void FieldLink::fieldChanged(int index) {
    const std::optional<RecordField> f = field();
    // Only this link's field, and not while this link is writing it.
    if (writing_ || !f || f->index() != index) return;
    pending_ = false;
    refresh();
}

void FieldLink::storeCode(const RecordField& field, const QString& code) {
    if (code.isEmpty()) {
        field.setNull();
    } else {
        field.setString(code.toStdString());
    }
}

void FieldLink::userChanged() {
    if (showing_) return;
    const std::optional<RecordField> f = field();
    if (!f || !editable()) return;
    writing_ = true;
    // A RecordSetError is caught inside the action, so it is kept pending and not reported; any
    // other error is reported by runGuarded.
    runGuarded([&] {
        try {
            storeValue(*f);
            pending_ = false;
        } catch (const RecordSetError&) {
            pending_ = true;  // reported when the control is left
        }
    });
    writing_ = false;
}

void FieldLink::commit() {
    if (!pending_) return;
    const std::optional<RecordField> f = field();
    // When the field is gone or no longer editable, the pending value is dropped and the leave
    // goes on.
    if (!f || !editable()) {
        pending_ = false;
        return;
    }
    // If this throws, pending_ stays true and the error reaches the focus dispatcher.
    storeValue(*f);
    pending_ = false;
    refresh();
}

}  // namespace vnd::fw
