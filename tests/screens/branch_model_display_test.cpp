// How the branch parameter record shows and takes its coded fields, the hotel connection
// string and the cashback percentage.

#include <gtest/gtest.h>

#include "gateway/record_set.h"
#include "screens/pargeral/branch/filial_messages.h"
#include "framework/core/masked_connection_string.h"
#include "screens/pargeral/branch/paravend_display.h"

namespace vnd::testing {
namespace {

using fw::maskedConnectionString;

// Each test gets one record set named cdsPARAVEND with a single row of six null fields, already in
// Edit.
class ParavendDisplayTest : public ::testing::Test {
protected:
    ParavendDisplayTest() {
        // Installs the screen's display and text conversions on the set, with the "Filial"
        // messages.
        screens::installParavendDisplay(set, screens::filialMessages());
        DataPacket packet;
        for (const char* name : {"IDUTILCONTAB", "IDTPVENDACONS", "IDAMBIENTEAME", "IDIMPCUPFIS"}) {
            // The four coded fields, each one character wide.
            packet.fields.push_back({name, FieldType::String, 1});
        }
        packet.fields.push_back({"DSSTRINGHOTEL", FieldType::String, 500});
        packet.fields.push_back({"VRCASHBACK", FieldType::Float, 0});
        // One value per field, all null.
        packet.rows.push_back({Value{}, Value{}, Value{}, Value{}, Value{}, Value{}});
        set.loadFromPacket(packet);
        // Edit state lets the setters below change the row.
        set.edit();
    }

    RecordSet set{"cdsPARAVEND"};
};

struct Coded {
    const char* field;
    const char* stored;  // nullptr: null
    const char* shown;
};

TEST_F(ParavendDisplayTest, CodedFieldsShowTheirTextAndTheTextStoresTheCode) {
    const Coded cases[] = {
        {"IDUTILCONTAB", "S", "Sim"},
        {"IDUTILCONTAB", "N", "Não"},
        {"IDTPVENDACONS", "1", "1 - Débito Consumidor"},
        {"IDTPVENDACONS", "4", "4 - Débito Consumidor/Crédito Pessoal"},
        {"IDTPVENDACONS", "7", "7 - Todos"},
        {"IDTPVENDACONS", nullptr, ""},
        {"IDAMBIENTEAME", "P", "Produção"},
        {"IDAMBIENTEAME", "H", "Homologação"},
        {"IDIMPCUPFIS", nullptr, "0"},
        {"IDIMPCUPFIS", "1", "1"},
        {"IDIMPCUPFIS", "2", "2"},
    };
    // Each case checks both directions: the stored code shows its text, and setting that text
    // stores the code again. In the null cases, "" for IDTPVENDACONS and "0" for IDIMPCUPFIS both
    // go back to null.
    for (const Coded& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + (c.stored ? c.stored : "<null>"));
        const RecordField field = set.field(c.field);
        field.setValue(c.stored ? Value{std::string(c.stored)} : Value{});
        EXPECT_EQ(field.displayText(), c.shown);

        field.setString("X");  // something else, so that the text must store the code again
        field.setText(c.shown);
        if (c.stored) {
            EXPECT_EQ(field.asString(), c.stored);
        } else {
            EXPECT_TRUE(field.isNull());
        }
    }
}

TEST_F(ParavendDisplayTest, UnknownCodeShowsNothingAndUnknownTextLeavesTheField) {
    const RecordField contab = set.field("IDUTILCONTAB");
    contab.setString("X");
    // A code with no text of its own shows as empty.
    EXPECT_EQ(contab.displayText(), "");
    contab.setString("S");
    // A text that matches no code leaves the stored "S" as it was.
    contab.setText("Talvez");
    EXPECT_EQ(contab.asString(), "S");
    contab.setText("");
    EXPECT_EQ(contab.asString(), "S") << "only IDTPVENDACONS is emptied by an empty text";
}

TEST_F(ParavendDisplayTest, HotelStringIsShownWithItsPasswordHiddenAndKeptWhole) {
    const RecordField hotel = set.field("DSSTRINGHOTEL");
    const std::string whole = "Provider=SQLOLEDB;Password=segredo;Data Source=hotel";
    hotel.setString(whole);
    // The password is masked with one asterisk per character ("segredo" is 7, so 7 asterisks).
    // Only the display changes; asString keeps the whole string.
    EXPECT_EQ(hotel.displayText(), "Provider=SQLOLEDB;Password=*******;Data Source=hotel");
    EXPECT_EQ(hotel.asString(), whole);
}

TEST(HotelConnectionTest, PasswordIsMaskedUpToTheNextSemicolonOrTheEnd) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"Provider=SQLOLEDB;Data Source=hotel", "Provider=SQLOLEDB;Data Source=hotel"},
        {"Password=abc", "Password=***"},
        {"User ID=sa;Password=abc;Initial Catalog=HOTEL",
         "User ID=sa;Password=***;Initial Catalog=HOTEL"},
        {"Password=;Data Source=x", "Password=;Data Source=x"},
        {"password=abc", "password=***"},
    };
    // "Password=" with nothing after it stays as it is. The key is matched regardless of case, as
    // the lowercase "password=" case shows.
    for (const auto& [given, shown] : cases) {
        EXPECT_EQ(maskedConnectionString(QString::fromUtf8(given)), QString::fromUtf8(shown))
            << given;
    }
}

TEST_F(ParavendDisplayTest, CashbackShowsTwoDecimalsWithThousandsAndTakesWhatItShows) {
    const RecordField cashback = set.field("VRCASHBACK");
    cashback.setFloat(1234.5);
    // 1234.5 shows with "." for thousands, "," for decimals and two decimals.
    EXPECT_EQ(cashback.displayText(), "1.234,50");
    cashback.setText("1.234,50");
    // Setting the shown text reads back the same number, so display and input share one format.
    EXPECT_DOUBLE_EQ(cashback.asFloat(), 1234.5);
    cashback.setText("7,25");
    EXPECT_EQ(cashback.displayText(), "7,25");
    // A null value shows as empty, not as 0,00.
    cashback.setNull();
    EXPECT_EQ(cashback.displayText(), "");
}

}  // namespace
}  // namespace vnd::testing
