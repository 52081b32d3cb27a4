// The products' sale settings over the real server: getPRODUTO selects the last level of the
// tree by level count, filter and mark, with the activity in the branch; setPRODUTO only updates
// the sale columns, stores what the change log says whatever its flags, checks the fiscal rule
// and runs the product rules; the code checks and the fiscal-rule lookup; a refused call stores
// nothing.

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

// A default `Value`, used wherever a field is to be set empty; the stored column then reads back
// as "".
const Value kNull{};

// Runs once per database engine from `testEngines()`. Each test gets its own fixture and so its
// own `LiveServer`, seeded by the constructor before the test body runs.
class ProductProdutoTest : public ::testing::TestWithParam<db::Engine> {
protected:
    ProductProdutoTest() : server_(GetParam()) {
        // The seed holds two branches and two fiscal rules. Eight products form a tree by
        // CDARVPROD: 1, then 101, then 10101 to 10103, plus 20101, 30101 and 3%01. Chá has level
        // '3' where the others have '03'. Água and Suco own barcodes and keypad codes for the
        // duplicate checks. PRODFILIAL makes Água active and Suco inactive in branch 0001, and
        // Água inactive in branch 0002; Chá has no branch row at all.
        server_.execute(
            "INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES ('0001', 'Centro'), ('0002', 'Norte');"
            "INSERT INTO REGRAFISPDV (CDREGRAFISPDV, NMREGRAFISPDV) VALUES "
            "('0000000012', 'Bebidas'), ('0000000001', 'Integral');"
            "INSERT INTO PRODUTO (CDPRODUTO, CDARVPROD, NMPRODUTO, CDNVPRODUTO, SGUNIDADE, "
            "CDBARPRODUTO, CDPROTECLADO) VALUES "
            "('0000000001', '1', 'Alimentos', '01', NULL, NULL, NULL),"
            "('0000000002', '101', 'Bebidas', '02', NULL, NULL, NULL),"
            "('0000000003', '10101', 'Água', '03', 'UN', '7891000000017', '11'),"
            "('0000000004', '10102', 'Suco', '03', 'UN', '7891000000024', '12'),"
            "('0000000005', '10103', 'Chá', '3', 'UN', NULL, NULL),"
            "('0000000006', '20101', 'Pão', '03', 'KG', NULL, NULL),"
            "('0000000007', '30101', 'Café', '03', 'UN', NULL, NULL),"
            "('0000000008', '3%01', 'Estranho', '03', 'UN', NULL, NULL);"
            "INSERT INTO PRODFILIAL (CDFILIAL, CDPRODUTO, IDPRODATIV) VALUES "
            "('0001', '0000000003', 'A'), ('0001', '0000000004', 'I'), "
            "('0002', '0000000003', 'I')");
    }

    std::unique_ptr<JsonAnswer> load(std::string_view filter, std::string_view mark,
                                     std::string_view levels, std::string_view branch) {
        // getPRODUTO takes the filter and the mark as by-reference objects {"ref": ...}, and the
        // level count and the branch as plain JSON strings, in that order.
        return server_.expectOk("getPRODUTO", argsBody({"{\"ref\": " + jsonString(filter) + "}",
                                                        "{\"ref\": " + jsonString(mark) + "}",
                                                        jsonString(levels), jsonString(branch)}));
    }

    std::vector<std::string> treeCodes(std::string_view filter, std::string_view mark,
                                       std::string_view levels = "3") {
        // Always asks for branch 0001 and keeps the server's row order, which the level-selection
        // test compares.
        const DataPacket packet = resultPacket(*load(filter, mark, levels, "0001"));
        std::vector<std::string> codes;
        for (std::size_t row = 0; row < packet.rows.size(); ++row)
            codes.push_back(fieldText(packet, row, "CDARVPROD"));
        return codes;
    }

    // The product as getPRODUTO gives it for branch 0001, alone in its packet.
    DataPacket product(std::string_view code) {
        // With an empty filter and mark "T" the whole last level comes back, so only level-3
        // products (tree codes of five characters) can be found here.
        DataPacket all = resultPacket(*load("", "T", "3", "0001"));
        for (std::size_t row = 0; row < all.rows.size(); ++row) {
            if (fieldText(all, row, "CDPRODUTO") == code)
                return DataPacket{all.fields, {all.rows[row]}};
        }
        // `ADD_FAILURE` marks the test failed without stopping it; the whole packet is returned so
        // the caller can still go on.
        ADD_FAILURE() << "no product " << code;
        return all;
    }

