// What the toolbar offers for each kind of record set bound to the main screen's dtsPadrao,
// including record sets whose tabs bring them later: the table is keyed by name alone.

#include <gtest/gtest.h>

#include "frame_toolbar_support.h"
#include "gateway/record_set.h"

namespace vnd::screens {
namespace {

enum class Content { Closed, Empty, OneRow, Editing };

struct Case {
    const char* recordSet;
    Content content;
    ToolbarActions expected;
};

// Brings the record set into the state of the case.
void prepare(RecordSet& set, Content content) {
    if (content == Content::Closed) return;
    DataPacket packet;
    packet.fields = {{"CODIGO", FieldType::String, 4}};
    if (content != Content::Empty) packet.rows = {{std::string("0001")}};
    set.loadFromPacket(packet);
    if (content == Content::Editing) set.edit();
}

constexpr ToolbarActions kEditing{.cancel = true, .confirm = true};

TEST(ToolbarRules, ActionsFollowTheStateAndTheBoundRecordSet) {
    const Case cases[] = {
        // single-row parameters: changed only, never searched nor navigated
        {"cdsPARAMGERAL", Content::OneRow, {.change = true, .reload = true}},
        {"cdsGERPARAMGERAL", Content::OneRow, {.change = true, .reload = true}},
        {"cdsPARAMFISCAL", Content::OneRow, {.change = true, .reload = true}},
        {"cdsPARAVEND", Content::OneRow, {.change = true, .reload = true}},
        {"cdsPARAMGERAL", Content::Editing, kEditing},
        // lists only changed here
        {"cdsBANCO",
         Content::OneRow,
         {.change = true, .search = true, .reload = true, .navigate = true}},
        {"cdsBANCO", Content::Empty, {.navigate = true}},
        {"cdsBANCO", Content::Editing, kEditing},
        {"cdsCAIXA",
         Content::OneRow,
         {.change = true, .search = true, .reload = true, .navigate = true}},
        {"cdsProdLoja", Content::OneRow, {.change = true, .search = true, .reload = true}},
        // a contract takes one row while there is none, and can be deleted
        {"cdsContratoFil", Content::Empty, {.include = true}},
        {"cdsContratoFil", Content::OneRow, {.change = true, .remove = true, .reload = true}},
        {"cdsContratoGer", Content::Empty, {.include = true}},
        {"cdsContratoGer", Content::OneRow, {.change = true, .reload = true}},
        // nothing is added to a record set that is not open
        {"cdsContratoFil", Content::Closed, {}},
        {"cdsRegraFisPdv", Content::Closed, {}},
        // lists that take and lose rows
        {"cdsRegraFisPdv",
         Content::OneRow,
         {.include = true,
          .change = true,
          .remove = true,
          .search = true,
          .reload = true,
          .navigate = true}},
        {"cdsRegraFisPdv", Content::Empty, {.include = true, .navigate = true}},
        {"cdsTipoConsReceb",
         Content::OneRow,
         {.include = true, .remove = true, .search = true, .reload = true, .navigate = true}},
        {"cdsTIPORECEFILIAL",
         Content::OneRow,
         {.include = true,
          .change = true,
          .remove = true,
          .search = true,
          .reload = true,
          .navigate = true}},
        {"cdsTipoConsLoja", Content::Empty, {.include = true, .navigate = true}},
        // the name is looked up regardless of letter case
        {"CDSPARAMGERAL", Content::OneRow, {.change = true, .reload = true}},
        // a record set the table does not name
        {"cdsOutro",
         Content::OneRow,
         {.change = true, .search = true, .reload = true, .navigate = true}},
        {"cdsOutro", Content::Closed, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.recordSet) + " content " + std::to_string(int(c.content)));
        RecordSet set(c.recordSet);
        prepare(set, c.content);
        EXPECT_EQ(toolbarActionsFor(&set), c.expected);
    }
    EXPECT_EQ(toolbarActionsFor(nullptr), ToolbarActions{});
}

TEST(ToolbarRules, CtrlDeleteIsSwallowedOnTheListsWhoseRowsAreNotDeletedHere) {
    for (const char* name :
         {"cdsBANCO", "cdsCAIXA", "cdsLOJA", "cdsImposto", "cdsImpProd", "cdsTCons", "cdsTConsFili",
          "cdsProdLoja", "cdsPERCACRPROD", "cdsPRODEXTERNO", "cdsCOMANDAVENDALO"}) {
        RecordSet set(name);
        EXPECT_TRUE(swallowsCtrlDelete(&set)) << name;
    }
    for (const char* name : {"cdsPARAMGERAL", "cdsContratoFil", "cdsRegraFisPdv", "cdsOutro"}) {
        RecordSet set(name);
        EXPECT_FALSE(swallowsCtrlDelete(&set)) << name;
    }
    EXPECT_FALSE(swallowsCtrlDelete(nullptr));
}

}  // namespace
}  // namespace vnd::screens
