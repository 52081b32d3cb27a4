#pragma once
// One column of a data grid: the field it shows and how the user may edit it there.

#include <QString>
#include <QStringList>

#include "framework/controls/key_filter.h"

namespace vnd::fw {

struct GridColumn {
    QString field{};
    QString title{};            // empty: the field's display label, else its name
    bool readOnly = false;      // never edited in the grid
    QStringList pickList{};     // texts offered in a drop-down list while editing
    KeyFilter keyFilter{};      // characters refused while typing; control characters always pass
    bool lookupButton = false;  // shows a button in the cell editor (DataGrid::lookupClicked)
};

}  // namespace vnd::fw