    // `packet` is taken by value, so the caller's before-packet stays untouched and can serve as
    // the "before" side of an update.
    static DataPacket with(DataPacket packet, const FieldValues& values) {
        for (const auto& [field, value] : values) setField(packet, field, value);
        return packet;
    }

    static std::string setBody(const ChangeLog& log, bool noTare, bool noLimit) {
        // setPRODUTO's three arguments: the change log as JSON, then the two flags as JSON
        // booleans.
        return argsBody({toJson(log), noTare ? "true" : "false", noLimit ? "true" : "false"});
    }

    static ChangeLog updates(const std::vector<std::pair<DataPacket, DataPacket>>& rows) {
        // The field list comes from the first pair's before-packet, so every pair must share it.
        // `at(0)` throws `std::out_of_range` on an empty list or a packet with no row.
        ChangeLog log{rows.at(0).first.fields, {}};
        for (const auto& [before, after] : rows) {
            log.changes.push_back({ChangeOp::Update, before.rows.at(0), after.rows.at(0)});
        }
        return log;
    }

    // Saves product `code` changed by `values`; the refusal text, empty when stored.
    std::string save(std::string_view code, const FieldValues& values, bool noTare = false,
                     bool noLimit = false) {
        // The before row is read back from the server just before saving, so it matches what is
        // stored.
        const DataPacket before = product(code);
        const HttpAnswer answer = server_.call(
            "setPRODUTO", setBody(updates({{before, with(before, values)}}), noTare, noLimit));
        // An accepted save gives "", which is what the tests compare against.
        return JsonAnswer(answer.body).error();
    }

    std::string stored(std::string_view column, std::string_view code) {
        // The column and code are pasted into the SQL; only test constants reach here. NULL reads
        // as "", and numbers read in the database's text form, e.g. "2.000000".
        return server_.queryText("SELECT " + std::string(column) +
                                 " FROM PRODUTO WHERE CDPRODUTO = '" + std::string(code) + "'");
    }

    std::vector<std::string> others(std::string_view method, std::string_view code,
                                    std::string_view product) {
        // Calls a code check (getCDBARPRODUTO or getCDPROTECLADO) with the code and the product
        // asking, and lists the CDPRODUTO of every product found.
        const DataPacket packet = resultPacket(
            *server_.expectOk(method, argsBody({jsonString(code), jsonString(product)})));
        std::vector<std::string> products;
        for (std::size_t row = 0; row < packet.rows.size(); ++row)
            products.push_back(fieldText(packet, row, "CDPRODUTO"));
        return products;
    }

    LiveServer server_;
};

using Codes = std::vector<std::string>;

// The filter must match as a literal prefix of the tree code, mark "T" ignores the filter, and the
// level count picks the tree level.
TEST_P(ProductProdutoTest, TheLastLevelIsSelectedByFilterAndMarkAsLiteralText) {
    struct Case {
        const char* filter;
        const char* mark;
        const char* levels;
        Codes codes;
    };
    const Case cases[] = {
        // "Todos": every product of the level, whatever the filter kept from before.
        {"", "T", "3", {"10101", "10102", "10103", "20101", "30101", "3%01"}},
        {"1", "T", "3", {"10101", "10102", "10103", "20101", "30101", "3%01"}},
        // "Nível Inicial": the tree codes that start with the level typed.
        {"1", "", "3", {"10101", "10102", "10103"}},
        {"2", "", "3", {"20101"}},
        // A "%" in the filter is a character, not a pattern.
        {"3%", "", "3", {"3%01"}},
        {"9", "", "3", {}},
        // The level count is read as a number: "03" and "3" agree, and "3" matches "03".
        {"1", "", "03", {"10101", "10102", "10103"}},
        {"", "T", "2", {"101"}},
    };
    for (const Case& c : cases) {
        // `SCOPED_TRACE` labels any failure inside the loop with filter/mark/levels.
        SCOPED_TRACE(std::string(c.filter) + "/" + c.mark + "/" + c.levels);
        Codes codes = treeCodes(c.filter, c.mark, c.levels);
        Codes expected = c.codes;
        // Punctuation sorts by the database's collation; the order is checked without it.
        std::erase(codes, "3%01");
        // `odd` remembers whether "3%01" was expected. A second call then checks the full count.
        // For filter "3%": both lists end up empty, `odd` is true, and exactly one row must come
        // back.
        const bool odd = std::erase(expected, "3%01") > 0;
        EXPECT_EQ(codes, expected);
        EXPECT_EQ(treeCodes(c.filter, c.mark, c.levels).size(), expected.size() + (odd ? 1 : 0));
    }
}

