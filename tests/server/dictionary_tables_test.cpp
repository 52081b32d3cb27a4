// The dictionary's own rules, for every table: keys exist and are never written, display
// values are never stored, names are unique, and each table's edit rights are as screens use
// them.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "server/dictionary/dictionary.h"

namespace vnd::server {
namespace {

TEST(DictionaryTables, EveryTableHasAKeyOfStoredNotNullUnwritableColumns) {
    for (const TableDef& table : allTables()) {
        SCOPED_TRACE(table.name);
        ASSERT_FALSE(table.key.empty());
        for (const std::string& name : table.key) {
            const ColumnDef* column = table.column(name);
            ASSERT_NE(column, nullptr) << name;
            EXPECT_TRUE(column->stored) << name;
            EXPECT_FALSE(column->nullable) << name;
            EXPECT_FALSE(column->writable) << name;
        }
    }
}

TEST(DictionaryTables, DisplayColumnsAreNeitherStoredNorWritable) {
    const TableDef& paravend = tableDef("PARAVEND");
    for (const char* name :
         {"NMRAZSOCCLIE", "NMCCUSCLIE", "NMTIPOCONS", "NMOPERADOR", "NMTABEPREC", "DSSERIE",
          "NMGRUPPROD", "NMTIPORETI", "NMSETOR", "NMFAMILISALD", "NMVERBA", "NMLOCAL",
          "NMCAIXANOCASH", "NMFILIAL", "NMPRODUTOROY", "NMRAZSOCCLIEFRAN", "DSSERIECNTREC"}) {
        const ColumnDef* column = paravend.column(name);
        ASSERT_NE(column, nullptr) << name;
        EXPECT_FALSE(column->stored) << name;
    }
    for (const TableDef& table : allTables()) {
        for (const ColumnDef& column : table.columns) {
            if (!column.stored) {
                EXPECT_FALSE(column.writable) << table.name << "." << column.name;
            }
        }
    }
}

TEST(DictionaryTables, NamesAreUniqueAndTextColumnsHaveAWidth) {
    std::set<std::string> tables;
    for (const TableDef& table : allTables()) {
        EXPECT_TRUE(tables.insert(table.name).second) << table.name;
        std::set<std::string> columns;
        for (const ColumnDef& column : table.columns) {
            EXPECT_TRUE(columns.insert(column.name).second) << table.name << "." << column.name;
            if (column.type == FieldType::String) {
                EXPECT_GT(column.size, 0) << table.name << "." << column.name;
            }
        }
    }
}

// A history row that does not fit its column would make the save that writes it fail.
TEST(DictionaryTables, EveryTableKeepsHistoryAndItsNamesAndKeysFitTheHistory) {
    const TableDef& history = tableDef("HISTALTERACAO");
    const auto width = [&](const char* column) {
        return std::size_t(history.column(column)->size);
    };
    for (const TableDef& table : allTables()) {
        if (&table == &history) continue;
        SCOPED_TRACE(table.name);
        EXPECT_TRUE(table.keepsHistory);
        EXPECT_LE(table.name.size(), width("NMTABELA"));
        // Key texts joined by "/"; a number, date or time takes fewer than 30 characters.
        std::size_t key = table.key.size() - 1;
        for (const std::string& name : table.key) {
            const ColumnDef& column = *table.column(name);
            key += column.type == FieldType::String ? std::size_t(column.size) : 30;
        }
        EXPECT_LE(key, width("DSCHAVE"));
        for (const ColumnDef& column : table.columns) {
            EXPECT_LE(column.name.size(), width("NMCOLUNA")) << column.name;
        }
    }
}

// The rights of every table: those the screens edit are listed with what they may do; every
// other table is kept by another module, and a save of this server neither adds, removes nor
// writes its rows. A new table or an extension that opens one fails here until it is listed.
TEST(DictionaryTables, EditRightsFollowTheScreens) {
    struct Rights {
        bool insert;
        bool remove;
    };
    const std::map<std::string, Rights> edited = {
        {"PARAMGERAL", {false, false}},   {"GERPARAMGERAL", {false, false}},
        {"PARAMFISCAL", {false, false}},  {"BANCO", {false, false}},
        {"PARAVEND", {true, false}},      {"CONTRATOFIL", {true, true}},
        {"CONTRATOGERAL", {true, false}}, {"HISTALTERACAO", {false, false}},
        {"LOJA", {false, false}},         {"COMANDAVENDALO", {true, true}},
        {"PRODUTO", {false, false}},      {"PERCACRPROD", {true, true}},
        {"PRODEXTERNO", {true, true}},
    };
    for (const TableDef& table : allTables()) {
        SCOPED_TRACE(table.name);
        const auto listed = edited.find(table.name);
        if (listed != edited.end()) {
            EXPECT_EQ(table.insertAllowed, listed->second.insert);
            EXPECT_EQ(table.deleteAllowed, listed->second.remove);
            continue;
        }
        bool writable = false;
        for (const ColumnDef& column : table.columns) writable = writable || column.writable;
        EXPECT_FALSE(table.insertAllowed || table.deleteAllowed || writable)
            << "a table that a screen edits: list its rights in this test";
    }
}

TEST(DictionaryTables, BanksChangeOnlyTheirSiteSaleFields) {
    std::set<std::string> writable;
    for (const ColumnDef& column : tableDef("BANCO").columns) {
        if (column.writable) writable.insert(column.name);
    }
    EXPECT_EQ(writable, (std::set<std::string>{"DSINSCEMPVND", "DSKEYCRIPVND", "DSURLRETVND"}));
}

TEST(DictionaryTables, LookupIgnoresLetterCaseAndRefusesUnknownNames) {
    EXPECT_EQ(&tableDef("paravend"), &tableDef("PARAVEND"));
    EXPECT_NE(tableDef("Paravend").column("cdfilial"), nullptr);
    EXPECT_THROW(tableDef("PARAVENDA"), std::out_of_range);
}

TEST(DictionaryTables, NewBranchRowIsANonPayingFranchiseeWithUncheckedFlags) {
    // Every fee kind other than "1" counts as paying and then requires closing day, due day and
    // client; a fresh row must be savable as it is.
    const TableDef& paravend = tableDef("PARAVEND");
    EXPECT_EQ(paravend.column("IDTPTAXAROYA")->defaultSql, "'1'");
    EXPECT_EQ(paravend.column("IDTPTAXAMARK")->defaultSql, "'1'");
    EXPECT_EQ(paravend.column("IDINTHOTEL")->defaultSql, "'N'");
}

// Words that mark a column as holding a password, token, key or certificate. Such a column is
// declared secret (the history and its CSV show "(alterado)", never the value) or says why it
// is not, so that a new table cannot put a token in clear into the history by forgetting.
bool nameMarksASecret(const std::string& name) {
    for (const char* word : {"SENHA", "PASS", "TOKEN", "KEY", "CHAV", "CERT", "SECRET", "CRIPT"}) {
        if (name.find(word) != std::string::npos) return true;
    }
    return false;
}

TEST(DictionaryTables, AColumnNamedLikeASecretIsSecretOrSaysWhyNot) {
    for (const TableDef& table : allTables()) {
        for (const ColumnDef& column : table.columns) {
            const std::string name = table.name + "." + column.name;
            EXPECT_FALSE(column.secret && !column.notSecretBecause.empty())
                << name << " is declared secret and not secret at once";
            if (!column.stored || !nameMarksASecret(column.name)) continue;
            EXPECT_TRUE(column.secret || !column.notSecretBecause.empty())
                << name << " reads like a secret: declare it secret(...) or notSecret(..., why)";
        }
    }
    // The check itself reads the names it should: a few that must be caught.
    for (const char* name : {"DSSMTPPASS", "CDSENHAUTVND", "DSAPITOKENJENKINS", "CDAPIKEYCRACHA",
                             "CDCHAVACESVALI", "NRCERTDIGNFCE"}) {
        EXPECT_TRUE(nameMarksASecret(name)) << name;
    }
    EXPECT_FALSE(nameMarksASecret("NRSMTPPORT"));
}

}  // namespace
}  // namespace vnd::server
