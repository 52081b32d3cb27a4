// What the toolbar offers for the record set bound to the main screen's dtsPadrao: the state of
// the record set first, then the policy its tab declared.

#include <gtest/gtest.h>

#include "frame_toolbar_support.h"
#include "gateway/record_set.h"

namespace vnd::screens {
namespace {

enum class Content { Closed, Empty, OneRow, Editing };

struct Case {
    const char* kind;
    ToolbarPolicy policy;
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
constexpr ToolbarPolicy kContract{
    .include = Include::WhileEmpty, .remove = true, .search = false, .navigate = false};

TEST(ToolbarPolicy, ActionsFollowTheStateOfTheRecordSetThenItsPolicy) {
    const Case cases[] = {
        {"single row", kSingleRow, Content::OneRow, {.change = true, .reload = true}},
        {"single row", kSingleRow, Content::Editing, kEditing},
        {"edited list",
         kEditedList,
         Content::OneRow,
         {.change = true, .search = true, .reload = true, .navigate = true}},
        // change, delete, search and reload need a current row
        {"edited list", kEditedList, Content::Empty, {.navigate = true}},
        {"edited list", kEditedList, Content::Editing, kEditing},
        // a contract takes one row while there is none
        {"contract", kContract, Content::Empty, {.include = true}},
        {"contract", kContract, Content::OneRow, {.change = true, .remove = true, .reload = true}},
        // nothing is added to a record set that is not open
        {"contract", kContract, Content::Closed, {}},
        {"maintained list", kMaintainedList, Content::Closed, {}},
        {"maintained list",
         kMaintainedList,
         Content::OneRow,
         {.include = true,
          .change = true,
          .remove = true,
          .search = true,
          .reload = true,
          .navigate = true}},
        {"maintained list", kMaintainedList, Content::Empty, {.include = true, .navigate = true}},
        {"maintained list", kMaintainedList, Content::Editing, kEditing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " content " + std::to_string(int(c.content)));
        RecordSet set("cdsQualquer");
        prepare(set, c.content);
        EXPECT_EQ(toolbarActions(set, c.policy), c.expected);
    }
}

}  // namespace
}  // namespace vnd::screens
