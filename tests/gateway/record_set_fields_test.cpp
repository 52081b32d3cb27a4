/*
 * Checks how record set fields are found by name, how stored values convert for typed reads and
 * display, and how typed text and typed setters become the kind each field holds or are refused.
 * Most tests load the one-row packet built below, with one column per field type, and enter Edit
 * state through loadAndEdit before writing. Every refusal is expected as a RecordSetError that
 * leaves the stored value untouched. Translations set through fieldProperties are checked in both
 * directions and across close and reload.
 */
#include <gtest/gtest.h>

#include "gateway/record_set_error.h"
#include "record_set_fixture.h"

namespace vnd::testing {

namespace {

// One row covering every field type. CDLOJA has size 4 and IDATIVO size 1, so those two take the
// length checks. TXOBS is a memo with size 0, left null so that null reads can be checked.
DataPacket oneRowOfEveryType() {
    DataPacket p;
    p.fields = {{"CDLOJA", FieldType::String, 4},   {"TXOBS", FieldType::Memo, 0},
                {"QTITEM", FieldType::Integer, 0},  {"VRPRECO", FieldType::Float, 0},
                {"DTVENDA", FieldType::Date, 0},    {"DTHRVENDA", FieldType::DateTime, 0},
                {"HRABERTURA", FieldType::Time, 0}, {"IDATIVO", FieldType::String, 1}};
    // Values follow the field order: VRPRECO is a plain double, and dates and times arrive as
    // ISO-style text.
    p.rows = {{text("01"), Value{}, integer(3), 10.5, text("2026-12-12"),
               text("2026-12-12T16:58:07"), text("08:30:00"), text("S")}};
    return p;
}

// Leaves the record set in Edit on row 0, because setters are refused in Browse (see the state
// tests).
void loadAndEdit(RecordSet& rs) {
    rs.loadFromPacket(oneRowOfEveryType());
    rs.edit();
}

}  // namespace

// Lookup ignores letter case, and index() is the position in the packet's fields, so NMFILIAL is
// 1. For an unknown name fieldIndex returns -1, while field() throws (state tests).
TEST(RecordSetFields, NamesIgnoreLetterCase) {
    RecordSet rs;
    rs.loadFromPacket(branches());
    EXPECT_EQ(rs.field("nmfilial").asString(), "Matriz");
    EXPECT_EQ(rs.field("NmFilial").index(), 1);
    EXPECT_EQ(rs.fieldIndex("cdcaixa"), -1);
}

// asString gives canonical text with a dot ("10.5"), while displayText uses a decimal comma and
// day/month/year. The integer 3 reads back as "3" and 3.0. Null reads as "" and 0, and asDate on
// null returns a result whose ok() is false.
TEST(RecordSetFields, TypedGettersConvertAndReadNullAsEmpty) {
    RecordSet rs;
    rs.loadFromPacket(oneRowOfEveryType());
    EXPECT_EQ(rs.field("QTITEM").asInteger(), 3);
    EXPECT_EQ(rs.field("QTITEM").asString(), "3");
    EXPECT_EQ(rs.field("QTITEM").asFloat(), 3.0);
    EXPECT_EQ(rs.field("VRPRECO").asFloat(), 10.5);
    EXPECT_EQ(rs.field("VRPRECO").asString(), "10.5");
    EXPECT_EQ(rs.field("VRPRECO").displayText(), "10,5");
    EXPECT_EQ(rs.field("DTVENDA").asDate(), std::chrono::year(2026) / 12 / 12);
    EXPECT_EQ(rs.field("DTVENDA").displayText(), "12/12/2026");
    EXPECT_EQ(rs.field("DTHRVENDA").asDateTime(),
              std::chrono::local_days(std::chrono::year(2026) / 12 / 12) + std::chrono::hours(16) +
                  std::chrono::minutes(58) + std::chrono::seconds(7));
    EXPECT_EQ(rs.field("DTHRVENDA").displayText(), "12/12/2026 16:58:07");
    EXPECT_TRUE(rs.field("TXOBS").isNull());
    EXPECT_EQ(rs.field("TXOBS").asString(), "");
    EXPECT_EQ(rs.field("TXOBS").asInteger(), 0);
    EXPECT_FALSE(rs.field("TXOBS").asDate().ok());
}

// Loading converts numbers to the field's kind. The integral 4.0 is stored as int64 4, and integer
// 10 becomes 10.0, which toPacket also writes back. A non-integral 4.5 for an integer field is
// refused, and the previously loaded row stays in place.
TEST(RecordSetFields, LoadStoresNumbersAsTheFieldKind) {
    DataPacket p = oneRowOfEveryType();
    p.rows[0][2] = 4.0;          // integer field given an integral float
    p.rows[0][3] = integer(10);  // float field given an integer
    RecordSet rs;
    rs.loadFromPacket(p);
    EXPECT_EQ(rs.field("QTITEM").value(), Value(std::int64_t(4)));
    EXPECT_EQ(rs.field("VRPRECO").value(), Value(10.0));
    EXPECT_EQ(rs.toPacket().rows[0][3], Value(10.0));

    p.rows[0][2] = 4.5;
    EXPECT_THROW(rs.loadFromPacket(p), RecordSetError);
    EXPECT_EQ(rs.field("QTITEM").asInteger(), 4);
}

// The blank text stores null. Integer text is trimmed. Float text takes a comma decimal with dot
// thousands ("1.234,56" gives 1234.56) or a lone dot decimal. Dates need two-digit parts and a
// real calendar day. Date-times allow at most two fraction digits, and a bare date yields
// midnight. The size is counted in characters, so "ação" (4) fits CDLOJA but "ações" (5) does not.
TEST(RecordSetFields, TypedTextIsReadForTheFieldOrRefused) {
    struct Case {
        const char* field;
        const char* typed;
        Value stored;  // null with refused = true means the text is refused
        bool refused = false;
    };
    const Case cases[] = {
        {"QTITEM", " 12 ", integer(12)},
        {"QTITEM", "", Value{}},
        {"QTITEM", "1,5", Value{}, true},
        {"QTITEM", "doze", Value{}, true},
        {"VRPRECO", "1,5", 1.5},
        {"VRPRECO", "1.234,56", 1234.56},
        {"VRPRECO", "7.25", 7.25},
        {"VRPRECO", "1,2,3", Value{}, true},
        {"DTVENDA", "31/12/2026", text("2026-12-31")},
        {"DTVENDA", "2026-02-28", text("2026-02-28")},
        {"DTVENDA", "31/02/2026", Value{}, true},
        {"DTVENDA", "2026-1-5", Value{}, true},
        {"DTHRVENDA", "01/02/2026 10:20", text("2026-02-01T10:20:00")},
        {"DTHRVENDA", "2026-02-01T10:20:30", text("2026-02-01T10:20:30")},
        {"DTHRVENDA", "2026-02-01T10:20:30.25", text("2026-02-01T10:20:30.25")},
        {"DTHRVENDA", "2026-02-01T10:20:30.2500", Value{}, true},
        {"DTHRVENDA", "2026-02-01T10:20:30x", Value{}, true},
        {"DTHRVENDA", "01/02/2026", text("2026-02-01T00:00:00")},
        {"DTVENDA", "0000-01-01", Value{}, true},
        {"HRABERTURA", "07:05", text("07:05:00")},
        {"HRABERTURA", "24:00", Value{}, true},
        {"CDLOJA", "ab", text("ab")},
        {"CDLOJA", "", Value{}},
        {"CDLOJA", "ação", text("ação")},
        {"CDLOJA", "ações", Value{}, true},
    };
    // A fresh record set for each case, so an earlier store cannot change the value captured
    // before the call.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- \"" + c.typed + "\"");
        RecordSet rs;
        loadAndEdit(rs);
        RecordField f = rs.field(c.field);
        const Value before = f.value();
        if (c.refused) {
            EXPECT_THROW(f.setText(c.typed), RecordSetError);
            EXPECT_EQ(f.value(), before);  // never cut, never half stored
        } else {
            f.setText(c.typed);
            EXPECT_EQ(f.value(), c.stored);
        }
    }
}

