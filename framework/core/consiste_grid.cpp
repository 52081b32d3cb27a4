/*
 * Finds a field's column through the grid's model and reads that column's cell in the current row.
 */
#include "framework/core/consiste_grid.h"

#include <QAbstractItemView>
#include <stdexcept>

#include "framework/core/model_roles.h"

namespace vnd::fw {

int IndiceCol(const QAbstractItemView& grid, const QString& field) {
    const QAbstractItemModel* model = grid.model();
    // A grid with no model has no columns, so -1.
    return model ? fieldColumn(*model, field) : -1;
}

QString GridText(const QAbstractItemView& grid, const QString& field, bool displayed) {
    const int column = IndiceCol(grid, field);
    if (column < 0) {
        throw std::logic_error("a grade " + grid.objectName().toStdString() +
                               " não mostra o campo " + field.toStdString());
    }
    const QModelIndex current = grid.currentIndex();
    if (!current.isValid()) return {};
    // The cell is taken with the current index's parent, so in a tree it stays in the same row
    // under the same item.
    const QModelIndex cell = grid.model()->index(current.row(), column, current.parent());
    return cell.data(displayed ? Qt::DisplayRole : Qt::EditRole).toString();
}

}  // namespace vnd::fw
