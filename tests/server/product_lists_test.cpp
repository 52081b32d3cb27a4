// The per-branch product lists over the real server: price percentages (PERCACRPROD) and
// external codes (PRODEXTERNO) load with the product's tree code and name, the check of a new
// row's product finds the branch's row, and the saves insert, change and delete under the
// lists' rules and references; a refused call stores nothing.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gateway/packet_json.h"
#include "live_server_support.h"

namespace vnd::server {
namespace {

using namespace testing;

using FieldValues = std::vector<std::pair<std::string, Value>>;

// A default-constructed Value, which the cases use to send a field as null.
const Value kNull{};

// Two branches and a product tree of levels 01, 02 and 03 (tree codes 1, 101, 10101–10103); Centro
// has percentages for Suco and Água, Norte has one external code for Água, and Chá is in neither
// list.
class ProductListsTest : public ::testing::TestWithParam<db::Engine> {
protected:
    ProductListsTest() : server_(GetParam()) {
        server_.execute(
            "INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES ('0001', 'Centro'), ('0002', 'Norte');"
            "INSERT INTO PRODUTO (CDPRODUTO, CDARVPROD, NMPRODUTO, CDNVPRODUTO) VALUES "
            "('0000000001', '1', 'Alimentos', '01'),"
            "('0000000002', '101', 'Bebidas', '02'),"
            "('0000000003', '10101', 'Água', '03'),"
            "('0000000004', '10102', 'Suco', '03'),"
            "('0000000005', '10103', 'Chá', '03');"
            "INSERT INTO PERCACRPROD (CDFILIAL, CDPRODUTO, VRPERCPREPRO) VALUES "
            "('0001', '0000000004', 12.5), ('0001', '0000000003', 10);"
            "INSERT INTO PRODEXTERNO (CDFILIAL, CDPRODUTO, CDPRODUTOEXT) VALUES "
            "('0002', '0000000003', '4711')");
    }

    // Calls "get" plus the table name, for example getPERCACRPROD, with the branch code as its
    // only argument.
    DataPacket list(std::string_view table, std::string_view branch) {
        return resultPacket(
            *server_.expectOk("get" + std::string(table), argsBody({jsonString(branch)})));
    }

    // A row of the list's fields with the given values (null elsewhere).
    DataPacket row(std::string_view table, const FieldValues& values) {
        // The fields come from a real load of branch '0001', so a built row carries exactly the
        // fields the server sends, the joined ones included; the new row is sized to that field
        // count with default values.
        DataPacket packet{list(table, "0001").fields, {}};
        packet.rows.emplace_back(packet.fields.size());
        for (const auto& [field, value] : values) setField(packet, field, value);
        return packet;
    }

    // Saves the change log; the refusal text, empty when stored.
    std::string save(std::string_view table, const ChangeLog& log) {
        // Unlike expectOk, a refusal here does not end the test; it returns the text so the cases
        // can compare it.
        return JsonAnswer(server_.call("set" + std::string(table), changeLogBody(log)).body)
            .error();
    }

    // All rows go in one change log and one call, so a refused row refuses the whole call.
    std::string insert(std::string_view table, const std::vector<FieldValues>& rows) {
        ChangeLog log{row(table, {}).fields, {}};
        for (const FieldValues& values : rows) {
            log.changes.push_back({ChangeOp::Insert, {}, row(table, values).rows[0]});
        }
        return save(table, log);
    }

    // The table name is pasted into the SQL; only the fixed list names are passed.
    std::string count(std::string_view table) {
        return server_.queryText("SELECT COUNT(*) FROM " + std::string(table));
    }

