// GridText and IndiceCol read a real data grid: the columns the grid shows (in its own order,
// not the record set's), the current row the grid follows, and display against stored text.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "framework/controls/data_grid.h"
#include "framework/controls/data_source.h"
#include "framework/core/consiste_grid.h"
#include "offscreen_application.h"

namespace vnd::fw {
namespace {

using test_support::Application;

// Builds a four-field product set with two rows. The grid reaches the set only through the
// DataSource, so GridText and IndiceCol must resolve fields through the grid's own columns.
class ConsisteGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        set.loadFromPacket(DataPacket{
            {{"CDPRODUTO", FieldType::String, 10},
             {"NMPRODUTO", FieldType::String, 30},
             {"IDPESAPROD", FieldType::String, 1},
             {"VRPRECO", FieldType::Float, 0}},
            {{std::string("0000000001"), std::string("Café"), std::string("S"), 7.5},
             {std::string("0000000002"), std::string("Pão"), std::string("N"), Value{}}}});
        // Maps "S" to "Sim" and every other value to "Não", so the second row's "N" displays as
        // "Não".
        set.fieldProperties("IDPESAPROD").displayTranslation = [](const Value& v) {
            return v == Value{std::string("S")} ? std::string("Sim") : std::string("Não");
        };
        source.setRecordSet(&set);
        grid.setDataSource(&source);
        // The grid shows three of the four fields, the name first.
        grid.setColumns({{.field = "NMPRODUTO"},
                         {.field = "IDPESAPROD", .title = "Pesa"},
                         {.field = "VRPRECO"}});
    }

    // Declared first so it is constructed before the grid and destroyed after it.
    Application application;
    RecordSet set{"cdsPRODUTO"};
    DataSource source;
    DataGrid grid;
};

// Field names are matched without regard to case, so "idpesaprod" finds column 1. A field in the
// record set but not in the grid gives -1, the same as a field nowhere.
TEST_F(ConsisteGridTest, IndiceColIsTheGridColumnOfTheField) {
    const struct {
        const char* field;
        int column;
    } cases[] = {
        {"NMPRODUTO", 0}, {"idpesaprod", 1},
        {"VRPRECO", 2},   {"CDPRODUTO", -1},  // in the record set, not in the grid
        {"CDFILIAL", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(IndiceCol(grid, c.field), c.column) << c.field;
}

// Moving the record set moves the row GridText reads. Displayed text passes through
// displayTranslation, while stored text is the raw value. The empty float in row 1 reads as "".
TEST_F(ConsisteGridTest, GridTextReadsTheCurrentRowShownOrStored) {
    const struct {
        int row;
        const char* field;
        bool displayed;
        const char* text;
    } cases[] = {
        {0, "NMPRODUTO", true, "Café"}, {0, "IDPESAPROD", true, "Sim"},
        {0, "IDPESAPROD", false, "S"},  {1, "nmproduto", false, "Pão"},
        {1, "IDPESAPROD", true, "Não"}, {1, "IDPESAPROD", false, "N"},
        {1, "VRPRECO", false, ""},
    };
    for (const auto& c : cases) {
        set.moveTo(c.row);
        EXPECT_EQ(GridText(grid, c.field, c.displayed), c.text)
            << c.field << " na linha " << c.row << (c.displayed ? " mostrado" : " gravado");
    }
}

// The value set during edit, before any post, is what GridText returns in both display and stored
// form.
TEST_F(ConsisteGridTest, GridTextFollowsTheRecordSetWhileItIsEdited) {
    set.moveTo(1);
    set.edit();
    set.field("IDPESAPROD").setText("S");
    EXPECT_EQ(GridText(grid, "IDPESAPROD", false), "S");
    EXPECT_EQ(GridText(grid, "IDPESAPROD", true), "Sim");
}

TEST_F(ConsisteGridTest, GridTextOfAnEmptyGridIsEmptyAndOfAFieldNotShownAnError) {
    // CDPRODUTO exists in the record set, yet asking for it through the grid throws, because the
    // grid has no column for it.
    EXPECT_THROW(GridText(grid, "CDPRODUTO", true), std::logic_error);
    // Reloads with the same fields and no rows. Reading a shown field then gives "" instead of
    // throwing.
    set.loadFromPacket(DataPacket{set.fields(), {}});
    EXPECT_EQ(GridText(grid, "NMPRODUTO", true), "");
}

}  // namespace
}  // namespace vnd::fw
