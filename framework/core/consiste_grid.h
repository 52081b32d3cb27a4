#pragma once
// Grid routines of the validation library: they read a grid through its model, whose columns
// carry their field names (model_roles.h), so they work on any data grid or query list.

#include <QString>

class QAbstractItemView;

namespace vnd::fw {

// Column of the grid that shows the field (letter case ignored); -1 when none does.
int IndiceCol(const QAbstractItemView& grid, const QString& field);

// Text of the field in the grid's current row: as the grid shows it (display translations and
// formats applied) when `displayed` is true, else the stored value as text. Empty when the
// grid has no current row; std::logic_error when no column shows the field.
QString GridText(const QAbstractItemView& grid, const QString& field, bool displayed);

}  // namespace vnd::fw
