/*
 * Shared helpers over any list's model: a list is empty when the model has no rows, and a value is
 * found by field name and read in the edit role.
 */
#include "framework/lookup/lookup_list.h"

#include <QAbstractItemModel>
#include <stdexcept>

#include "framework/core/model_roles.h"

namespace vnd::fw {

bool LookupList::isEmpty() { return model().rowCount() == 0; }

QString LookupList::value(int row, const QString& field) {
    const QAbstractItemModel& rows = model();
    // The column is looked up on each call. A field the list lacks throws instead of giving an
    // empty value.
    const int column = fieldColumn(rows, field);
    if (column < 0) {
        throw std::invalid_argument("A lista de pesquisa não tem o campo " + field.toStdString() +
                                    ".");
    }
    return rows.index(row, column).data(Qt::EditRole).toString();
}

}  // namespace vnd::fw
