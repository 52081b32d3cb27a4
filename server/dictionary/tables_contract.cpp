#include "server/dictionary/column_builders.h"
#include "server/dictionary/table_groups.h"

namespace vnd::server::tables {

using namespace columns;

namespace {

// The adhesion contract or terms of the site integration can be long, but not without end.
constexpr int contractMaxBytes = 4000;

// At most one contract per branch: included while the branch has none, deleted while it has.
TableDef contratoFil() {
    TableDef t{"CONTRATOFIL",
               {
                   key(references(text("CDFILIAL", 4), "FILIAL", "CDFILIAL", "Filial não cadastrada.")),
                   memo("TXCONTRATOFIL", contractMaxBytes),
               },
               {"CDFILIAL"}};
    t.insertAllowed = true;
    t.deleteAllowed = true;
    return t;
}

// The company's single contract row: included while there is none, then only changed. A new
// row takes the fixed key "1" by default.
TableDef contratoGeral() {
    TableDef t{"CONTRATOGERAL",
               {
                   key(option("CDCONTRATOGER", 1, "1")),
                   memo("TXCONTRATOGERAL", contractMaxBytes),
               },
               {"CDCONTRATOGER"}};
    t.insertAllowed = true;
    return t;
}

}  // namespace

std::vector<TableDef> contracts() { return {contratoFil(), contratoGeral()}; }

}  // namespace vnd::server::tables
