#pragma once
// Cell editors of a data grid: a drop-down list for a column with a pick list, an edit with a
// lookup button for a column that shows one, a plain edit otherwise; every editor applies its
// column's key filter and starts from the cell's display text. An editor writes its text when it
// loses the focus to another control, not when a container takes the focus for a moment on a
// toolbar click (focus_handlers.h): cancel then throws the text away unwritten.

#include <QPointer>
#include <QStyledItemDelegate>

namespace vnd::fw {

class DataGrid;

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridDelegate(DataGrid* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

    // The cell editor open now, if any, and the text it would write.
    QWidget* openEditor() const { return openEditor_; }
    static QString editorText(QWidget* editor);

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    DataGrid* grid_;
    mutable QPointer<QWidget> openEditor_;
};

}  // namespace vnd::fw
