/*
 * A table view over its own model that keeps the grid's current cell and the record set's current
 * row in step in both directions. The following_ flag marks moves made by the grid itself, so that
 * currentChanged neither moves the record set again nor runs the column exit check. User handlers
 * for keys and column exits run through runGuarded; a failure keeps the grid where it was. Column
 * widths are set once from the field definitions, after the record set's fields are known.
 */
#include "framework/controls/data_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>
#include <stdexcept>

#include "framework/controls/event_boundary.h"
#include "framework/controls/grid_delegate.h"

namespace vnd::fw {

DataGrid::DataGrid(QWidget* parent)
    : QTableView(parent), model_(nullptr), delegate_(new GridDelegate(this)) {
    setModel(&model_);
    setItemDelegate(delegate_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    // Qt calls slots in connection order, so the columns are sized before the grid follows the
    // current row.
    connect(&model_, &QAbstractItemModel::modelReset, this, &DataGrid::sizeColumnsToFields);
    connect(&model_, &QAbstractItemModel::modelReset, this, &DataGrid::followRecordSet);
}

void DataGrid::setDataSource(DataSource* source) {
    // All of the old source's connections to this grid are cut, so a replaced source can no longer
    // move or close anything here.
    if (DataSource* old = model_.dataSource()) disconnect(old, nullptr, this, nullptr);
    model_.setDataSource(source);
    if (!source) return;
    connect(source, &DataSource::currentRowChanged, this, &DataGrid::followRecordSet);
    // A state change out of editing, such as a post or a cancel, closes a cell editor left open.
    connect(source, &DataSource::stateChanged, this, &DataGrid::closeCellEditorUnlessEditing);
}

void DataGrid::setColumns(QList<GridColumn> columns) {
    model_.setColumns(std::move(columns));
    // Clearing the flag lets the new columns be sized. If the record set has no fields yet, sizing
    // is retried at the model's next reset.
    columnsSized_ = false;
    sizeColumnsToFields();
}

namespace {

// The width a column needs for the values of its field: a text of its characters (codes are
// digits, the widest of the common characters), or a date or time as the grid shows it; zero
// for numbers, which keep the view's width.
int widthOfValues(const FieldDef& field, const QFontMetrics& metrics) {
    // Wider fields (long observations) start at this many characters; the user widens them.
    constexpr int kWidestStart = 40;
    switch (field.type) {
    case FieldType::String:
        if (field.size <= 0) return 0;
        // Each character is as wide as the wider of the average character and '0'. For example,
        // with a 7 px '0', a size-10 field needs 70 px, and a size-100 field is capped at 40
        // characters, giving 280 px.
        return std::max(metrics.averageCharWidth(), metrics.horizontalAdvance(QLatin1Char('0'))) *
               std::min(field.size, kWidestStart);
    case FieldType::Date:
        return metrics.horizontalAdvance(QStringLiteral("00/00/0000"));
    case FieldType::DateTime:
        return metrics.horizontalAdvance(QStringLiteral("00/00/0000 00:00:00"));
    case FieldType::Time:
        return metrics.horizontalAdvance(QStringLiteral("00:00:00"));
    default:
        return 0;
    }
}

}  // namespace

void DataGrid::sizeColumnsToFields() {
    const RecordSet* set = model_.recordSet();
    if (columnsSized_ || !set || set->fieldCount() == 0) return;
    // Twice the focus frame margin plus 12 px of padding.
    const int margin = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 12;
    for (int column = 0; column < model_.columnCount(); ++column) {
        const int field = set->fieldIndex(model_.fieldAt(column).toStdString());
        if (field < 0) continue;
        const int values = widthOfValues(set->fields()[std::size_t(field)], fontMetrics());
        if (values == 0) continue;
        // The column is never narrower than the header's hint, so its title fits. Numeric and
        // unknown columns keep the view's width.
        setColumnWidth(column, std::max(values + margin, horizontalHeader()->sectionSizeHint(column)));
    }
    // Sized once, so later resets of the model do not undo widths the user changed.
    columnsSized_ = true;
}

void DataGrid::setLookupButton(const QString& field, bool shown) {
    model_.changeColumn(field, [shown](GridColumn& column) { column.lookupButton = shown; });
}

void DataGrid::setColumnReadOnly(const QString& field, bool readOnly) {
    model_.changeColumn(field, [readOnly](GridColumn& column) { column.readOnly = readOnly; });
}

QString DataGrid::currentField() const { return model_.fieldAt(currentIndex().column()); }

bool DataGrid::swallowKey(QKeyEvent& key) {
    if (!keyPressHandler_) return false;
    bool swallow = false;
    const QString field = currentField();
    // A handler that throws swallows the key, so the default handling does not also run.
    if (!runGuarded([&] { swallow = keyPressHandler_(field, key); })) return true;
    return swallow;
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
    if (swallowKey(*event)) return;
    QTableView::keyPressEvent(event);
}

void DataGrid::focusField(const QString& field) {
    const int column = model_.columnOf(field);
    RecordSet* set = model_.recordSet();
    if (column < 0 || !set) throw std::logic_error("coluna sem campo: " + field.toStdString());
    following_ = true;
    // Uses the record set's current row, or row 0 when there is none. following_ keeps the move
    // from reaching the record set or the column exit check.
    setCurrentIndex(model_.index(std::max(set->currentRow(), 0), column));
    following_ = false;
    setFocus(Qt::OtherFocusReason);
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (following_ || !current.isValid()) return;
    // The column exit check runs before any row move. If it refuses, the record set is not moved.
    if (previous.isValid() && previous.column() != current.column() && !leaveColumn(previous))
        return;
    RecordSet* set = model_.recordSet();
    if (!set || current.row() == set->currentRow()) return;
    // If the record set refuses the move, the grid snaps back to the row that is still current.
    if (!runGuarded([&] { set->moveTo(current.row()); })) followRecordSet();
}

bool DataGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Only the current cell opens an editor. A click on another row first goes through
    // currentChanged, and if that move was refused, the cell is no longer current.
    if (index.isValid() && index != currentIndex()) return false;
    return QTableView::edit(index, trigger, event);
}

bool DataGrid::leaveColumn(const QModelIndex& left) {
    // With no exit handler every column may be left.
    if (!columnExit_) return true;
    const QModelIndex target = currentIndex();
    // following_ keeps the restore below from re-entering currentChanged.
    following_ = true;
    const bool passed = runGuarded([&] { columnExit_(model_.fieldAt(left.column())); });
    // The handler may have put the focus on a column of its own; otherwise the cell left
    // stays current.
    if (!passed && currentIndex() == target) setCurrentIndex(left);
    following_ = false;
    return passed;
}

// Writes the open editor's text into the record set's field without closing the editor. Nothing
// happens without an editor, without a record set, or on a read-only cell.
void DataGrid::writeOpenCellEditor() {
    QWidget* editor = delegate_->openEditor();
    RecordSet* set = model_.recordSet();
    const QModelIndex cell = currentIndex();
    if (!editor || !set || !(model_.flags(cell) & Qt::ItemIsEditable)) return;
    const int field = set->fieldIndex(model_.fieldAt(cell.column()).toStdString());
    set->field(field).setText(GridDelegate::editorText(editor).toStdString());
}

void DataGrid::closeCellEditorUnlessEditing() {
    const RecordSet* set = model_.recordSet();
    // While the record set is editing, the editor stays open. Otherwise it is closed with NoHint,
    // dropping its text uncommitted.
    if (set && isEditing(set->state())) return;
    if (QWidget* editor = delegate_->openEditor())
        closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void DataGrid::followRecordSet() {
    const RecordSet* set = model_.recordSet();
    // With no current row (-1) the grid is left as it is.
    if (!set || set->currentRow() < 0) return;
    following_ = true;
    // Keeps the current column, or uses column 0 when no cell is current.
    const int column = std::max(currentIndex().column(), 0);
    setCurrentIndex(model_.index(set->currentRow(), column));
    following_ = false;
}

}  // namespace vnd::fw
