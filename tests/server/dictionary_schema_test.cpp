// Schema and migrations on every engine: the DDL of the dictionary runs, the schema matches the
// dictionary, migrating again changes nothing, an older database gets exactly the missing
// steps, and the constraints the DDL declares hold.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <thread>

#include "server/dictionary/dictionary.h"
#include "server/dictionary/migration_actions.h"
#include "server/dictionary/migrations.h"
#include "server/dictionary/schema_catalog.h"
#include "tests/db/test_databases.h"

namespace vnd::server {
namespace {

using db::Engine;

class DictionarySchema : public db::testing::EngineTest {
protected:
    // Steps to the first row and reads its first column as a 64-bit integer. std::get throws if
    // the engine returns another type.
    std::int64_t count(const std::string& sql) {
        auto query = db().prepare(sql);
        EXPECT_TRUE(query->step());
        return std::get<std::int64_t>(query->column(0));
    }

    // Returns the first column of the first row as an untyped Value. A missing row is reported
    // together with the SQL.
    Value single(const std::string& sql) {
        auto query = db().prepare(sql);
        EXPECT_TRUE(query->step()) << sql;
        return query->column(0);
    }
};

// Each stored column must be present exactly once and each display column absent. The recorded
// version must equal the number of migration steps.
TEST_P(DictionarySchema, FreshDatabaseHasEveryStoredColumnAndNoDisplayColumn) {
    migrate(db());
    EXPECT_EQ(schemaVersion(db()), static_cast<int>(migrationSteps().size()));
    for (const TableDef& table : allTables()) {
        const std::set<std::string> present = columnNames(db(), table.name);
        for (const ColumnDef& column : table.columns) {
            EXPECT_EQ(present.count(column.name), column.stored ? 1u : 0u)
                << table.name << "." << column.name;
        }
    }
}

// The second migrate must add no SCHEMA_VERSION rows, must not seed PARAMGERAL or TIPOCUSTO again,
// and must keep the inserted PARAVEND value.
TEST_P(DictionarySchema, MigratingAgainChangesNothing) {
    migrate(db());
    db().execute("INSERT INTO PARAVEND (CDFILIAL, VRCASHBACK) VALUES ('0001', 2.5)");
    const std::int64_t steps = count("SELECT COUNT(*) FROM SCHEMA_VERSION");

    migrate(db());

    EXPECT_EQ(count("SELECT COUNT(*) FROM SCHEMA_VERSION"), steps);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARAMGERAL"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TIPOCUSTO"), 5);
    EXPECT_EQ(std::get<double>(single("SELECT VRCASHBACK FROM PARAVEND")), 2.5);
}

TEST_P(DictionarySchema, OlderDatabaseGetsOnlyTheMissingSteps) {
    const int total = static_cast<int>(migrationSteps().size());
    // A database made before the branch parameters, whatever steps came after them.
    const auto& steps = migrationSteps();
    // older is the index of the branch-parameters step, which is the number of steps before it.
    // For example, at index 7, migrateTo applies 7 steps and that step would be version 8. If no
    // step has this description, older equals total and the PARAVEND checks fail.
    const int older = static_cast<int>(std::find_if(steps.begin(), steps.end(),
                                                    [](const MigrationStep& step) {
                                                        return step.description ==
                                                               "parâmetros de vendas por filial";
                                                    }) -
                                       steps.begin());
    migrateTo(db(), older);
    ASSERT_EQ(schemaVersion(db()), older);
    EXPECT_TRUE(tableExists(db(), "PARAMGERAL"));
    EXPECT_FALSE(tableExists(db(), "PARAVEND"));
    // Data written at the older version must survive the later steps.
    db().execute("UPDATE PARAMGERAL SET DSEMAILFROM = 'vendas@exemplo.com.br'");

    migrate(db());

    EXPECT_EQ(schemaVersion(db()), total);
    // Exactly the total - older missing steps are recorded, each above the older version.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SCHEMA_VERSION WHERE VERSION > " + std::to_string(older)),
              total - older);
    EXPECT_TRUE(tableExists(db(), "PARAVEND"));
    EXPECT_TRUE(tableExists(db(), "CONTRATOGERAL"));
    EXPECT_EQ(std::get<std::string>(single("SELECT DSEMAILFROM FROM PARAMGERAL")),
              "vendas@exemplo.com.br");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARAMGERAL"), 1);
}

