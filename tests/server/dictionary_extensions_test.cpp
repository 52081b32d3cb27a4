// Tables kept by other modules are extended column by column: an area adds columns and opens
// the ones its save writes, the others stay read-only, and a misspelt or doubled declaration
// stops the start instead of leaving a column silently unwritable.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/dictionary/column_builders.h"
#include "server/dictionary/migrations.h"
#include "server/dictionary/schema_ddl.h"
#include "server/dictionary/table_extension.h"
#include "server/store/table_store.h"
#include "tests/db/test_databases.h"

namespace vnd::server {
namespace {

using namespace columns;

// The cash register area adds a serial number and names its registers; the store area adds
// the store of each register and maintains the rows.
const TableExtension kRegisters{
    .table = "CAIXA", .columns = {text("NRSERIECAIXA", 20)}, .writable = {"NMCAIXA"}};
// kStores wraps CDLOJA in readOnly, so the column is added but no save writes it. It is the only
// extension here that grants inserts and deletes, and the merged table is expected to carry those
// rights.
const TableExtension kStores{.table = "CAIXA",
                             .columns = {readOnly(text("CDLOJA", 10))},
                             .insertAllowed = true,
                             .deleteAllowed = true};

// Caller passed through to saveChanges. The test only needs it to be present; none of its fields
// are checked.
const CallContext kCaller{"setCAIXA", "000000000007", "caixa-central", "0001"};

// Copies the full dictionary into a local vector and applies the extensions to that copy, so each
// case starts from the unextended tables. Any exception from applyExtensions reaches the caller,
// which the failure test relies on.
std::vector<TableDef> extended(const std::vector<TableExtension>& extensions) {
    std::vector<TableDef> tables = allTables();
    applyExtensions(tables, extensions);
    return tables;
}

// Compares names exactly and throws std::out_of_range carrying the name when the table is absent.
// A missing table therefore fails the test instead of yielding a reference to nothing.
const TableDef& named(const std::vector<TableDef>& tables, const std::string& name) {
    for (const TableDef& table : tables) {
        if (table.name == name) return table;
    }
    throw std::out_of_range(name);
}

// Both extensions target CAIXA. Their columns, writable flags and row rights must merge into one
// definition.
TEST(DictionaryExtensions, TwoAreasExtendOneTableAndOnlyWhatTheyOpenIsWritable) {
    const std::vector<TableDef> tables = extended({kRegisters, kStores});
    const TableDef& registers = named(tables, "CAIXA");
    std::vector<std::string> writable;
    std::vector<std::string> names;
    for (const ColumnDef& column : registers.columns) {
        names.push_back(column.name);
        if (column.writable) writable.push_back(column.name);
    }
    // The four columns CAIXA already had come first. The added ones follow in the order the
    // extensions are listed: NRSERIECAIXA from kRegisters, then CDLOJA from kStores.
    EXPECT_EQ(names, (std::vector<std::string>{"CDFILIAL", "CDCAIXA", "NMCAIXA",
                                               "IDTPEMISSAOVENDALO", "NRSERIECAIXA", "CDLOJA"}));
    // NMCAIXA is writable only because kRegisters opens it. NRSERIECAIXA is writable as an added
    // column not wrapped in readOnly. CDLOJA stays closed.
    EXPECT_EQ(writable, (std::vector<std::string>{"NMCAIXA", "NRSERIECAIXA"}));
    // Both row rights come from kStores alone, because kRegisters sets neither flag.
    EXPECT_TRUE(registers.insertAllowed);
    EXPECT_TRUE(registers.deleteAllowed);
    // Other tables are as they were.
    EXPECT_FALSE(named(tables, "FILIAL").column("NMFILIAL")->writable);
    EXPECT_FALSE(named(tables, "FILIAL").insertAllowed);
}

// Each case is one bad declaration. Every case must be refused while the dictionary is built, with
// an error naming the culprit.
TEST(DictionaryExtensions, AMisspeltOrDoubledDeclarationStopsTheStart) {
    struct Case {
        const char* what;
        std::vector<TableExtension> extensions;
        std::string names;  // what the message must name
    };
    const Case cases[] = {
        {"unknown table", {{.table = "CAIXAS", .writable = {"NMCAIXA"}}}, "CAIXAS"},
        {"unknown column", {{.table = "CAIXA", .writable = {"NMCAXA"}}}, "NMCAXA"},
        {"column already in the table",
         {{.table = "CAIXA", .columns = {text("NMCAIXA", 30)}}},
         "NMCAIXA"},
        {"column added by two areas",
         {{.table = "CAIXA", .columns = {text("CDLOJA", 10)}},
          {.table = "CAIXA", .columns = {text("CDLOJA", 10)}}},
         "CDLOJA"},
        {"column opened by two areas",
         {{.table = "CAIXA", .writable = {"NMCAIXA"}}, {.table = "CAIXA", .writable = {"NMCAIXA"}}},
         "NMCAIXA"},
        {"key opened", {{.table = "CAIXA", .writable = {"CDCAIXA"}}}, "CDCAIXA"},
        {"rows maintained by two areas",
         {{.table = "CAIXA", .insertAllowed = true}, {.table = "CAIXA", .deleteAllowed = true}},
         "CAIXA"},
    };
    // A case passes only by throwing std::logic_error or a subclass whose message contains the
    // expected name. A case that returns reaches ADD_FAILURE, and an exception of any other type
    // escapes the loop and fails the test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            extended(c.extensions);
            ADD_FAILURE() << "accepted";
        } catch (const std::logic_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.names), std::string::npos) << error.what();
        }
    }
}