TEST_P(ProductProdutoTest, TheActivityIsTheGivenBranchsAndTheReferencesComeBackUnchanged) {
    // With filter "1" the rows are 10101, 10102 and 10103, in that order.
    const std::unique_ptr<JsonAnswer> centre = load("1", "", "3", "0001");
    const DataPacket rows = resultPacket(*centre);
    ASSERT_EQ(rows.rows.size(), 3u);
    EXPECT_EQ(fieldText(rows, 0, "IDPRODATIV"), "A");
    EXPECT_EQ(fieldText(rows, 1, "IDPRODATIV"), "I");
    // Chá has no PRODFILIAL row in branch 0001, so its activity comes back empty rather than
    // missing.
    EXPECT_EQ(fieldText(rows, 2, "IDPRODATIV"), "");
    // The same product, Água, is "A" in 0001 and "I" in 0002, so the activity follows the branch
    // argument.
    EXPECT_EQ(fieldText(resultPacket(*load("1", "", "3", "0002")), 0, "IDPRODATIV"), "I");

    simdjson::dom::array refs;
    // "refs" holds the by-reference arguments in call order, filter then mark, as they were sent.
    ASSERT_EQ(centre->root()["refs"].get_array().get(refs), simdjson::SUCCESS);
    std::vector<std::string> texts;
    for (simdjson::dom::element ref : refs) texts.emplace_back(std::string_view(ref.get_string()));
    EXPECT_EQ(texts, (std::vector<std::string>{"1", ""}));
}

TEST_P(ProductProdutoTest, ALevelCountThatIsNoWholeNumberIsRefused) {
    // Empty, non-numeric, fractional, zero and negative counts each get a refusal that mentions
    // "níveis".
    for (const char* levels : {"", "x", "2.5", "0", "-3"}) {
        SCOPED_TRACE(levels);
        const std::string error =
            server_.expectRefused("getPRODUTO", argsBody({"{\"ref\": \"\"}", "{\"ref\": \"T\"}",
                                                          jsonString(levels), jsonString("0001")}));
        EXPECT_NE(error.find("níveis"), std::string::npos) << error;
    }
    // A number where the decimal text is due is refused before anything runs.
    EXPECT_EQ(
        server_
            .call("getPRODUTO", argsBody({"{\"ref\": \"\"}", "{\"ref\": \"T\"}", "3", "\"0001\""}))
            .status,
        400);
}

TEST_P(ProductProdutoTest, OnlyTheSaleColumnsAreWrittenAndTheFlagsNeverDecide) {
    // noLimit is true here, yet the limit 2.0 is stored and the cleared tare too. The last three
    // values belong to the register's own columns and must be ignored.
    EXPECT_EQ(save("0000000003",
                   {{"QTTARAPROD", kNull},
                    {"QTMAXOBSERV", 2.0},
                    {"CDREGRAFISPDV", "0000000012"},
                    {"IDIMPPRODUTO", "2"},
                    {"IDIMPRODUVEZ", "N"},
                    {"DSPRODVENDA", "Água mineral sem gás"},
                    {"SGUNIDADE", "KG"},
                    {"NMPRODUTO", "Outro nome"},
                    {"IDPRODATIVPR", "N"}},
                   /*noTare=*/false, /*noLimit=*/true),
              "");
    // The tare was set to null and stays empty even with noTare false.
    EXPECT_EQ(stored("QTTARAPROD", "0000000003"), "");
    EXPECT_EQ(stored("QTMAXOBSERV", "0000000003"), "2.000000");
    EXPECT_EQ(stored("CDREGRAFISPDV", "0000000003"), "0000000012");
    EXPECT_EQ(stored("IDIMPPRODUTO", "0000000003"), "2");
    EXPECT_EQ(stored("DSPRODVENDA", "0000000003"), "Água mineral sem gás");
    // The register's own columns stay as they are.
    EXPECT_EQ(stored("SGUNIDADE", "0000000003"), "UN");
    EXPECT_EQ(stored("NMPRODUTO", "0000000003"), "Água");
    EXPECT_EQ(stored("IDPRODATIVPR", "0000000003"), "");

    // The flags swap here: the tare 0.25 is still stored with noTare true, and the limit is
    // cleared with noLimit false.
    EXPECT_EQ(save("0000000003", {{"QTTARAPROD", 0.25}, {"QTMAXOBSERV", kNull}}, true, false), "");
    EXPECT_EQ(stored("QTTARAPROD", "0000000003"), "0.250000");
    EXPECT_EQ(stored("QTMAXOBSERV", "0000000003"), "");
}

