/*
 * Presents a data source's record set as a Qt table. It listens to the source's signals and turns
 * them into model resets or dataChanged repaints. Columns map to fields by name through fieldAt
 * and fieldIndex. data reads the stored rows, or the live field values for the row being edited.
 * flags and setData allow editing only of the current row while the record set edits.
 */
#include "framework/controls/record_set_model.h"

#include "framework/controls/event_boundary.h"
#include "framework/core/model_roles.h"
#include "gateway/captions.h"
#include "gateway/field_value.h"

namespace vnd::fw {

RecordSetModel::RecordSetModel(DataSource* source, QObject* parent)
    : QAbstractTableModel(parent), source_(source) {
    // Called for a null source too; connectSource then connects nothing.
    connectSource();
}

void RecordSetModel::setDataSource(DataSource* source) {
    beginResetModel();
    // Each slot of connections_ holds one connection made by connectSource, so the old source's
    // signals stop reaching the model.
    for (QMetaObject::Connection& connection : connections_) disconnect(connection);
    source_ = source;
    // Connecting inside the reset means views query the new source only after endResetModel.
    connectSource();
    endResetModel();
}

void RecordSetModel::setColumns(QList<GridColumn> columns) {
    beginResetModel();
    columns_ = std::move(columns);
    endResetModel();
}

void RecordSetModel::connectSource() {
    if (!source_) return;
    connections_[0] = connect(source_, &DataSource::recordSetChanged, this, &RecordSetModel::reset);
    connections_[1] = connect(source_, &DataSource::dataReloaded, this, &RecordSetModel::reset);
    connections_[2] =
        connect(source_, &DataSource::currentRowChanged, this, &RecordSetModel::rowChanged);
    connections_[3] =
        connect(source_, &DataSource::stateChanged, this, &RecordSetModel::rowChanged);
    // A field change repaints only the current row's cells whose column maps to that field; with
    // no current row (-1) the loop does not run.
    connections_[4] = connect(source_, &DataSource::fieldChanged, this, [this](int field) {
        const RecordSet* set = recordSet();
        const int row = set ? set->currentRow() : -1;
        for (int column = 0; row >= 0 && column < columnCount(); ++column) {
            if (fieldIndex(column) == field)
                emit dataChanged(index(row, column), index(row, column));
        }
    });
}

void RecordSetModel::reset() {
    beginResetModel();
    endResetModel();
}

// A row or state change can alter which row shows typed values and which cells are editable, so
// the whole table is repainted.
void RecordSetModel::rowChanged() {
    if (rowCount() > 0 && columnCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}

bool RecordSetModel::changeColumn(const QString& field,
                                  const std::function<void(GridColumn&)>& change) {
    const int column = columnOf(field);
    // Without configured columns, columnOf can still find a record-set field, but its index is
    // past columns_, so nothing changes and false is returned.
    if (column < 0 || column >= columns_.size()) return false;
    change(columns_[column]);
    emit headerDataChanged(Qt::Horizontal, column, column);
    if (rowCount() > 0) emit dataChanged(index(0, column), index(rowCount() - 1, column));
    return true;
}

const GridColumn* RecordSetModel::columnAt(int column) const {
    return column >= 0 && column < columns_.size() ? &columns_[column] : nullptr;
}

QString RecordSetModel::fieldAt(int column) const {
    if (const GridColumn* settings = columnAt(column)) return settings->field;
    const RecordSet* set = recordSet();
    // Without configured columns, column n is the record set's n-th field.
    return set && column >= 0 && column < set->fieldCount()
               ? QString::fromStdString(set->fields()[column].name)
               : QString();
}

int RecordSetModel::columnOf(const QString& field) const {
    for (int column = 0; column < columnCount(); ++column) {
        // Names match ignoring case, and the first match wins.
        if (fieldAt(column).compare(field, Qt::CaseInsensitive) == 0) return column;
    }
    return -1;
}

int RecordSetModel::fieldIndex(int column) const {
    const RecordSet* set = recordSet();
    // -1 when there is no record set; the record set resolves the name.
    return set ? set->fieldIndex(fieldAt(column).toStdString()) : -1;
}

int RecordSetModel::rowCount(const QModelIndex& parent) const {
    const RecordSet* set = recordSet();
    // An inactive record set shows no rows, even if it reports a row count.
    return parent.isValid() || !set || !set->active() ? 0 : set->rowCount();
}

int RecordSetModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // Configured columns decide the count even when some name no field.
    if (!columns_.isEmpty()) return int(columns_.size());
    const RecordSet* set = recordSet();
    return set ? set->fieldCount() : 0;
}

QVariant RecordSetModel::data(const QModelIndex& index, int role) const {
    RecordSet* set = recordSet();
    const int field = fieldIndex(index.column());
    // Columns naming no field and rows past the end give an empty value.
    if (!set || field < 0 || index.row() >= rowCount()) return {};
    // The current row shows what is being typed while the record set edits it.
    const bool typing = isEditing(set->state()) && index.row() == set->currentRow();
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromStdString(typing ? set->field(field).displayText()
                                                 : set->displayTextAt(index.row(), field));
        case Qt::EditRole:
            return QString::fromStdString(
                canonicalText(typing ? set->value(field) : set->valueAt(index.row(), field)));
        default:
            return {};
    }
}

QVariant RecordSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString field = fieldAt(section);
    // The field name is given even for columns with a title.
    if (role == FieldNameRole) return field;
    if (role != Qt::DisplayRole) return {};
    if (const GridColumn* settings = columnAt(section); settings && !settings->title.isEmpty()) {
        return settings->title;
    }
    const RecordSet* set = recordSet();
    if (const int index = fieldIndex(section); set && index >= 0) {
        const std::string& label = set->fieldProperties(index).displayLabel;
        if (!label.empty()) return QString::fromStdString(label);
    }
    // Last fallback when neither a grid title nor a display label is set.
    return QString::fromStdString(columnCaptionOr(field.toStdString()));
}

Qt::ItemFlags RecordSetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const RecordSet* set = recordSet();
    const int field = fieldIndex(index.column());
    const GridColumn* settings = columnAt(index.column());
    // Editable only on the current row in an editing state, and only when neither the column nor
    // the field is read-only.
    const bool editable = set && field >= 0 && isEditing(set->state()) &&
                          index.row() == set->currentRow() && !(settings && settings->readOnly) &&
                          !set->fieldProperties(field).readOnly;
    return editable ? flags | Qt::ItemIsEditable : flags;
}

bool RecordSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Rechecking flags here refuses writes from code that bypasses the view's edit check.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    RecordSet* set = recordSet();
    const int field = fieldIndex(index.column());
    // The typed text goes through the field's setText inside runGuarded, whose result is returned.
    return runGuarded([&] { set->field(field).setText(value.toString().toStdString()); });
}

}  // namespace vnd::fw
