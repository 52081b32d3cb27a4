// Every table and column that the history, the search lists, the reports and the admin tool can
// name has its Portuguese caption (gateway/captions.h), and what the captions say of a table
// of named codes holds in the dictionary.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gateway/captions.h"
#include "server/dictionary/dictionary.h"

namespace vnd::server {
namespace {

TEST(DictionaryCaptions, EveryTableThatKeepsHistoryAndEachOfItsColumnsHasACaption) {
    for (const TableDef& table : allTables()) {
        if (!table.keepsHistory) continue;
        SCOPED_TRACE(table.name);
        const TableCaption* caption = tableCaption(table.name);
        ASSERT_NE(caption, nullptr) << "declare the table's caption in gateway/captions.cpp";
        EXPECT_FALSE(caption->caption.empty());
        for (const ColumnDef& column : table.columns) {
            EXPECT_FALSE(columnCaption(column.name).empty())
                << table.name << "." << column.name
                << " has no caption: declare it in gateway/captions.cpp";
        }
    }
}

// A named-code table's code is its key and its name one of its columns, so that the history
// can read "Filial 0001 - MATRIZ" for the key of a branch's row.
TEST(DictionaryCaptions, EachTableOfNamedCodesIsKeyedByItsCodeAndHoldsItsName) {
    int named = 0;
    for (const TableDef& table : allTables()) {
        const TableCaption* caption = tableCaption(table.name);
        if (!caption || caption->codeColumn.empty()) continue;
        SCOPED_TRACE(table.name);
        ++named;
        EXPECT_EQ(table.key, std::vector<std::string>{std::string(caption->codeColumn)});
        EXPECT_NE(table.column(caption->nameColumn), nullptr) << caption->nameColumn;
        EXPECT_EQ(namedCodeTable(caption->codeColumn), caption);
    }
    EXPECT_GT(named, 5);
    ASSERT_NE(namedCodeTable("cdfilial"), nullptr);
    EXPECT_EQ(namedCodeTable("cdfilial")->nameColumn, "NMFILIAL");
    EXPECT_EQ(namedCodeTable("NRDIAFECHAFOLHA"), nullptr);
}

}  // namespace
}  // namespace vnd::server
