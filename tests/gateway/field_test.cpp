#include <gtest/gtest.h>

#include "gateway/data_packet.h"

namespace vnd {

TEST(FieldTypes, NamesRoundTripAndUnknownNamesAreRefused) {
    for (FieldType t : {FieldType::String, FieldType::Memo, FieldType::Integer, FieldType::Float,
                        FieldType::Date, FieldType::DateTime, FieldType::Time}) {
        EXPECT_EQ(fieldTypeFromName(fieldTypeName(t)), t);
    }
    EXPECT_THROW(fieldTypeFromName("blob"), std::invalid_argument);
    EXPECT_THROW(fieldTypeFromName("String"), std::invalid_argument);
}

TEST(FieldLookup, IgnoresLetterCaseAndReportsMissingFields) {
    DataPacket p;
    p.fields = {{"CDFILIAL", FieldType::String, 4}, {"NMFILIAL", FieldType::String, 40}};
    EXPECT_EQ(p.fieldIndex("cdfilial"), 0);
    EXPECT_EQ(p.fieldIndex("NmFilial"), 1);
    EXPECT_EQ(p.fieldIndex("CDEMPRESA"), -1);
}

}  // namespace vnd
