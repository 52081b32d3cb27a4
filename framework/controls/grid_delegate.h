#pragma once
// Cell editors of a data grid: a drop-down list for a column with a pick list, an edit with a
// lookup button for a column that shows one, a plain edit otherwise; every editor applies its
// column's key filter and starts from the cell's display text.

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

private:
    DataGrid* grid_;
};

}  // namespace vnd::fw
