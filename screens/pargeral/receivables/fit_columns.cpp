/*
 * Sizes each column to its content and stretches the last one over the grid's remaining width.
 */
#include "screens/pargeral/receivables/fit_columns.h"

#include <QHeaderView>

#include "framework/controls/data_grid.h"

namespace vnd::screens {

void fitColumns(fw::DataGrid& grid) {
    QHeaderView* header = grid.horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setStretchLastSection(true);
}

}  // namespace vnd::screens