TEST_P(ProductProdutoTest, ProductsAreNeitherInsertedNorDeleted) {
    // An Insert of a copy under a new code and a Delete of Água are each refused with some text.
    // The count stays at the eight seeded products.
    DataPacket water = product("0000000003");
    DataPacket copy = with(water, {{"CDPRODUTO", "0000000099"}});
    ChangeLog insert{copy.fields, {{ChangeOp::Insert, {}, copy.rows[0]}}};
    EXPECT_FALSE(server_.expectRefused("setPRODUTO", setBody(insert, false, false)).empty());
    ChangeLog remove{water.fields, {{ChangeOp::Delete, water.rows[0], {}}}};
    EXPECT_FALSE(server_.expectRefused("setPRODUTO", setBody(remove, false, false)).empty());
    EXPECT_EQ(server_.queryText("SELECT COUNT(*) FROM PRODUTO"), "8");
}

TEST_P(ProductProdutoTest, EachWrongValueIsRefusedWithItsTextAndNothingIsStored) {
    struct Case {
        FieldValues values;
        // A leading "~" makes the rest a substring to look for, used where the message holds the
        // offending value.
        std::string error;  // the text, or a part of it after "~"
    };
    const Case cases[] = {
        {{{"CDBARPRODUTO", "7891000000024"}}, "Código de barra já cadastrado."},
        {{{"CDPROTECLADO", "12"}}, "Código (Microterminal) já cadastrado."},
        {{{"CDREGRAFISPDV", "0000000099"}}, "Código de regra fiscal não cadastrado."},
        {{{"CDREGRAFISPDV", "12"}}, "Código de regra fiscal não cadastrado."},
        {{{"QTMAXOBSERV", 0.5}}, "Quantidade de observações deve ser maior que zero ou vazia."},
        {{{"QTMAXOBSERV", 0.0}}, "Quantidade de observações deve ser maior que zero ou vazia."},
        {{{"QTMAXOBSERV", -1.0}}, "Quantidade de observações deve ser maior que zero ou vazia."},
        {{{"QTMAXOBSERV", 2.7}}, "~forma normal é 2"},
        {{{"CDBARPRODUTO", "789 1000"}}, "~forma normal é \"7891000\""},
        {{{"QTTARAPROD", -0.1}}, "Valor não pode ser negativo."},
        {{{"VRMINCONSUMODEB", -1.0}}, "Valor não pode ser negativo."},
        {{{"CDPROTECLADO", "1A"}}, "O campo \"Código (Teclado)\" aceita somente dígitos."},
        {{{"QTDIAVALPRODVND", "3d"}}, "O campo \"Dias Validade\" aceita somente dígitos."},
        {{{"QTPORCAOVND", " 50"}}, "O campo \"Qtde. Porção\" aceita somente dígitos."},
        {{{"IDPESAPROD", "X"}}, "Valor não permitido em \"Pesa\"."},
        {{{"IDIMPPRODUTO", "S"}}, "Valor não permitido em \"Imprime\"."},
        {{{"IDIMPDTEMBALAGEM", "S"}}, "Valor não permitido em \"Data de embalagem\"."},
        {{{"IDTIPOMEDCASVND", "03"}}, "Valor não permitido em \"Medida Caseira\"."},
        {{{"IDTPPRODDEBCONS", "X"}}, "Valor não permitido em \"Tipo Prod. Déb. Cons.\"."},
        {{{"IDORIGPRODPR", "X"}}, "Valor não permitido em \"Tipo Produção\"."},
    };
    // The PRODUTO change-history count is taken before any save; it must be the same after every
    // refusal.
    const std::string history =
        server_.queryText("SELECT COUNT(*) FROM HISTALTERACAO WHERE NMTABELA = 'PRODUTO'");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const std::string error = save("0000000003", c.values);
        // The "~" cases check for a part of the message; the others check the whole text.
        if (c.error.front() == '~') {
            EXPECT_NE(error.find(c.error.substr(1)), std::string::npos) << error;
        } else {
            EXPECT_EQ(error, c.error);
        }
        // The refused column keeps its seeded value: Água's barcode 7891000000017 and keypad 11.
        // Every other tested column was NULL, which reads as "".
        EXPECT_EQ(stored(c.values[0].first, "0000000003"),
                  c.values[0].first == "CDBARPRODUTO"   ? "7891000000017"
                  : c.values[0].first == "CDPROTECLADO" ? "11"
                                                        : "");
    }
    EXPECT_EQ(server_.queryText("SELECT COUNT(*) FROM HISTALTERACAO WHERE NMTABELA = 'PRODUTO'"),
              history);
}