// "00001" has 5 characters against CDLOJA's size of 4, and the message names the field, the limit
// and the length. Integer 10 becomes the two-character text "10", which is too long for IDATIVO's
// size of 1.
TEST(RecordSetFields, TextLongerThanTheFieldIsRefusedWithAMessage) {
    RecordSet rs;
    loadAndEdit(rs);
    try {
        rs.field("CDLOJA").setString("00001");
        FAIL() << "a text longer than the field was stored";
    } catch (const RecordSetError& e) {
        EXPECT_STREQ(e.what(),
                     "O campo CDLOJA aceita no máximo 4 caracteres; o valor informado tem 5.");
    }
    EXPECT_EQ(rs.field("CDLOJA").asString(), "01");
    EXPECT_THROW(rs.field("IDATIVO").setInteger(10), RecordSetError);
    rs.field("TXOBS").setString(std::string(5000, 'x'));  // memo: no size
    EXPECT_EQ(rs.field("TXOBS").asString().size(), 5000u);
}

// The setters convert like loading does. setInteger into a Float field stores 4.0, and an integral
// setFloat into an Integer field stores int64 7, while 7.5 is refused. Integers become decimal
// text in a string field, and dates become ISO text. After post, the change log's new values hold
// the converted 4.0 at VRPRECO's index 3.
TEST(RecordSetFields, TypedSettersStoreWhatTheFieldHolds) {
    RecordSet rs;
    loadAndEdit(rs);
    rs.field("VRPRECO").setInteger(4);
    EXPECT_EQ(rs.field("VRPRECO").value(), Value(4.0));
    rs.field("QTITEM").setFloat(7.0);
    EXPECT_EQ(rs.field("QTITEM").value(), Value(std::int64_t(7)));
    EXPECT_THROW(rs.field("QTITEM").setFloat(7.5), RecordSetError);
    rs.field("CDLOJA").setInteger(12);
    EXPECT_EQ(rs.field("CDLOJA").value(), text("12"));
    rs.field("DTVENDA").setDate(std::chrono::year(2027) / 1 / 2);
    EXPECT_EQ(rs.field("DTVENDA").asString(), "2027-01-02");
    rs.field("DTHRVENDA")
        .setDateTime(std::chrono::local_days(std::chrono::year(2027) / 1 / 2) +
                     std::chrono::hours(3));
    EXPECT_EQ(rs.field("DTHRVENDA").asString(), "2027-01-02T03:00:00");
    EXPECT_THROW(rs.field("DTVENDA").setInteger(20270102), RecordSetError);
    rs.field("CDLOJA").setString("");
    EXPECT_FALSE(rs.field("CDLOJA").isNull());  // an empty text is a value; setText("") is null
    rs.field("CDLOJA").setNull();
    EXPECT_TRUE(rs.field("CDLOJA").isNull());
    rs.post();
    EXPECT_EQ(rs.changeLog().changes.at(0).newValues.at(3), Value(4.0));
}

