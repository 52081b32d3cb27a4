// The installment administration fees over the real server: SetTaxaAdmParc and
// SetTaxaAdmParcFil write one row per call from the values the screen sends (operation, new
// values, values before the change), refuse what the fee rules refuse, conflicts and deletes of
// any installment but the last, and give the by-reference texts back unchanged.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "live_server_support.h"

namespace vnd::server {
namespace {

using namespace testing;

// Wraps a text as a by-reference argument, the form whose text the server echoes back in "refs".
std::string byRef(std::string_view text) { return "{\"ref\": " + jsonString(text) + "}"; }
std::string num(double value) {
    // `std::to_string` writes six decimals, e.g. 2.75 becomes "2.750000" and 4 becomes "4.000000",
    // sent as JSON numbers.
    std::string text = std::to_string(value);
    return text;
}

class ReceivablesFeesTest : public ::testing::TestWithParam<db::Engine> {
protected:
    ReceivablesFeesTest() : server_(GetParam()) {
        // Type 003 gets fees for installments 2, 1 and 3, in that insertion order, so the listing
        // must sort them. Branch 0001 has 003 as a payment type; branch 0002 has none.
        server_.execute(
            "INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES ('0001', 'Centro'), ('0002', 'Sul');"
            "INSERT INTO TIPORECE (CDTIPORECE, NMTIPORECE, IDTIPORECE) VALUES "
            "('003', 'CARTÃO DE CRÉDITO', 'C'), ('004', 'CARTÃO DE DÉBITO', 'B');"
            "INSERT INTO TIPORECEFIL (CDFILIAL, CDTIPORECE, IDGERAFINFIL) VALUES "
            "('0001', '003', 'S');"
            "INSERT INTO TAXAADMPARC (CDTIPORECE, NUMPARCTAXA, VRPERCENTAXA) VALUES "
            "('003', 2, 1.5), ('003', 1, 1.0), ('003', 3, 2.0)");
    }

    // The installments and fees of a payment type, in order: "1=1.00 2=1.50 ...".
    std::string fees(std::string_view type) {
        return listed(
            resultPacket(*server_.expectOk("GetTaxaAdmParc", argsBody({jsonString(type)}))));
    }
    std::string branchFees(std::string_view branch, std::string_view type) {
        return listed(resultPacket(*server_.expectOk(
            "GetTaxaAdmParcFil", argsBody({jsonString(branch), jsonString(type)}))));
    }
    static std::string listed(const DataPacket& packet) {
        std::string out;
        for (std::size_t row = 0; row < packet.rows.size(); ++row) {
            char fee[32];
            // The fee is reformatted to two decimals, e.g. "1.5" becomes "1.50", so the text does
            // not depend on how each engine prints numbers.
            std::snprintf(fee, sizeof fee, "%.2f",
                          std::stod(fieldText(packet, row, "VRPERCENTAXA")));
            out += (out.empty() ? "" : " ") + fieldText(packet, row, "NUMPARCTAXA") + "=" + fee;
        }
        return out;
    }

    // SetTaxaAdmParc as the screen calls it after a post: type, fee, number, {"ref": op},
    // old fee, old number (JSON, "null" for a new row).
    HttpAnswer post(std::string_view type, double fee, double number, std::string_view op,
                    double oldFee, std::string_view oldNumber) {
        // Type and fee values go by value; only the operation goes by reference.
        return server_.call("SetTaxaAdmParc", argsBody({jsonString(type), num(fee), num(number),
                                                        byRef(op), num(oldFee), oldNumber}));
    }
    // ... and after a deletion: {"ref": type}, the current row's fee, the highest number,
    // {"ref": "DELETAR"}, the current row's old fee and number.
    HttpAnswer remove(std::string_view type, double highest) {
        // Type and operation go by reference. The fee, the old fee and the old number are fixed;
        // only the highest installment number varies.
        return server_.call("SetTaxaAdmParc", argsBody({byRef(type), "1.5", num(highest),
                                                        byRef("DELETAR"), "1.5", "2"}));
    }

    // The refusal text of an answer, "" when the call was accepted.
    static std::string error(const HttpAnswer& answer) { return JsonAnswer(answer.body).error(); }

