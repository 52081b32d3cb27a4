#pragma once
// Conventions shared by the item models that search lists and grids show: each column's
// header carries the name of its field under FieldNameRole, and Qt::EditRole gives a cell's
// stored value (Qt::DisplayRole may give it formatted).

#include <QAbstractItemModel>
#include <QString>

namespace vnd::fw {

inline constexpr int FieldNameRole = Qt::UserRole + 1;

// Column of the field (letter case ignored), matched on FieldNameRole and then on the
// header text; -1 when the model has no such column.
int fieldColumn(const QAbstractItemModel& model, const QString& field);

}  // namespace vnd::fw
