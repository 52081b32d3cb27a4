// Schema and migrations on every engine: the DDL of the dictionary runs, the schema matches the
// dictionary, migrating again changes nothing, an older database gets exactly the missing
// steps, and the constraints the DDL declares hold.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "server/dictionary/dictionary.h"
#include "server/dictionary/migration_actions.h"
#include "server/dictionary/migrations.h"
#include "server/dictionary/schema_catalog.h"
#include "tests/db/test_databases.h"

namespace vnd::server {
namespace {

using db::Engine;
using db::testing::TestDatabase;

class DictionarySchema : public ::testing::TestWithParam<Engine> {
protected:
    TestDatabase database{GetParam()};
    db::Connection& connection = database.connection();

    std::int64_t count(const std::string& sql) {
        auto query = connection.prepare(sql);
        EXPECT_TRUE(query->step());
        return std::get<std::int64_t>(query->column(0));
    }

    Value single(const std::string& sql) {
        auto query = connection.prepare(sql);
        EXPECT_TRUE(query->step()) << sql;
        return query->column(0);
    }
};

TEST_P(DictionarySchema, FreshDatabaseHasEveryStoredColumnAndNoDisplayColumn) {
    migrate(connection);
    EXPECT_EQ(schemaVersion(connection), static_cast<int>(migrationSteps().size()));
    for (const TableDef& table : allTables()) {
        const std::set<std::string> present = columnNames(connection, table.name);
        for (const ColumnDef& column : table.columns) {
            EXPECT_EQ(present.count(column.name), column.stored ? 1u : 0u)
                << table.name << "." << column.name;
        }
    }
}

TEST_P(DictionarySchema, MigratingAgainChangesNothing) {
    migrate(connection);
    connection.execute("INSERT INTO PARAVEND (CDFILIAL, VRCASHBACK) VALUES ('0001', 2.5)");
    const std::int64_t steps = count("SELECT COUNT(*) FROM SCHEMA_VERSION");

    migrate(connection);

    EXPECT_EQ(count("SELECT COUNT(*) FROM SCHEMA_VERSION"), steps);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARAMGERAL"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TIPOCUSTO"), 5);
    EXPECT_EQ(std::get<double>(single("SELECT VRCASHBACK FROM PARAVEND")), 2.5);
}

TEST_P(DictionarySchema, OlderDatabaseGetsOnlyTheMissingSteps) {
    const int total = static_cast<int>(migrationSteps().size());
    const int older = total - 4;
    migrateTo(connection, older);
    ASSERT_EQ(schemaVersion(connection), older);
    EXPECT_TRUE(tableExists(connection, "PARAMGERAL"));
    EXPECT_FALSE(tableExists(connection, "PARAVEND"));
    connection.execute("UPDATE PARAMGERAL SET DSEMAILFROM = 'vendas@exemplo.com.br'");

    migrate(connection);

    EXPECT_EQ(schemaVersion(connection), total);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SCHEMA_VERSION WHERE VERSION > " + std::to_string(older)),
              total - older);
    EXPECT_TRUE(tableExists(connection, "PARAVEND"));
    EXPECT_TRUE(tableExists(connection, "CONTRATOGERAL"));
    EXPECT_EQ(std::get<std::string>(single("SELECT DSEMAILFROM FROM PARAMGERAL")),
              "vendas@exemplo.com.br");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARAMGERAL"), 1);
}

TEST_P(DictionarySchema, ColumnWithoutItsStepIsReportedAndAddColumnRestoresIt) {
    migrate(connection);
    connection.execute("ALTER TABLE PARAVEND DROP COLUMN VRCASHBACK");

    try {
        migrate(connection);
        FAIL() << "a column missing from the database must stop the start";
    } catch (const db::DbError& error) {
        EXPECT_NE(std::string(error.what()).find("PARAVEND.VRCASHBACK"), std::string::npos);
    }

    const MigrationAction add = migration::addColumn("PARAVEND", "VRCASHBACK");
    add(connection);
    add(connection);  // the column is there now: nothing to do
    EXPECT_EQ(columnNames(connection, "PARAVEND").count("VRCASHBACK"), 1u);
    EXPECT_NO_THROW(migrate(connection));
}

TEST_P(DictionarySchema, NewRowsTakeTheDictionaryDefaults) {
    migrate(connection);
    connection.execute("INSERT INTO PARAVEND (CDFILIAL) VALUES ('0002')");
    auto row = connection.prepare(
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

TEST_P(DictionarySchema, KeysAreUniqueAndNotNull) {
    migrate(connection);
    connection.execute("INSERT INTO CONTRATOFIL (CDFILIAL, TXCONTRATOFIL) VALUES ('0001', 'a')");
    EXPECT_THROW(connection.execute(
                     "INSERT INTO CONTRATOFIL (CDFILIAL, TXCONTRATOFIL) VALUES ('0001', 'b')"),
                 db::DbError);
    EXPECT_THROW(connection.execute("INSERT INTO BANCO (NMBANCO) VALUES ('Sem código')"),
                 db::DbError);
    // The company contract's key takes its fixed value: a second row collides with the first.
    connection.execute("INSERT INTO CONTRATOGERAL (TXCONTRATOGERAL) VALUES ('x')");
    EXPECT_THROW(connection.execute("INSERT INTO CONTRATOGERAL (TXCONTRATOGERAL) VALUES ('y')"),
                 db::DbError);
}

TEST_P(DictionarySchema, ContractTextIsLimitedTo4000Bytes) {
    migrate(connection);
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "ç";  // two bytes each
    auto insert =
        connection.prepare("INSERT INTO CONTRATOFIL (CDFILIAL, TXCONTRATOFIL) VALUES (:F, :T)");
    insert->bind("F", std::string("0001"));
    insert->bind("T", text);
    EXPECT_NO_THROW(insert->step());

    insert->reset();
    insert->bind("F", std::string("0002"));
    insert->bind("T", text + "a");
    EXPECT_THROW(insert->step(), db::DbError);
}

INSTANTIATE_TEST_SUITE_P(Engines, DictionarySchema,
                         ::testing::ValuesIn(db::testing::enginesUnderTest()),
                         db::testing::engineName);

}  // namespace
}  // namespace vnd::server