    LiveServer server_;
};

TEST_P(ProductListsTest, ABranchsListComesInTreeOrderWithTheProductsJoined) {
    // Centro comes ordered by tree code: Água (10101) first, Suco (10102) second, whatever order
    // the seed inserted them in.
    const DataPacket centre = list("PERCACRPROD", "0001");
    ASSERT_EQ(centre.rows.size(), 2u);
    EXPECT_EQ(fieldText(centre, 0, "CDARVPROD"), "10101");
    EXPECT_EQ(fieldText(centre, 0, "NMPRODUTO"), "Água");
    EXPECT_EQ(fieldText(centre, 0, "CDFILIAL"), "0001");
    EXPECT_EQ(fieldText(centre, 1, "CDPRODUTO"), "0000000004");
    EXPECT_TRUE(list("PERCACRPROD", "0002").rows.empty());
    const DataPacket north = list("PRODEXTERNO", "0002");
    ASSERT_EQ(north.rows.size(), 1u);
    EXPECT_EQ(fieldText(north, 0, "CDPRODUTOEXT"), "4711");
    EXPECT_EQ(fieldText(north, 0, "NMPRODUTO"), "Água");
}

TEST_P(ProductListsTest, TheCheckOfANewProductFindsOnlyTheBranchsRowOfIt) {
    struct Case {
        const char* method;
        const char* branch;
        const char* tree;
        std::size_t rows;
    };
    // Chá has no percentage, Norte has no percentages, and '1010' is only a prefix of Água's tree
    // code; each of these finds no row, so the tree code must match exactly for the given branch.
    const Case cases[] = {
        {"getValPERCACRPROD", "0001", "10101", 1}, {"getValPERCACRPROD", "0001", "10103", 0},
        {"getValPERCACRPROD", "0002", "10101", 0}, {"getValPERCACRPROD", "0001", "1010", 0},
        {"getValPRODEXTERNO", "0002", "10101", 1}, {"getValPRODEXTERNO", "0001", "10101", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.branch + " " + c.tree);
        const DataPacket found = resultPacket(
            *server_.expectOk(c.method, argsBody({jsonString(c.branch), jsonString(c.tree)})));
        EXPECT_EQ(found.rows.size(), c.rows);
    }
}

TEST_P(ProductListsTest, PercentagesAreInsertedChangedAndDeleted) {
    // 0.01 and 999 sit inside the accepted range of 0,00 to 999,00, and Bebidas is a level 02
    // product.
    EXPECT_EQ(insert("PERCACRPROD",
                     {{{"CDFILIAL", "0002"}, {"CDPRODUTO", "0000000003"}, {"VRPERCPREPRO", 0.01}},
                      {{"CDFILIAL", "0002"}, {"CDPRODUTO", "0000000005"}, {"VRPERCPREPRO", 999.0}},
                      // A product of any level takes a percentage.
                      {{"CDFILIAL", "0002"}, {"CDPRODUTO", "0000000002"}, {"VRPERCPREPRO", 5.0}}}),
              "");
    EXPECT_EQ(list("PERCACRPROD", "0002").rows.size(), 3u);

    DataPacket before = list("PERCACRPROD", "0001");
    // Only the first row is kept, which by tree order is Água, product 0000000003; the query below
    // reads that row back.
    before.rows.resize(1);
    DataPacket after = before;
    setField(after, "VRPERCPREPRO", 20.25);
    EXPECT_EQ(
        save("PERCACRPROD", {before.fields, {{ChangeOp::Update, before.rows[0], after.rows[0]}}}),
        "");
    // The text is the stored value as queryText renders it.
    EXPECT_EQ(server_.queryText("SELECT VRPERCPREPRO FROM PERCACRPROD WHERE CDFILIAL = '0001' "
                                "AND CDPRODUTO = '0000000003'"),
              "20.250000");
    // The old row of the Delete is `after`, since the stored row now holds 20.25; the delete
    // leaves only Suco.
    EXPECT_EQ(save("PERCACRPROD", {after.fields, {{ChangeOp::Delete, after.rows[0], {}}}}), "");
    EXPECT_EQ(list("PERCACRPROD", "0001").rows.size(), 1u);
}

TEST_P(ProductListsTest, EachWrongPercentageRowIsRefusedWithItsTextAndNothingIsStored) {
    struct Case {
        FieldValues values;
        std::string error;  // the text, or a part of it after "~"
    };
    // Água already has a row in '0001'; zero and null are both "not given"; -1 and 999.01 fall
    // outside the range; 12.345 has a third decimal and its refusal names 12.35 as the normal
    // form.
    const Case cases[] = {
        {{{"CDFILIAL", "0001"}, {"CDPRODUTO", "0000000003"}, {"VRPERCPREPRO", 5.0}},
         "Produto já cadastrado"},
        {{{"CDFILIAL", "0001"}, {"CDPRODUTO", "0000000005"}, {"VRPERCPREPRO", 0.0}},
         "Percentual deve ser informado."},
        {{{"CDFILIAL", "0001"}, {"CDPRODUTO", "0000000005"}, {"VRPERCPREPRO", kNull}},
         "Percentual deve ser informado."},
        {{{"CDFILIAL", "0001"}, {"CDPRODUTO", "0000000005"}, {"VRPERCPREPRO", -1.0}},
         "O percentual deve estar entre 0,00 e 999,00."},
        {{{"CDFILIAL", "0001"}, {"CDPRODUTO", "0000000005"}, {"VRPERCPREPRO", 999.01}},
         "O percentual deve estar entre 0,00 e 999,00."},
        {{{"CDFILIAL", "0001"}, {"CDPRODUTO", "0000000005"}, {"VRPERCPREPRO", 12.345}},
         "~forma normal é 12.35"},
        {{{"CDFILIAL", "0009"}, {"CDPRODUTO", "0000000005"}, {"VRPERCPREPRO", 1.0}},
         "Filial não cadastrada."},
        {{{"CDFILIAL", "0001"}, {"CDPRODUTO", "0000000099"}, {"VRPERCPREPRO", 1.0}},
         "Produto não cadastrado."},
        {{{"CDFILIAL", "0001"}, {"CDPRODUTO", kNull}, {"VRPERCPREPRO", 1.0}},
         "Produto deve ser informado."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const std::string error = insert("PERCACRPROD", {c.values});
        // A leading '~' means the rest of the text only has to appear somewhere in the refusal.
        if (c.error.front() == '~') {
            EXPECT_NE(error.find(c.error.substr(1)), std::string::npos) << error;
        } else {
            EXPECT_EQ(error, c.error);
        }
        // Both seeded Centro rows stay, and none of the refused rows is added.
        EXPECT_EQ(count("PERCACRPROD"), "2");
    }
}

TEST_P(ProductListsTest, EachWrongExternalCodeRowIsRefusedWithItsTextAndNothingIsStored) {
    struct Case {
        FieldValues values;
        std::string error;
    };
    // Unlike percentages, the external codes refuse the level 02 product as unregistered; a blank
    // code counts the same as a null one.
    const Case cases[] = {
        {{{"CDFILIAL", "0002"}, {"CDPRODUTO", "0000000003"}, {"CDPRODUTOEXT", "1"}},
         "Produto já cadastrado"},
        // An intermediate product of the tree is not one the external codes offer.
        {{{"CDFILIAL", "0001"}, {"CDPRODUTO", "0000000002"}, {"CDPRODUTOEXT", "1"}},
         "Produto não cadastrado."},
        {{{"CDFILIAL", "0001"}, {"CDPRODUTO", "0000000099"}, {"CDPRODUTOEXT", "1"}},
         "Produto não cadastrado."},
        {{{"CDFILIAL", "0009"}, {"CDPRODUTO", "0000000004"}, {"CDPRODUTOEXT", "1"}},
         "Filial não cadastrada."},
        {{{"CDFILIAL", "0001"}, {"CDPRODUTO", "0000000004"}, {"CDPRODUTOEXT", kNull}},
         "O Código Externo deve ser informado!"},
        {{{"CDFILIAL", "0001"}, {"CDPRODUTO", "0000000004"}, {"CDPRODUTOEXT", "  "}},
         "O Código Externo deve ser informado!"},
        {{{"CDFILIAL", "0001"}, {"CDPRODUTO", "0000000004"}, {"CDPRODUTOEXT", "12AB"}},
         "O Código Externo aceita somente dígitos."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(insert("PRODEXTERNO", {c.values}), c.error);
        EXPECT_EQ(count("PRODEXTERNO"), "1");
    }
    // A valid row for the same branch and product is then stored, so the earlier refusals came
    // from their fields alone.
    EXPECT_EQ(insert("PRODEXTERNO",
                     {{{"CDFILIAL", "0001"}, {"CDPRODUTO", "0000000004"}, {"CDPRODUTOEXT", "99"}}}),
              "");
}

TEST_P(ProductListsTest, AnExternalCodeIsChangedUnderItsRulesAndDeleted) {
    const DataPacket before = list("PRODEXTERNO", "0002");
    const auto update = [&](Value code) {
        DataPacket after = before;
        setField(after, "CDPRODUTOEXT", std::move(code));
        return save("PRODEXTERNO",
                    {before.fields, {{ChangeOp::Update, before.rows[0], after.rows[0]}}});
    };
    // Both refused updates leave the stored code as 4711, which the check two lines below
    // confirms.
    EXPECT_EQ(update("47A1"), "O Código Externo aceita somente dígitos.");
    EXPECT_EQ(update(kNull), "O Código Externo deve ser informado!");
    EXPECT_EQ(fieldText(list("PRODEXTERNO", "0002"), 0, "CDPRODUTOEXT"), "4711");
    EXPECT_EQ(update("4712"), "");
    EXPECT_EQ(fieldText(list("PRODEXTERNO", "0002"), 0, "CDPRODUTOEXT"), "4712");
    // Reloaded so that the Delete's old row is the row as now stored, with code 4712, and not the
    // stale `before`.
    const DataPacket stored = list("PRODEXTERNO", "0002");
    EXPECT_EQ(save("PRODEXTERNO", {stored.fields, {{ChangeOp::Delete, stored.rows[0], {}}}}), "");
    EXPECT_EQ(count("PRODEXTERNO"), "0");
}

TEST_P(ProductListsTest, ACallWithOneRefusedRowStoresNone) {
    // The second row repeats the first: the list holds a product once per branch.
    EXPECT_EQ(insert("PRODEXTERNO",
                     {{{"CDFILIAL", "0001"}, {"CDPRODUTO", "0000000004"}, {"CDPRODUTOEXT", "1"}},
                      {{"CDFILIAL", "0001"}, {"CDPRODUTO", "0000000004"}, {"CDPRODUTOEXT", "2"}}}),
              "Produto já cadastrado");
    // Only the seeded Norte row remains; the first new row, though valid alone, was not stored.
    EXPECT_EQ(count("PRODEXTERNO"), "1");
}

// The fixture and every test run once per engine in testEngines(), each named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, ProductListsTest, ::testing::ValuesIn(testEngines()), engineName);

}  // namespace
}  // namespace vnd::server
