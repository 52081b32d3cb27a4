/*
 * Checks movement of the current row: first, last, next and prior with the bof and eof flags,
 * moveTo, and the empty record set. It also checks locate by one or several fields, and bookmarks
 * that hold either key values or a whole row. All tests start from the fixture's branch packet,
 * coded "0001" to "0003".
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "gateway/record_set_error.h"
#include "record_set_fixture.h"

namespace vnd::testing {

// bof is already true on row 0 right after the load. A next past the last row sets eof without
// moving, and a prior before row 0 sets bof, so each loop visits every row once. moveTo a middle
// row clears both flags.
TEST(RecordSetNavigation, WalksForwardAndBackwardWithBofAndEof) {
    RecordSet rs;
    rs.loadFromPacket(branches());
    EXPECT_TRUE(rs.bof());
    std::vector<std::string> seen;
    for (rs.first(); !rs.eof(); rs.next()) seen.push_back(rs.field("CDFILIAL").asString());
    EXPECT_EQ(seen, (std::vector<std::string>{"0001", "0002", "0003"}));
    EXPECT_EQ(rs.currentRow(), 2);  // eof stays on the last row

    seen.clear();
    for (rs.last(); !rs.bof(); rs.prior()) seen.push_back(rs.field("CDFILIAL").asString());
    EXPECT_EQ(seen, (std::vector<std::string>{"0003", "0002", "0001"}));
    EXPECT_EQ(rs.currentRow(), 0);

    rs.moveTo(1);
    EXPECT_FALSE(rs.bof());
    EXPECT_FALSE(rs.eof());
    EXPECT_EQ(rs.field("NMFILIAL").asString(), "Centro");
}

// With no rows the current row is -1, both flags are true, and a field reads as null rather than
// throwing. next and first leave the row at -1.
TEST(RecordSetNavigation, AnEmptyRecordSetIsAtBothEnds) {
    DataPacket empty = branches();
    empty.rows.clear();
    RecordSet rs;
    rs.loadFromPacket(empty);
    EXPECT_TRUE(rs.isEmpty());
    EXPECT_TRUE(rs.bof());
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.currentRow(), -1);
    EXPECT_TRUE(rs.field("CDFILIAL").isNull());
    rs.next();
    rs.first();
    EXPECT_EQ(rs.currentRow(), -1);
}

// Names are separated by semicolons, may carry spaces and ignore case, with one value per name.
// Values are converted to the field's type, so the text "30" matches the integer 30, and null
// matches row 2's null QTDIAS. A miss, including a value too long for the field, keeps the current
// row. An unknown field or a count mismatch throws.
TEST(RecordSetNavigation, LocateFindsByOneOrMoreFieldsAndStaysWhenNothingMatches) {
    RecordSet rs;
    rs.loadFromPacket(branches());
    EXPECT_TRUE(rs.locate("cdfilial", {text("0003")}));
    EXPECT_EQ(rs.currentRow(), 2);
    EXPECT_TRUE(rs.locate("NMFILIAL; QTDIAS", {text("Centro"), integer(15)}));
    EXPECT_EQ(rs.currentRow(), 1);
    EXPECT_TRUE(rs.locate("QTDIAS", {text("30")}));  // converted to the field's type
    EXPECT_EQ(rs.currentRow(), 0);
    EXPECT_TRUE(rs.locate("QTDIAS", {Value{}}));
    EXPECT_EQ(rs.currentRow(), 2);

    EXPECT_FALSE(rs.locate("NMFILIAL;QTDIAS", {text("Centro"), integer(30)}));
    EXPECT_FALSE(rs.locate("CDFILIAL", {text("000001")}));  // longer than the field
    EXPECT_EQ(rs.currentRow(), 2);
    EXPECT_THROW(rs.locate("CDCAIXA", {text("001")}), RecordSetError);
    EXPECT_THROW(rs.locate("CDFILIAL;NMFILIAL", {text("0001")}), RecordSetError);
}

// With key fields set before the load, the bookmark keeps only the key names and values. After the
// reverse, "0002" is still row 1 and gets renamed. The reload returns to row 0, and once that row
// is erased gotoBookmark fails and stays put.
TEST(RecordSetNavigation, AKeyBookmarkFindsItsRowAfterAReload) {
    RecordSet rs;
    rs.setKeyFields({"CDFILIAL"});
    rs.loadFromPacket(branches());
    rs.moveTo(1);
    const Bookmark mark = rs.bookmark();
    EXPECT_EQ(mark.fields, (std::vector<std::string>{"CDFILIAL"}));
    EXPECT_EQ(mark.values, (std::vector<Value>{text("0002")}));

    DataPacket changed = branches();
    std::reverse(changed.rows.begin(), changed.rows.end());
    changed.rows[1][1] = text("Centro renomeado");
    rs.loadFromPacket(changed);
    EXPECT_EQ(rs.currentRow(), 0);
    EXPECT_TRUE(rs.gotoBookmark(mark));
    EXPECT_EQ(rs.field("NMFILIAL").asString(), "Centro renomeado");

    changed.rows.erase(changed.rows.begin() + 1);
    rs.loadFromPacket(changed);
    EXPECT_FALSE(rs.gotoBookmark(mark));
    EXPECT_EQ(rs.currentRow(), 0);
}

// Without key fields the bookmark holds every value of row 2, so the match is on the whole row. A
// closed record set gives an empty bookmark.
TEST(RecordSetNavigation, WithoutKeyFieldsABookmarkHoldsTheWholeRow) {
    RecordSet rs;
    rs.loadFromPacket(branches());
    rs.last();
    const Bookmark mark = rs.bookmark();
    EXPECT_EQ(mark.values, branches().rows[2]);
    rs.first();
    EXPECT_TRUE(rs.gotoBookmark(mark));
    EXPECT_EQ(rs.currentRow(), 2);
    rs.close();
    EXPECT_TRUE(rs.bookmark().empty());
}

}  // namespace vnd::testing