// Two connections migrate at once: one on a second thread, one on this thread. Neither may fail,
// and every step and seeded row must appear once.
TEST_P(DictionarySchema, ServersStartingTogetherApplyEachStepOnce) {
    auto first = database().connect();
    auto second = database().connect();
    std::string failures;
    auto start = [&failures](db::Connection& connection) {
        try {
            migrate(connection);
        } catch (const std::exception& error) {
            failures += error.what();
        }
    };
    std::thread other(start, std::ref(*second));
    start(*first);
    other.join();

    EXPECT_EQ(failures, "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM SCHEMA_VERSION"),
              static_cast<std::int64_t>(migrationSteps().size()));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARAMGERAL"), 1);
}

// Dropping a column that a recorded step created must make the next migrate throw DbError naming
// PARAVEND.VRCASHBACK.
TEST_P(DictionarySchema, ColumnWithoutItsStepIsReportedAndAddColumnRestoresIt) {
    migrate(db());
    db().execute("ALTER TABLE PARAVEND DROP COLUMN VRCASHBACK");

    try {
        migrate(db());
        FAIL() << "a column missing from the database must stop the start";
    } catch (const db::DbError& error) {
        EXPECT_NE(std::string(error.what()).find("PARAVEND.VRCASHBACK"), std::string::npos);
    }

    // The action adds the column only when it is absent, so a second call changes nothing.
    const MigrationAction add = migration::addColumn("PARAVEND", "VRCASHBACK");
    add(db());
    add(db());  // the column is there now: nothing to do
    EXPECT_EQ(columnNames(db(), "PARAVEND").count("VRCASHBACK"), 1u);
    EXPECT_NO_THROW(migrate(db()));
}

// A row inserted with only its key must receive the defaults the DDL declares. VRCASHBACK has none
// and reads as NULL.
TEST_P(DictionarySchema, NewRowsTakeTheDictionaryDefaults) {
    migrate(db());
    db().execute("INSERT INTO PARAVEND (CDFILIAL) VALUES ('0002')");
    auto row = db().prepare(
        "SELECT IDTPTAXAROYA, IDTPTAXAMARK, IDINTHOTEL, CDVERSAOXMLNFCE, VRCASHBACK "
        "FROM PARAVEND WHERE CDFILIAL = :F");
    row->bind("F", std::string("0002"));
    ASSERT_TRUE(row->step());
    EXPECT_EQ(std::get<std::string>(row->column(0)), "1");
    EXPECT_EQ(std::get<std::string>(row->column(1)), "1");
    EXPECT_EQ(std::get<std::string>(row->column(2)), "N");
    EXPECT_EQ(std::get<std::string>(row->column(3)), "4.00");
    EXPECT_TRUE(isNull(row->column(4)));
}

// A repeated key and a BANCO row without its key value must both be refused by the database
// itself.
TEST_P(DictionarySchema, KeysAreUniqueAndNotNull) {
    migrate(db());
    db().execute("INSERT INTO CONTRATOFIL (CDFILIAL, TXCONTRATOFIL) VALUES ('0001', 'a')");
    EXPECT_THROW(
        db().execute("INSERT INTO CONTRATOFIL (CDFILIAL, TXCONTRATOFIL) VALUES ('0001', 'b')"),
        db::DbError);
    EXPECT_THROW(db().execute("INSERT INTO BANCO (NMBANCO) VALUES ('Sem código')"), db::DbError);
    // The company contract's key takes its fixed value: a second row collides with the first.
    db().execute("INSERT INTO CONTRATOGERAL (TXCONTRATOGERAL) VALUES ('x')");
    EXPECT_THROW(db().execute("INSERT INTO CONTRATOGERAL (TXCONTRATOGERAL) VALUES ('y')"),
                 db::DbError);
}

TEST_P(DictionarySchema, ContractTextIsLimitedTo4000Bytes) {
    migrate(db());
    std::string text;
    // 2000 times 'ç' at two bytes each makes 4000 bytes, exactly at the limit.
    for (int i = 0; i < 2000; ++i) text += "ç";  // two bytes each
    auto insert = db().prepare("INSERT INTO CONTRATOFIL (CDFILIAL, TXCONTRATOFIL) VALUES (:F, :T)");
    insert->bind("F", std::string("0001"));
    insert->bind("T", text);
    EXPECT_NO_THROW(insert->step());

    // The second insert uses key '0002' so that only the extra byte (4001 bytes in all) can cause
    // the refusal, not a key collision with '0001'.
    insert->reset();
    insert->bind("F", std::string("0002"));
    insert->bind("T", text + "a");
    EXPECT_THROW(insert->step(), db::DbError);
}

// Runs every schema test once for each engine allTables' schema supports in this build.
INSTANTIATE_TEST_SUITE_P(Engines, DictionarySchema, ::testing::ValuesIn(db::testing::allEngines()),
                         db::testing::engineName);

}  // namespace
}  // namespace vnd::server