    LiveServer server_;
};

TEST_P(ReceivablesFeesTest, FeesComeInInstallmentOrderAndAreInsertedChangedAndDeleted) {
    // Stored in the order 2, 1, 3, yet listed by installment number; a type with no fees gives "".
    EXPECT_EQ(fees("003"), "1=1.00 2=1.50 3=2.00");
    EXPECT_EQ(fees("004"), "");

    // A new row: its number is the next one; null before.
    const HttpAnswer inserted = post("003", 2.75, 4, "INCLUSAO", 0, "null");
    ASSERT_TRUE(JsonAnswer(inserted.body).ok()) << inserted.body;
    // The new row gets number 4, one past the highest.
    EXPECT_EQ(fees("003"), "1=1.00 2=1.50 3=2.00 4=2.75");

    // Installment 2 from 1.5 to 2.25: the six values of the screen.
    const HttpAnswer changed = post("003", 2.25, 2, "ALTERACAO", 1.5, "2");
    ASSERT_TRUE(JsonAnswer(changed.body).ok()) << changed.body;
    EXPECT_EQ(fees("003"), "1=1.00 2=2.25 3=2.00 4=2.75");

    // The operation and, after a deletion, the payment type come back as they went.
    const HttpAnswer deleted = remove("003", 4);
    ASSERT_TRUE(JsonAnswer(deleted.body).ok()) << deleted.body;
    // Both by-reference texts come back in order, type then operation.
    EXPECT_NE(deleted.body.find(R"("refs":["003","DELETAR"])"), std::string::npos) << deleted.body;
    EXPECT_EQ(fees("003"), "1=1.00 2=2.25 3=2.00");
    // The change passed its type by value, so only the operation is echoed.
    EXPECT_NE(changed.body.find(R"("refs":["ALTERACAO"])"), std::string::npos) << changed.body;

    // Each write is in the change history of the fee's key.
    EXPECT_EQ(server_.queryText("SELECT COUNT(*) FROM HISTALTERACAO WHERE NMTABELA = 'TAXAADMPARC' "
                                "AND DSCHAVE = '003/4'"),
              "6");
    // The history row for installment 2 stores the new fee, 2.25.
    EXPECT_EQ(server_.queryText("SELECT DSVALORNOVO FROM HISTALTERACAO WHERE NMTABELA = "
                                "'TAXAADMPARC' AND DSCHAVE = '003/2'"),
              "2.25");
}

TEST_P(ReceivablesFeesTest, WrongFeeCallsAreRefusedAndStoreNothing) {
    struct Case {
        const char* what;
        std::string body;
        std::string message;  // the refusal contains it
    };
    // Builds the six arguments with only the operation by reference; fee and number texts go in as
    // raw JSON.
    const auto body = [](std::string type, std::string fee, std::string number, std::string op,
                         std::string oldFee, std::string oldNumber) {
        return argsBody({jsonString(type), fee, number, byRef(op), oldFee, oldNumber});
    };
    // Conflicts compare the old values with what is stored. An old fee of 1.4 against the stored
    // 1.5 is "changed by another user", and number 7 does not exist. Deleting 2 while 3 exists
    // breaks the last-installment rule, and 5 is gone.
    const Case cases[] = {
        {"an installment already there", body("003", "3", "3", "INCLUSAO", "0", "null"),
         "Já existe taxa para esta quantidade de parcelas."},
        {"an unknown payment type", body("009", "3", "1", "INCLUSAO", "0", "null"),
         "Tipo de recebimento não cadastrado."},
        {"a fee over 100", body("003", "100.01", "4", "INCLUSAO", "0", "null"),
         "Valor deve estar entre 0 e 100."},
        {"a fee below 0", body("003", "-0.5", "4", "INCLUSAO", "0", "null"),
         "Valor deve estar entre 0 e 100."},
        {"a fee of more than two decimals", body("003", "2.555", "4", "INCLUSAO", "0", "null"),
         "não está na forma normal"},
        {"100 installments", body("003", "3", "100", "INCLUSAO", "0", "null"),
         "Valor deve estar entre 0 e 99."},
        {"a part of an installment", body("003", "3", "4.5", "INCLUSAO", "0", "null"),
         "Valor deve estar entre 0 e 99."},
        {"a change of a fee another user changed",
         body("003", "2.25", "2", "ALTERACAO", "1.4", "2"), "alterado por outro usuário"},
        {"a change of an installment deleted", body("003", "2.25", "7", "ALTERACAO", "1.5", "7"),
         "excluído por outro usuário"},
        {"a change of the installment number", body("003", "2.25", "3", "ALTERACAO", "1.5", "2"),
         "A chave do registro não pode ser alterada."},
        {"a change without the number before", body("003", "2.25", "2", "ALTERACAO", "1.5", "null"),
         "A chave do registro não pode ser alterada."},
        {"a changed fee over 100", body("003", "101", "2", "ALTERACAO", "1.5", "2"),
         "Valor deve estar entre 0 e 100."},
        {"the deletion of an installment but the last", body("003", "1", "2", "DELETAR", "1", "1"),
         "Somente a última parcela pode ser excluída."},
        {"the deletion of an installment already gone", body("003", "1", "5", "DELETAR", "1", "1"),
         "excluído por outro usuário"},
        {"another operation", body("003", "1", "4", "INSERT", "0", "null"),
         "Operação desconhecida: INSERT."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string refused = error(server_.call("SetTaxaAdmParc", c.body));
        EXPECT_NE(refused.find(c.message), std::string::npos) << refused;
    }
    // After all refusals the fees are as seeded and no history row exists at all.
    EXPECT_EQ(fees("003"), "1=1.00 2=1.50 3=2.00");
    EXPECT_EQ(server_.queryText("SELECT COUNT(*) FROM HISTALTERACAO"), "0");
}

// The dispatcher takes the texts by value or by reference and the number before as a number or
// null, nothing else.
TEST_P(ReceivablesFeesTest, ArgumentsOfAnotherKindAreRefusedBeforeAnythingRuns) {
    // A plain-string operation is accepted in form, but an old number given as a string is refused
    // with HTTP 400.
    EXPECT_EQ(server_
                  .call("SetTaxaAdmParc", argsBody({jsonString("003"), "3", "4",
                                                    jsonString("INCLUSAO"), "0", "\"\""}))
                  .status,
              400);
    // A payment type sent as a number is refused with 400.
    EXPECT_EQ(
        server_
            .call("SetTaxaAdmParc", argsBody({"3", "3", "4", jsonString("INCLUSAO"), "0", "null"}))
            .status,
        400);
    // Neither malformed call changed the fees.
    EXPECT_EQ(fees("003"), "1=1.00 2=1.50 3=2.00");
}

TEST_P(ReceivablesFeesTest, BranchFeesBelongToAPaymentTypeOfTheBranch) {
    const auto post = [this](std::string_view branch, std::string fee, std::string number,
                             std::string op, std::string oldFee, std::string oldNumber) {
        return server_.call("SetTaxaAdmParcFil",
                            argsBody({jsonString(branch), jsonString("003"), fee, number, byRef(op),
                                      oldFee, oldNumber}));
    };
    // Branch fees are kept apart: two installments for 0001 leave type 003's own fees unchanged.
    ASSERT_TRUE(JsonAnswer(post("0001", "2.5", "1", "INCLUSAO", "0", "null").body).ok());
    ASSERT_TRUE(JsonAnswer(post("0001", "3", "2", "INCLUSAO", "0", "null").body).ok());
    EXPECT_EQ(branchFees("0001", "003"), "1=2.50 2=3.00");
    EXPECT_EQ(fees("003"), "1=1.00 2=1.50 3=2.00");

    // Branch 0002 has no TIPORECEFIL row for 003, so the type counts as not registered there.
    EXPECT_EQ(error(post("0002", "2.5", "1", "INCLUSAO", "0", "null")),
              "Tipo de recebimento não cadastrado.");
    // The old fee 2.4 differs from the stored 2.5, so the change is refused as made by another
    // user.
    EXPECT_NE(error(post("0001", "2.75", "1", "ALTERACAO", "2.4", "1")).find("outro usuário"),
              std::string::npos);
    ASSERT_TRUE(JsonAnswer(post("0001", "2.75", "1", "ALTERACAO", "2.5", "1").body).ok());
    EXPECT_EQ(branchFees("0001", "003"), "1=2.75 2=3.00");
    // Installment 1 cannot be deleted while installment 2 exists.
    EXPECT_EQ(error(post("0001", "2.75", "1", "DELETAR", "2.75", "1")),
              "Somente a última parcela pode ser excluída.");

    const HttpAnswer deleted = server_.call(
        "SetTaxaAdmParcFil",
        argsBody({byRef("0001"), byRef("003"), "2.5", "2", byRef("DELETAR"), "2.5", "1"}));
    ASSERT_TRUE(JsonAnswer(deleted.body).ok()) << deleted.body;
    EXPECT_NE(deleted.body.find(R"("refs":["0001","003","DELETAR"])"), std::string::npos);
    EXPECT_EQ(branchFees("0001", "003"), "1=2.75");
}

// One instance per engine from `testEngines()`, named by `engineName`.
INSTANTIATE_TEST_SUITE_P(Engines, ReceivablesFeesTest, ::testing::ValuesIn(testEngines()),
                         engineName);

}  // namespace
}  // namespace vnd::server