// Properties are requested by lower-case name before any field exists, and still apply once
// IDATIVO loads. The input translation maps unknown text to null, and setText stores that null.
// The display translation then maps null to "".
TEST(RecordSetFields, TranslationsWorkBothWaysAndSurviveReloads) {
    RecordSet rs;
    FieldProperties& ativo = rs.fieldProperties("idativo");  // set before the first load
    ativo.displayTranslation = [](const Value& v) -> std::string {
        if (v == text("S")) return "Sim";
        if (v == text("N")) return "Não";
        return "";
    };
    ativo.inputTranslation = [](std::string_view typed) -> Value {
        if (typed == "Sim") return text("S");
        if (typed == "Não") return text("N");
        return Value{};
    };
    ativo.editMask = ">a;0; ";
    rs.loadFromPacket(oneRowOfEveryType());
    EXPECT_EQ(rs.field("IDATIVO").displayText(), "Sim");
    EXPECT_EQ(rs.field("IDATIVO").properties().editMask, ">a;0; ");

    rs.edit();
    rs.field("IDATIVO").setText("Não");
    EXPECT_EQ(rs.field("IDATIVO").value(), text("N"));
    EXPECT_EQ(rs.field("IDATIVO").displayText(), "Não");
    rs.field("IDATIVO").setText("Talvez");
    EXPECT_TRUE(rs.field("IDATIVO").isNull());
    EXPECT_EQ(rs.field("IDATIVO").displayText(), "");
    rs.cancel();

    // The replacement takes effect on the already loaded field without a reload. It yields two
    // characters for a size-1 field.
    rs.fieldProperties("IDATIVO").inputTranslation = [](std::string_view) { return text("XX"); };
    rs.edit();
    EXPECT_THROW(rs.field("IDATIVO").setText("Sim"), RecordSetError);  // still size-checked

    // After close and reload, row 0 still shows "Sim", so the properties are kept by the record
    // set across loads.
    rs.close();
    rs.loadFromPacket(oneRowOfEveryType());
    EXPECT_EQ(rs.displayTextAt(0, rs.fieldIndex("IDATIVO")), "Sim");
}

}  // namespace vnd::testing
