#include "server/dictionary/column_builders.h"
#include "server/dictionary/table_groups.h"

namespace vnd::server::tables {

using namespace columns;

namespace {

ColumnDef required(ColumnDef column) {
    column.nullable = false;
    return column;
}

}  // namespace

TableDef changeHistory() {
    TableDef table{"HISTALTERACAO",
                   {
                       serial("NRHISTALTERACAO"),
                       required(dateTime("DTHRALTERACAO")),
                       required(text("CDOPERADOR", 30)),
                       required(text("NMESTACAO", 64)),
                       required(text("NMMETODO", 60)),
                       required(text("NMTABELA", 30)),
                       notSecret(required(text("DSCHAVE", 250)), "the key of the changed row"),
                       required(text("NMCOLUNA", 30)),
                       // Any column's value, a memo's of any size too.
                       memo("DSVALORANTERIOR", 0),
                       memo("DSVALORNOVO", 0),
                       // The operator's name, which getHistorico reads beside the code.
                       display(text("NMOPERADOR", 40)),
                   },
                   {"NRHISTALTERACAO"}};
    // Written by the saves of the other tables only; nothing records changes to it.
    table.keepsHistory = false;
    return table;
}

}  // namespace vnd::server::tables
