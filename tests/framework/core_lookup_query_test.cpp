/*
 * Runs TADOIBQuery against a throwaway SQLite database seeded with three branches. The tests cover
 * parameter binding, cursor movement, Locate, the DataPacketModel that follows the query, the
 * refusal cases, and connection sharing by lookupConnection. Each test builds its query from the
 * SQL and the database URL, sets every parameter, then calls Open before reading rows.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "db/database.h"
#include "framework/core/data_packet_model.h"
#include "framework/core/lookup_connection.h"
#include "framework/core/lookup_error.h"
#include "framework/core/lookup_query.h"
#include "framework/core/model_roles.h"

using namespace vnd::fw;

namespace {

// Returns the one branch named by :CDFILIAL, or every branch when :TCDFILIAL is 'T'. Both
// parameters appear in the text, so both must be set before Open.
const QString branchSql =
    "SELECT CDFILIAL, NMFILIAL, NRORDEM FROM FILIAL WHERE ((CDFILIAL = :CDFILIAL) OR "
    "(:TCDFILIAL = 'T')) ORDER BY CDFILIAL";

class CoreLookupQuery : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Each test gets a new temporary directory and database file, so rows never carry over
        // between tests.
        url = "sqlite:" + dir.filePath("host.db");
        auto seed = vnd::db::open(url.toStdString());
        // The rows go in out of code order, and branch 0003 has a NULL NRORDEM. This lets the
        // tests check the ORDER BY and how a null reads back.
        seed->execute(
            "CREATE TABLE FILIAL (CDFILIAL TEXT PRIMARY KEY, NMFILIAL TEXT, NRORDEM INTEGER);"
            "INSERT INTO FILIAL VALUES ('0002', 'Filial Centro', 2);"
            "INSERT INTO FILIAL VALUES ('0001', 'Filial Praia', 1);"
            "INSERT INTO FILIAL VALUES ('0003', 'Filial Serra', NULL);");
    }

    QTemporaryDir dir;
    QString url;
};

}  // namespace

TEST_F(CoreLookupQuery, AllMarkListsEveryRowAndAnEmptyMarkRestrictsToTheCode) {
    TADOIBQuery query(branchSql, url);
    query.setParam("CDFILIAL", "");
    // The lowercase name shows that parameter names are matched regardless of case.
    query.setParam("tcdfilial", "T");
    query.Open();
    ASSERT_EQ(query.RecordCount(), 3);
    // 0001 comes first because of ORDER BY CDFILIAL, even though it was inserted second. Field
    // names are also matched regardless of case.
    EXPECT_EQ(query.FieldText("cdfilial"), "0001");
    query.Next();
    EXPECT_EQ(query.FieldText("NMFILIAL"), "Filial Centro");
    EXPECT_EQ(query.FieldValue("NRORDEM"), vnd::Value(std::int64_t(2)));
    query.Next();
    // The NULL NRORDEM of branch 0003 reads back as empty text.
    EXPECT_EQ(query.FieldText("NRORDEM"), "");
    query.Next();
    EXPECT_TRUE(query.Eof());

    query.Close();
    query.setParam("CDFILIAL", "0002");
    query.setParam("TCDFILIAL", "");
    query.Open();
    ASSERT_FALSE(query.IsEmpty());
    EXPECT_EQ(query.RecordCount(), 1);
    EXPECT_EQ(query.FieldText("NMFILIAL"), "Filial Centro");

    // Open is called again without Close, and the new parameter value still takes effect.
    query.setParam("CDFILIAL", "9999");
    query.Open();
    EXPECT_TRUE(query.IsEmpty());
    EXPECT_TRUE(query.Eof());
    // With no current row, reading a field throws rather than returning empty text.
    EXPECT_THROW(query.FieldText("NMFILIAL"), std::logic_error);
}

TEST_F(CoreLookupQuery, LocateMovesToTheMatchingRowOnly) {
    TADOIBQuery query(branchSql, url);
    query.setParam("CDFILIAL", "");
    query.setParam("TCDFILIAL", "T");
    query.Open();
    EXPECT_TRUE(query.Locate("CDFILIAL", "0003"));
    EXPECT_EQ(query.FieldText("NMFILIAL"), "Filial Serra");
    EXPECT_FALSE(query.Locate("CDFILIAL", "0009"));
    EXPECT_EQ(query.FieldText("NMFILIAL"), "Filial Serra");
    // The text "2" matches the integer NRORDEM of Filial Centro. RecNo counts from 0, so the
    // second row reports 1.
    EXPECT_TRUE(query.Locate("NRORDEM", "2"));
    EXPECT_EQ(query.RecNo(), 1);
    // Naming a field the result does not have is an error, not a failed search.
    EXPECT_THROW(query.Locate("CDCAIXA", "1"), std::logic_error);
}

TEST_F(CoreLookupQuery, TheModelFollowsOpenAndClose) {
    TADOIBQuery query(branchSql, url);
    DataPacketModel& model = query.model();
    model.setColumnTitle("NMFILIAL", "Nome");
    query.setParam("CDFILIAL", "");
    query.setParam("TCDFILIAL", "T");
    query.Open();
    EXPECT_EQ(model.rowCount(), 3);
    // fieldColumn finds the column regardless of letter case.
    EXPECT_EQ(fieldColumn(model, "nmfilial"), 1);
    // A title set wins; else the column's caption; a column without one shows its name.
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Nome");
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Filial");
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, FieldNameRole).toString(), "CDFILIAL");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "NRORDEM");
    EXPECT_EQ(model.index(2, 1).data(Qt::EditRole).toString(), "Filial Serra");
    // Close empties the model, so views over it show no rows.
    query.Close();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(query.Active());
}

TEST_F(CoreLookupQuery, RefusesMissingParametersWritesAndUnknownDatabases) {
    TADOIBQuery query(branchSql, url);
    query.setParam("CDFILIAL", "0001");
    // TCDFILIAL is left unset, so Open fails with a logic_error and the query stays closed.
    EXPECT_THROW(query.Open(), std::logic_error);  // TCDFILIAL not given
    EXPECT_FALSE(query.Active());

    TADOIBQuery write("DELETE FROM FILIAL", url);
    // Statements that are not SELECT raise LookupError, while an aggregate SELECT reads normally.
    EXPECT_THROW(write.Open(), LookupError);
    TADOIBQuery count("SELECT COUNT(*) AS N FROM FILIAL", url);
    count.Open();
    EXPECT_EQ(count.FieldText("N"), "3");

    TADOIBQuery broken("SELECT * FROM NADA", url);
    EXPECT_THROW(broken.Open(), LookupError);
    // With an empty URL, the error comes at Open, not at construction.
    TADOIBQuery unconfigured("SELECT 1", "");
    EXPECT_THROW(unconfigured.Open(), LookupError);
}

TEST_F(CoreLookupQuery, QueriesOfOneDatabaseShareTheirConnection) {
    auto first = lookupConnection(url);
    auto second = lookupConnection(url);
    // The same URL yields the same connection object, and a different database file yields a
    // distinct one.
    EXPECT_EQ(first.get(), second.get());
    auto other = lookupConnection("sqlite:" + dir.filePath("other.db"));
    EXPECT_NE(first.get(), other.get());
}
