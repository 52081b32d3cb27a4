#pragma once
// The narrow grids of this tab show their titles whole: every column as wide as its title or
// values, the last one taking the rest of the grid.

namespace vnd::fw {
class DataGrid;
}

namespace vnd::screens {

// Call after the grid's columns are set.
void fitColumns(fw::DataGrid& grid);

}  // namespace vnd::screens
