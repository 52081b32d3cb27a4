#pragma once
// A grid over the record set of a data source (a QTableView with a RecordSetModel). The
// selected row follows the record set's current row and moving in the grid moves the record
// set (a move that the record set refuses puts the selection back). Cells are edited only
// while the record set edits or inserts the current row: when it stops (a cancel), an open cell
// editor closes without writing its text. Columns can be configured with
// titles, read-only flags, pick lists, key filters and lookup buttons. Leaving a column (for
// another column of the same or of another row) runs the screen's column-exit handler first; a
// failure keeps the cell that was left current.

#include <QTableView>
#include <functional>

#include "framework/controls/record_set_model.h"

class QKeyEvent;

namespace vnd::fw {

class GridDelegate;

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    using QTableView::edit;

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return model_.dataSource(); }
    RecordSetModel& recordSetModel() { return model_; }

    void setColumns(QList<GridColumn> columns);
    // Switches the lookup button of a column's cell editor (screens show it only while the
    // record set may take a new code).
    void setLookupButton(const QString& field, bool shown);
    void setColumnReadOnly(const QString& field, bool readOnly);
    // A cell editor is open.
    bool editingCell() const { return state() == QAbstractItemView::EditingState; }
    // Writes the text of the open cell editor to its field, as leaving the cell would; a text
    // the field refuses throws and the editor stays open. Confirm runs it first, since toolbar
    // buttons take no focus from the editor.
    void writeOpenCellEditor();
    // Field of the current column; empty when none.
    QString currentField() const;
    // Makes the column of `field` current on the current row and gives the grid the focus, as a
    // failed check of that column does.
    void focusField(const QString& field);

    // Runs when the user leaves a column, with the field of the column left, before the record
    // set moves to another row. An error (or Abort) is reported and keeps the left cell current.
    using ColumnExitHandler = std::function<void(const QString& field)>;
    void setColumnExitHandler(ColumnExitHandler handler) { columnExit_ = std::move(handler); }

    // Runs first for every key typed in the grid or in one of its cell editors, with the field
    // of the current column; true swallows the key. Errors are reported and swallow the key.
    using KeyPressHandler = std::function<bool(const QString& field, QKeyEvent& key)>;
    void setKeyPressHandler(KeyPressHandler handler) { keyPressHandler_ = std::move(handler); }
    // For the cell editors: true when the key must not reach the editor.
    bool swallowKey(QKeyEvent& key);

    // For the cell editors.
    void emitLookupClicked(const QString& field) { emit lookupClicked(field); }

signals:
    // The lookup button of the cell editor of `field` was pressed.
    void lookupClicked(const QString& field);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    // Only the current cell opens an editor: Tab's move to the next cell opens none there when
    // the column left refused the move.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    void followRecordSet();
    // Runs the column-exit handler for the cell left; false when it failed.
    bool leaveColumn(const QModelIndex& left);
    void closeCellEditorUnlessEditing();
    // The first time the grid shows fields, each text column takes the width of its field (its
    // characters, up to a limit, never narrower than its title), so that names are not cut or
    // wrapped; widths the user sets afterwards are kept across reloads.
    void sizeColumnsToFields();
    GridColumn* column(const QString& field);

    RecordSetModel model_;
    GridDelegate* delegate_;
    KeyPressHandler keyPressHandler_;
    ColumnExitHandler columnExit_;
    bool following_ = false;
    bool columnsSized_ = false;
};

}  // namespace vnd::fw