TEST_P(ProductProdutoTest, AProductKeepsItsOwnCodesAndTakesFreeOnes) {
    // Saving a product's own barcode again is no conflict.
    EXPECT_EQ(save("0000000003", {{"CDBARPRODUTO", "7891000000017"}, {"IDPESAPROD", "S"}}), "");
    // Água moves to a free barcode and keypad code, which frees 7891000000017.
    EXPECT_EQ(save("0000000003", {{"CDBARPRODUTO", "7890000000001"}, {"CDPROTECLADO", "99"}}), "");
    // Suco can take the barcode Água just gave up.
    EXPECT_EQ(save("0000000004", {{"CDBARPRODUTO", "7891000000017"}}), "");
    // Chá cannot take 7890000000001, which Água now holds.
    EXPECT_EQ(save("0000000005", {{"CDBARPRODUTO", "7890000000001"}}),
              "Código de barra já cadastrado.");
    // An empty code names no product: any number of products may have none.
    EXPECT_EQ(save("0000000003", {{"CDBARPRODUTO", kNull}, {"CDPROTECLADO", kNull}}), "");
    // Suco's barcode is cleared while Água's is already empty, so two products with no barcode are
    // accepted.
    EXPECT_EQ(save("0000000004", {{"CDBARPRODUTO", kNull}}), "");
}

TEST_P(ProductProdutoTest, ACallWithOneRefusedProductStoresNone) {
    const DataPacket water = product("0000000003");
    const DataPacket juice = product("0000000004");
    // Água's change alone is valid, but Suco asks for keypad 11, which Água holds. The whole log
    // is refused, and Água's NMPRODIMPFIS stays empty.
    const ChangeLog log = updates({{water, with(water, {{"NMPRODIMPFIS", "AGUA"}})},
                                   {juice, with(juice, {{"CDPROTECLADO", "11"}})}});
    EXPECT_EQ(server_.expectRefused("setPRODUTO", setBody(log, false, false)),
              "Código (Microterminal) já cadastrado.");
    EXPECT_EQ(stored("NMPRODIMPFIS", "0000000003"), "");
}

TEST_P(ProductProdutoTest, TheCodeChecksFindOnlyOtherProducts) {
    struct Case {
        const char* method;
        const char* code;
        const char* product;
        Codes found;
    };
    // A code held by the asking product itself, an unknown code, an empty code and a blank code
    // all find nothing.
    const Case cases[] = {
        {"getCDBARPRODUTO", "7891000000017", "0000000004", {"0000000003"}},
        {"getCDBARPRODUTO", "7891000000017", "0000000003", {}},
        {"getCDBARPRODUTO", "7899999999999", "0000000003", {}},
        {"getCDBARPRODUTO", "", "0000000001", {}},
        {"getCDPROTECLADO", "12", "0000000003", {"0000000004"}},
        {"getCDPROTECLADO", "12", "0000000004", {}},
        {"getCDPROTECLADO", "  ", "0000000004", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.code + " " + c.product);
        EXPECT_EQ(others(c.method, c.code, c.product), c.found);
    }
}

TEST_P(ProductProdutoTest, TheFiscalRulesAreFoundByCodeOrAllWithTheMark) {
    struct Case {
        const char* code;
        const char* mark;
        Codes found;
    };
    // Mark "T" lists every rule in code order whatever the code. Without it only the exact
    // ten-character code matches, so "12" and "" find nothing.
    const Case cases[] = {
        {"0000000012", "", {"0000000012"}},
        {"", "T", {"0000000001", "0000000012"}},
        {"0000000012", "T", {"0000000001", "0000000012"}},
        {"12", "", {}},
        {"", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + "/" + c.mark);
        const DataPacket rules = resultPacket(*server_.expectOk(
            "GetRegraFisPdv", argsBody({jsonString(c.code), jsonString(c.mark)})));
        Codes codes;
        for (std::size_t row = 0; row < rules.rows.size(); ++row)
            codes.push_back(fieldText(rules, row, "CDREGRAFISPDV"));
        EXPECT_EQ(codes, c.found);
        // Any rule found must come with its name filled.
        if (!rules.rows.empty()) {
            EXPECT_NE(fieldText(rules, 0, "NMREGRAFISPDV"), "");
        }
    }
}

// One instance per engine from `testEngines()`, named by `engineName`.
INSTANTIATE_TEST_SUITE_P(Engines, ProductProdutoTest, ::testing::ValuesIn(testEngines()),
                         engineName);

}  // namespace
}  // namespace vnd::server
