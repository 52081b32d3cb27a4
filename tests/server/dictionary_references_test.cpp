// The references of the dictionary: every code column of the parameters names the row it
// stands for, and a misspelt name in a declaration is an error when the dictionary is built.

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/dictionary/column_builders.h"
#include "server/dictionary/dictionary.h"
#include "server/dictionary/dictionary_check.h"

namespace vnd::server {
namespace {

using namespace columns;

// Columns named like codes that hold no code of another table: registrations copied from the
// branch, keys of the single-row tables, and codes of outside systems, passwords and versions.
bool namesNoRow(const std::string& column) {
    // Exact names that are exempt even though they start with CD.
    static const std::set<std::string> plain = {
        "CDEMPRESA",      "CDINSCESTA",      "CDINSCMUNI",      "CDINTEGRADOTZ",  "CDVINCSAT",
        "CDCHAVACESVALI", "CDCHAVEREQUI",    "CDIDTOKENHOMO",   "CDIDTOKENPROD",  "CDCODSCONSHOMO",
        "CDCODSCONSPROD", "CDVERSAOXMLNFCE", "CDVERSAOQRCNFCE", "CDAPIKEYCRACHA", "CDAPIKEYLIMPMES",
        "CDPARGERAL",     "CDLOJAESITEF",    "CDSENHAUTVND",    "CDPARFISCAL"};
    // rfind(prefix, 0) == 0 is a prefix test. Beyond the listed names, any column starting with
    // CDURL is also exempt.
    return plain.count(column) > 0 || column.rfind("CDURL", 0) == 0;
}

// In these four tables, every stored column whose name starts with CD and is not exempt must carry
// a reference. Display columns are skipped because they are not stored.
TEST(DictionaryReferences, EveryCodeOfTheParametersNamesARow) {
    for (const char* name : {"PARAVEND", "PARAMGERAL", "PARAMFISCAL", "CONTRATOFIL"}) {
        for (const ColumnDef& column : tableDef(name).columns) {
            if (!column.stored || column.name.rfind("CD", 0) != 0 || namesNoRow(column.name)) {
                continue;
            }
            EXPECT_TRUE(column.reference.has_value()) << name << "." << column.name;
        }
    }
}

// Each key entry pairs a column of the referenced table (column) with the column of this row that
// supplies its value (from).
TEST(DictionaryReferences, CodesMatchTheWholeKeyOfWhatTheyName) {
    const Reference& priceTable = *tableDef("PARAVEND").column("CDTABEPREC")->reference;
    EXPECT_EQ(priceTable.table, "TABEPREC");
    // ASSERT stops the test before key[0] or key[1] is read from a shorter key.
    ASSERT_EQ(priceTable.key.size(), 2u);
    EXPECT_EQ(priceTable.key[0].column, "CDFILIAL");
    // The price table's two-part key is matched in full: CDFILIAL from the row's branch,
    // CDTABEPREC from the column itself.
    EXPECT_EQ(priceTable.key[1].from, "CDTABEPREC");
    EXPECT_EQ(priceTable.message, "Tabela de preço não cadastrada.");

    // The series of the branch's company and registrations, as FILIAL holds them.
    const Reference& series = *tableDef("PARAVEND").column("CDSERIE")->reference;
    EXPECT_EQ(series.table, "SERIENF");
    // All four key parts of SERIENF must be matched.
    ASSERT_EQ(series.key.size(), 4u);
    // The first key part is taken from FILIAL rather than from the PARAVEND row itself.
    EXPECT_EQ(series.key[0].through, "FILIAL");
    EXPECT_EQ(tableDef("CONTRATOFIL").column("CDFILIAL")->reference->message,
              "Filial não cadastrada.");
}

// A small dictionary with a branch, its price tables and a row that names one.
std::vector<TableDef> plantedTables(Reference reference) {
    // FILIAL is keyed by CDFILIAL and TABEPREC by CDFILIAL and CDTABEPREC. The PARAVEND row's
    // CDTABEPREC carries the reference under test.
    TableDef branch{"FILIAL", {key(text("CDFILIAL", 4)), text("CDEMPRESA", 2)}, {"CDFILIAL"}};
    TableDef prices{"TABEPREC",
                    {key(text("CDFILIAL", 4)), key(text("CDTABEPREC", 3)), text("IDATIVO", 1)},
                    {"CDFILIAL", "CDTABEPREC"}};
    TableDef row{
        "PARAVEND",
        {key(text("CDFILIAL", 4)), references(text("CDTABEPREC", 3), std::move(reference))},
        {"CDFILIAL"}};
    return {branch, prices, row};
}

Reference priceTableOfTheBranch() {
    return {.table = "TABEPREC",
            .key = {{.column = "CDFILIAL", .from = "CDFILIAL"},
                    {.column = "CDTABEPREC", .from = "CDTABEPREC"}},
            .message = "Tabela de preço não cadastrada."};
}

// Reaches the reference on PARAVEND.CDTABEPREC by position: table 2, column 1. It depends on the
// order plantedTables builds.
Reference& planted(std::vector<TableDef>& tables) { return *tables[2].columns[1].reference; }

TEST(DictionaryReferences, AMisspeltNameFailsWhenTheDictionaryIsBuiltNamingIt) {
    // Both the unspoilt small dictionary and the real one must pass, so each failure below comes
    // from its spoil alone.
    EXPECT_NO_THROW(checkDictionary(plantedTables(priceTableOfTheBranch())));
    EXPECT_NO_THROW(checkDictionary(allTables()));

    // Each case damages one name in a fresh small dictionary and gives the text the error must
    // contain.
    struct Case {
        const char* what;
        void (*spoil)(std::vector<TableDef>&);
        const char* named;
    };
    const Case cases[] = {
        {"referenced table", [](auto& t) { planted(t).table = "TABEPRC"; }, "TABEPRC"},
        {"column of the referenced key", [](auto& t) { planted(t).key[1].column = "CDTABPREC"; },
         "CDTABPREC"},
        {"key only half matched", [](auto& t) { planted(t).key.pop_back(); }, "CDTABEPREC"},
        {"column of the row", [](auto& t) { planted(t).key[0].from = "CDFILIA"; }, "CDFILIA"},
        {"table the value comes through",
         [](auto& t) {
             // The value of CDFILIAL is routed through a table name that no table in the
             // dictionary has.
             planted(t).key[0] = {.column = "CDFILIAL",
                                  .from = "CDFILIAL",
                                  .through = "FILAL",
                                  .throughKey = {"CDFILIAL"}};
         },
         "FILAL"},
        {"key of the table the value comes through",
         [](auto& t) {
             // The through table exists, but the key listed for it names a column FILIAL lacks.
             planted(t).key[0] = {.column = "CDFILIAL",
                                  .from = "CDFILIAL",
                                  .through = "FILIAL",
                                  .throughKey = {"CDFILAL"}};
         },
         "CDFILAL"},
        {"filtered column",
         [](auto& t) { planted(t).filters = {{.column = "IDATIVA", .values = {"S"}}}; }, "IDATIVA"},
        {"linking table",
         [](auto& t) {
             // A link to a table outside the small dictionary must be refused by name.
             planted(t).links = {
                 {.table = "CLIENFILIAL", .key = {{.column = "CDFILIAL", .from = "CDFILIAL"}}}};
         },
         "CLIENFILIAL"},
        {"message", [](auto& t) { planted(t).message.clear(); }, "PARAVEND.CDTABEPREC"},
        {"key column of a table", [](auto& t) { t[1].key[1] = "CDTABPRECO"; }, "CDTABPRECO"},
        {"dependent table", [](auto& t) { t[0].dependentTables = {"TABEPRC"}; }, "TABEPRC"},
        // FILIAL holds a branch, but not the whole key of a price table.
        {"dependent table without the key", [](auto& t) { t[1].dependentTables = {"FILIAL"}; },
         "CDTABEPREC"},
    };
    // Every case starts from a fresh copy. It must throw std::invalid_argument whose message
    // contains the named text; any other exception type escapes the loop and fails the test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TableDef> tables = plantedTables(priceTableOfTheBranch());
        c.spoil(tables);
        try {
            checkDictionary(tables);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace vnd::server
