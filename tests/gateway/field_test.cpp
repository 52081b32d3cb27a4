/*
 * Checks that field-type names convert both ways, and that fields are found by name while ignoring
 * letter case. Both fieldIndex and findField answer with the field's position, or -1 when no field
 * has that name.
 */
#include <gtest/gtest.h>

#include "gateway/data_packet.h"

namespace vnd {

TEST(FieldTypes, NamesRoundTripAndUnknownNamesAreRefused) {
    for (FieldType t : {FieldType::String, FieldType::Memo, FieldType::Integer, FieldType::Float,
                        FieldType::Date, FieldType::DateTime, FieldType::Time}) {
        EXPECT_EQ(fieldTypeFromName(fieldTypeName(t)), t);
    }
    EXPECT_THROW(fieldTypeFromName("blob"), std::invalid_argument);
    // Type names must match exactly: the capitalised spelling is refused, even though field names
    // are matched without regard to case.
    EXPECT_THROW(fieldTypeFromName("String"), std::invalid_argument);
}

TEST(FieldLookup, IgnoresLetterCaseAndReportsMissingFields) {
    DataPacket p;
    p.fields = {{"CDFILIAL", FieldType::String, 4}, {"NMFILIAL", FieldType::String, 40}};
    EXPECT_EQ(p.fieldIndex("cdfilial"), 0);
    EXPECT_EQ(p.fieldIndex("NmFilial"), 1);
    EXPECT_EQ(p.fieldIndex("CDEMPRESA"), -1);
}

TEST(FieldLookup, StartingPointOnlyChangesWhereTheSearchBegins) {
    const std::vector<FieldDef> fields = {{"CDFILIAL", FieldType::String, 4},
                                          {"NMFILIAL", FieldType::String, 40},
                                          {"CDEMPRESA", FieldType::String, 4}};
    // from is where the search starts, and found is the expected position, or -1.
    struct Case {
        std::string_view name;
        std::size_t from;
        int found;
    };
    // Only the start changes: "CDFILIAL" searched from 2 is still found at 0, and a start of 7,
    // beyond the three fields, still finds CDEMPRESA at 2. So no start ever hides a field.
    for (const Case& c : {Case{"nmfilial", 1, 1}, Case{"CDFILIAL", 2, 0}, Case{"CDFILIAL", 3, 0},
                          Case{"CDEMPRESA", 7, 2}, Case{"NMEMPRESA", 1, -1}}) {
        EXPECT_EQ(findField(fields, c.name, c.from), c.found) << c.name << " from " << c.from;
    }
    // An empty list finds nothing, whatever the start.
    EXPECT_EQ(findField({}, "CDFILIAL", 0), -1);
}

}  // namespace vnd
