/*
 * Supplies the cell editors of a DataGrid and moves text between them and the model. createEditor
 * picks a combo box for a pick list, then a LookupCellEditor for a lookup column, else a frameless
 * line edit. Any line edit gets the field's edit mask and the column's key filter. Each editor
 * gets an EditorKeys so that DataGrid::swallowKey sees every key press first. openEditor_ holds
 * the last editor created and turns null when that editor is destroyed. setModelData writes
 * editorText as the edit role. eventFilter leaves out a focus loss caused by a container briefly
 * taking the focus.
 */
#include "framework/controls/grid_delegate.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include "framework/controls/data_grid.h"
#include "framework/controls/edit_mask_support.h"
#include "framework/controls/event_boundary.h"
#include "framework/controls/focus_handlers.h"
#include "framework/controls/key_filter.h"

namespace vnd::fw {
namespace {

// Hands every key typed in a cell editor to the grid's key handler first.
class EditorKeys : public QObject {
public:
    // A child of the editor, so the filter goes with it.
    EditorKeys(QWidget* editor, DataGrid* grid) : QObject(editor), grid_(grid) {
        editor->installEventFilter(this);
    }

protected:
    // When swallowKey returns true, the key never reaches the editor; every other event passes on.
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::KeyPress &&
               grid_->swallowKey(*static_cast<QKeyEvent*>(event));
    }

private:
    DataGrid* grid_;
};

// An edit with a button that asks the screen to look the code up.
class LookupCellEditor : public QWidget {
public:
    LookupCellEditor(QWidget* parent, DataGrid* grid, const QString& field)
        : QWidget(parent), edit_(new QLineEdit(this)) {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* button = new QToolButton(this);
        button->setText(QStringLiteral("..."));
        // The focus stays in the edit while the button is clicked.
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(edit_);
        layout->addWidget(button);
        // Focus given to the editor lands in its edit.
        setFocusProxy(edit_);
        connect(button, &QToolButton::clicked, this,
                [grid, field] { runGuarded([&] { grid->emitLookupClicked(field); }); });
    }

    QLineEdit* edit() const { return edit_; }

private:
    QLineEdit* edit_;
};

QLineEdit* lineEditOf(QWidget* editor) {
    // LookupCellEditor declares no Q_OBJECT, so dynamic_cast finds it where qobject_cast cannot.
    if (auto* lookup = dynamic_cast<LookupCellEditor*>(editor)) return lookup->edit();
    return qobject_cast<QLineEdit*>(editor);
}

}  // namespace

GridDelegate::GridDelegate(DataGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const {
    const RecordSetModel& model = grid_->recordSetModel();
    const GridColumn* column = model.columnAt(index.column());
    QWidget* editor = nullptr;
    // A column with both a pick list and a lookup button gets the drop-down list.
    if (column && !column->pickList.isEmpty()) {
        auto* combo = new QComboBox(parent);
        combo->addItems(column->pickList);
        editor = combo;
    } else if (column && column->lookupButton) {
        editor = new LookupCellEditor(parent, grid_, column->field);
    } else {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        editor = edit;
    }
    if (QLineEdit* edit = lineEditOf(editor)) {
        const RecordSet* set = model.recordSet();
        // -1 without a record set, so no mask is set.
        const int field = set ? set->fieldIndex(model.fieldAt(index.column()).toStdString()) : -1;
        if (field >= 0)
            setEditMask(edit, QString::fromStdString(set->fieldProperties(field).editMask));
        // An empty filter installs nothing.
        if (column && column->keyFilter) installKeyFilter(edit, column->keyFilter);
        // The keys go to the focused edit, not to the lookup wrapper around it.
        new EditorKeys(edit, grid_);
    } else {
        new EditorKeys(editor, grid_);
    }
    // mutable: createEditor is const.
    openEditor_ = editor;
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // findText gives -1 for a text not in the list, leaving the combo with no selection.
        combo->setCurrentIndex(combo->findText(index.data(Qt::DisplayRole).toString()));
    } else if (QLineEdit* edit = lineEditOf(editor)) {
        const bool masked = !editMaskOf(edit).isEmpty();
        // A masked edit starts from the edit-role value rather than the display form.
        edit->setText(index.data(masked ? Qt::EditRole : Qt::DisplayRole).toString());
    }
}

QString GridDelegate::editorText(QWidget* editor) {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) return combo->currentText();
    if (QLineEdit* edit = lineEditOf(editor)) return maskedText(edit);
    return {};
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const {
    model->setData(index, editorText(editor), Qt::EditRole);
}

bool GridDelegate::eventFilter(QObject* editor, QEvent* event) {
    // The editor keeps its text and stays open; the focus comes straight back to it.
    if (event->type() == QEvent::FocusOut &&
        focusTakenByContainerOf(qobject_cast<QWidget*>(editor)))
        return false;
    return QStyledItemDelegate::eventFilter(editor, event);
}

}  // namespace vnd::fw
