/*
 * Finds a model column by field name, ignoring letter case.
 */
#include "framework/core/model_roles.h"

namespace vnd::fw {

int fieldColumn(const QAbstractItemModel& model, const QString& field) {
    // FieldNameRole is searched across all columns first, and header text only when no column
    // carries the name. A header text therefore never wins over a field name held by another
    // column.
    for (int role : {FieldNameRole, int(Qt::DisplayRole)}) {
        for (int column = 0; column < model.columnCount(); ++column) {
            QString name = model.headerData(column, Qt::Horizontal, role).toString();
            if (name.compare(field, Qt::CaseInsensitive) == 0) return column;
        }
    }
    return -1;
}

}  // namespace vnd::fw
