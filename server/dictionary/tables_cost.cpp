#include "server/dictionary/column_builders.h"
#include "server/dictionary/table_groups.h"

namespace vnd::server::tables {

using namespace columns;

// Listed in code order; a branch stores the position of its cost type ("01" is the first), so
// codes are consecutive from "01" and never renumbered.
TableDef costTypes() {
    return {"TIPOCUSTO",
            {
                key(text("CDTIPOCUSTO", 2)),
                readOnly(text("NMTIPOCUSTO", 40)),
            },
            {"CDTIPOCUSTO"}};
}

}  // namespace vnd::server::tables