// Runs once per engine. Each run migrates, adds the columns kRegisters declares and inserts one
// CAIXA row with CDCAIXA '001' for the save to update.
class ExtendedTableSave : public db::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped()) return;
        migrate(db());
        // Adds each declared column with DDL for the current engine, so the table on disk has
        // every field registers_ lists before any save.
        for (const ColumnDef& column : kRegisters.columns) {
            db().execute(addColumnSql(registers_, column, db().engine()));
        }
        db().execute(
            "INSERT INTO CAIXA (CDFILIAL, CDCAIXA, NMCAIXA, IDTPEMISSAOVENDALO) "
            "VALUES ('0001', '001', 'CAIXA 1', 'FNC')");
    }

    // Reads one column of row '001' as text, with NULL read as an empty string.
    std::string stored(const std::string& column) {
        auto query = db().prepare("SELECT " + column + " FROM CAIXA WHERE CDCAIXA = '001'");
        query->step();
        const Value value = query->column(0);
        return isNull(value) ? "" : std::get<std::string>(value);
    }

    // tables_ is declared before registers_, so it is built first and registers_ can point into
    // it. Swapping the two declarations would bind the reference into a vector not yet built.
    const std::vector<TableDef> tables_ = extended({kRegisters});
    const TableDef& registers_ = named(tables_, "CAIXA");
};

TEST_P(ExtendedTableSave, TheSaveWritesTheOpenedColumnsAndLeavesTheOthers) {
    // Values follow registers_.fields(): CDFILIAL, CDCAIXA, NMCAIXA, IDTPEMISSAOVENDALO,
    // NRSERIECAIXA. The empty Value stands for NRSERIECAIXA, which is NULL after the insert in
    // SetUp.
    const Row before{std::string("0001"), std::string("001"), std::string("CAIXA 1"),
                     std::string("FNC"), Value{}};
    // Three fields change: NMCAIXA, IDTPEMISSAOVENDALO ('FNC' to 'SAT') and NRSERIECAIXA.
    const Row after{std::string("0001"), std::string("001"), std::string("CAIXA BALCÃO"),
                    std::string("SAT"), std::string("BR123")};
    saveChanges(db(), registers_, {registers_.fields(), {{ChangeOp::Update, before, after}}},
                kCaller);
    EXPECT_EQ(stored("NMCAIXA"), "CAIXA BALCÃO");
    EXPECT_EQ(stored("NRSERIECAIXA"), "BR123");
    // IDTPEMISSAOVENDALO changed in the row sent, but it is not opened, so the stored value stays
    // 'FNC'.
    EXPECT_EQ(stored("IDTPEMISSAOVENDALO"), "FNC");

    // No area maintains the rows of this table: inserts stay refused.
    const Row added{std::string("0001"), std::string("002"), std::string("CAIXA 2"),
                    std::string("SAT"), Value{}};
    // Only kRegisters is applied here and it grants no inserts, so the save is expected to throw
    // SaveRefused.
    EXPECT_THROW(saveChanges(db(), registers_,
                             {registers_.fields(), {{ChangeOp::Insert, {}, added}}}, kCaller),
                 SaveRefused);
}

// Runs the fixture once for each engine db::testing::allEngines() returns, naming each instance
// with engineName.
INSTANTIATE_TEST_SUITE_P(Engines, ExtendedTableSave, ::testing::ValuesIn(db::testing::allEngines()),
                         db::testing::engineName);

}  // namespace
}  // namespace vnd::server
