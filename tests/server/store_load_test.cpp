/*
 * Checks how loadTable and loadTableJson read a query's result into a DataPacket whose columns and
 * types come from a TableDef, not from the query. The fixture creates FILIAL on each engine with
 * one full row and one row that is null outside its key, and every test loads it through
 * branches(). Result columns are matched to fields by name in any order or case, columns with no
 * field are dropped, and fields the query does not select come back null. The JSON form must parse
 * back to the very packet loadTable builds.
 */
#include <gtest/gtest.h>

#include <string>

#include "gateway/packet_json.h"
#include "server/store/table_store.h"
#include "tests/db/test_databases.h"

namespace vnd::server {
namespace {

// The packet shape for FILIAL: NMEMPRESA is a field the created table has no column for, so every
// load leaves it null.
TableDef branches() {
    TableDef table;
    table.name = "FILIAL";
    table.columns = {
        {"CDFILIAL", FieldType::String, 4, false, "", true, false},
        {"NMFILIAL", FieldType::String, 40, true, "", true, true},
        {"QTCAIXAS", FieldType::Integer, 0, true, "", true, true},
        {"VRMETA", FieldType::Float, 0, true, "", true, true},
        {"NMEMPRESA", FieldType::String, 40, true, "", false, false},
    };
    table.key = {"CDFILIAL"};
    return table;
}

class StoreLoadTest : public db::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Once the base setup has skipped this engine, the table is not created.
        if (IsSkipped()) return;
        // Row 0002 is null in every column but the key, so the loads show how database nulls
        // arrive.
        db().execute(
            "CREATE TABLE FILIAL (CDFILIAL VARCHAR(4) PRIMARY KEY, NMFILIAL VARCHAR(40), "
            "QTCAIXAS BIGINT, VRMETA DOUBLE PRECISION);"
            "INSERT INTO FILIAL VALUES ('0001', 'São Paulo', 3, 1500.25);"
            "INSERT INTO FILIAL VALUES ('0002', NULL, NULL, NULL);");
    }
};

TEST_P(StoreLoadTest, RowsTakeTheTableFieldsByNameAndUnselectedFieldsAreNull) {
    // (:TCDFILIAL = 'T') holds for every row here, so both branches load even though CDFILIAL is
    // bound to an empty string.
    const DataPacket packet =
        loadTable(db(), branches(),
                  "SELECT vrmeta, cdfilial, NMFILIAL, 'extra' AS OUTRA, QTCAIXAS FROM FILIAL "
                  "WHERE ((CDFILIAL = :CDFILIAL) OR (:TCDFILIAL = 'T')) ORDER BY CDFILIAL",
                  {{"CDFILIAL", std::string()}, {"TCDFILIAL", std::string("T")}});
    EXPECT_EQ(packet.fields, branches().fields());
    ASSERT_EQ(packet.rows.size(), 2u);
    // Values follow the field order of branches(), not the SELECT order: CDFILIAL, NMFILIAL,
    // QTCAIXAS, VRMETA, then NMEMPRESA null because no column feeds it; the extra OUTRA column is
    // dropped.
    EXPECT_EQ(packet.rows[0],
              (Row{std::string("0001"), std::string("São Paulo"), std::int64_t{3}, 1500.25, {}}));
    EXPECT_EQ(packet.rows[1], (Row{std::string("0002"), {}, {}, {}, {}}));
}

TEST_P(StoreLoadTest, ValuesTakeTheTypeOfTheirField) {
    // Each value is converted to its field's type: 7 read into the String field NMFILIAL becomes
    // "7", '12' into the Integer QTCAIXAS becomes 12, and 5 into the Float VRMETA becomes 5.0.
    const DataPacket packet = loadTable(
        db(), branches(), "SELECT 5 AS VRMETA, '12' AS QTCAIXAS, 7 AS NMFILIAL FROM FILIAL");
    ASSERT_FALSE(packet.rows.empty());
    EXPECT_EQ(packet.rows[0][1], Value(std::string("7")));
    EXPECT_EQ(packet.rows[0][2], Value(std::int64_t{12}));
    EXPECT_EQ(packet.rows[0][3], Value(5.0));
    // Text that cannot be read as an integer makes the whole load throw db::DbError rather than
    // yield a null.
    EXPECT_THROW(loadTable(db(), branches(), "SELECT 'doze' AS QTCAIXAS FROM FILIAL"), db::DbError);
}

TEST_P(StoreLoadTest, JsonLoadWritesThePacketOfTheSameRows) {
    // Covers SELECT *, reordered columns, converted values and an empty result.
    const std::vector<std::string> queries = {
        "SELECT * FROM FILIAL ORDER BY CDFILIAL",
        "SELECT NMFILIAL, CDFILIAL FROM FILIAL ORDER BY CDFILIAL DESC",
        "SELECT 5 AS VRMETA, '12' AS QTCAIXAS, 7 AS NMFILIAL FROM FILIAL",
        "SELECT * FROM FILIAL WHERE CDFILIAL = 'nenhuma'",
    };
    for (const std::string& sql : queries) {
        // The prefix checks that loadTableJson appends to the string it is given; substr(8) drops
        // the eight characters of "prefixo " before parsing.
        std::string json = "prefixo ";
        loadTableJson(json, db(), branches(), sql);
        ASSERT_TRUE(json.starts_with("prefixo ")) << sql;
        EXPECT_EQ(parseDataPacket(std::string_view(json).substr(8)),
                  loadTable(db(), branches(), sql))
            << sql;
    }
    std::string json;
    // A conversion failure throws from the JSON load as well.
    EXPECT_THROW(loadTableJson(json, db(), branches(), "SELECT 'doze' AS QTCAIXAS FROM FILIAL"),
                 db::DbError);
}

INSTANTIATE_TEST_SUITE_P(Engines, StoreLoadTest, ::testing::ValuesIn(db::testing::allEngines()),
                         db::testing::engineName);

}  // namespace
}  // namespace vnd::server
