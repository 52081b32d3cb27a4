// The receivables settings of the payment types over the real server: getTIPORECE and
// getTIPORECEFIL with the names beside the codes; setTIPORECE changes the company's settings
// only; setTIPORECEFIL inserts, changes and deletes a branch's, each under the receivables
// rules and the references of its codes, all of a call or nothing.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "live_server_support.h"

namespace vnd::server {
namespace {

using namespace testing;

// One refused edit, shared by the company and branch tests: its values are applied in order to a
// copy of a row, and the refusal must contain message.
struct Case {
    const char* what;
    std::vector<std::pair<const char*, Value>> values;
    std::string message;  // the refusal contains it
};

class ReceivablesTypesTest : public ::testing::TestWithParam<db::Engine> {
protected:
    ReceivablesTypesTest() : server_(GetParam()) {
        // Accounts 001 (BB) and 002 (CEF) let a change be seen through the account name.
        // Adjustments: 0001 increasing and 0002 decreasing, both ordinary ('N'); 0005 decreasing,
        // the card fee; 0006 increasing but not ordinary ('S'). Payment type 003 has every
        // reference filled and 001 has none. Only branch 0001 has a branch row, 003, and that row
        // has one installment fee in TAXAADMPARCFIL.
        server_.execute(
            "INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES ('0001', 'Centro'), ('0002', 'Sul');"
            "INSERT INTO CONTCORR (CDREDUCONT, DSCONTCORR) VALUES ('001', 'BB'), ('002', 'CEF');"
            "INSERT INTO TIPOBAIXAREC (CDTPBAIXAREC, NMTPBAIXAREC) VALUES ('01', 'RECEBIMENTO');"
            "INSERT INTO TIPOCTRECEBER (CDTPCTRECEB, DSTPCTRECEB) VALUES ('000002', 'CARTÃO');"
            "INSERT INTO FORMPGTO (CDFORMPGTO, NMFORMPGTO) VALUES ('03', 'CARTÃO DE CRÉDITO');"
            "INSERT INTO CLIENTE (CDCLIENTE, NRINSJURCLIE, NMRAZSOCCLIE, IDTPIJURCLIE) VALUES "
            "('100001', '11222333000181', 'REDE DE CARTÕES S.A.', 'J');"
            "INSERT INTO TIPOAJRECEBER (CDAJUCTREC, DSAJUCTREC, IDAJUCTREC, IDTPAJRECEBER) VALUES "
            "('0001', 'ACRÉSCIMO', 'A', 'N'), ('0002', 'REDUÇÃO', 'D', 'N'), "
            "('0005', 'TAXA DE CARTÃO', 'D', 'N'), ('0006', 'JUROS', 'A', 'S');"
            "INSERT INTO TIPORECE (CDTIPORECE, NMTIPORECE, IDTIPORECE, CDREDUCONT, CDTPBAIXAREC, "
            "CDTPCTRECEB, CDAJTXADMREC, VRTAXAADMI, CDCLIENTE, CDFORMPGTO, NRDIASADMI, IDGERAFIN, "
            "IDCONTAPREVCNC, IDBAIXAAUTCNC, IDCONSVRDEBCONS, IDGERABAIXAUTO, CDTPAJUSANGRACR, "
            "CDTPAJUSANGRRED) VALUES "
            "('003', 'CARTÃO DE CRÉDITO', 'C', '001', '01', '000002', '0005', 3.19, '100001', "
            "'03', '30', 'N', 'S', 'S', 'N', 'N', '0001', '0002'),"
            "('001', 'DINHEIRO', 'D', NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL, 'S', 'N', 'N', "
            "'N', 'N', NULL, NULL);"
            "INSERT INTO TIPORECEFIL (CDFILIAL, CDTIPORECE, VRTAXAADMFIL, IDGERAFINFIL, "
            "IDCONTAREPVENDALO, IDBAIXAAUTCNC) VALUES ('0001', '003', 2.5, 'S', 'N', 'N');"
            "INSERT INTO TAXAADMPARCFIL (CDFILIAL, CDTIPORECE, NUMPARCTAXA, VRPERCENTAXA) VALUES "
            "('0001', '003', 1, 2.5)");
    }

    DataPacket types() { return resultPacket(*server_.expectOk("getTIPORECE", argsBody({}))); }
    // The three texts are passed in order as JSON strings. As the listing test shows, ("0001", "",
    // "T") returns all of a branch's rows and ("0001", code, "") only that code's row.
    DataPacket branchTypes(std::string_view branch, std::string_view code, std::string_view all) {
        return resultPacket(*server_.expectOk(
            "getTIPORECEFIL", argsBody({jsonString(branch), jsonString(code), jsonString(all)})));
    }
    // The stored row of payment type 003, alone.
    DataPacket credit() {
        // getTIPORECE answers in code order, so with the seed (001, then 003) dropping the first
        // row leaves 003.
        DataPacket packet = types();
        packet.rows.erase(packet.rows.begin());
        return packet;
    }
    // A new branch row as the screen posts it: the defaults of a new row, the branch set.
    DataPacket newBranchRow(std::string branch, std::string code) {
        // The field list is taken from branch 0001's listing, which needs that branch to have a
        // row (the seeded 003). One row is kept and every value nulled, so the new row has the
        // server's columns, lookup names included, all empty.
        DataPacket packet = branchTypes("0001", "", "T");
        packet.rows.resize(1);
        for (Value& value : packet.rows[0]) value = Value{};
        setField(packet, "CDFILIAL", std::move(branch));
        setField(packet, "CDTIPORECE", std::move(code));
        // A new row's defaults: no fee, finance generation 'S' and the other generation 'N'. The
        // "both generations" case shows that 'S' in both is refused.
        setField(packet, "VRTAXAADMFIL", 0.0);
        setField(packet, "IDGERAFINFIL", std::string("S"));
        setField(packet, "IDCONTAREPVENDALO", std::string("N"));
        setField(packet, "IDBAIXAAUTCNC", std::string("N"));
        return packet;
    }

    // Sends a call expected to fail and returns only the error text of its answer.
    std::string refusal(std::string_view method, const std::string& body) {
        return JsonAnswer(server_.call(method, body).body).error();
    }

    LiveServer server_;
};

TEST_P(ReceivablesTypesTest, PaymentTypesComeInCodeOrderWithTheNamesBesideTheirCodes) {
    const DataPacket all = types();
    // Rows come in code order: 001 first, then 003.
    ASSERT_EQ(all.rows.size(), 2u);
    EXPECT_EQ(fieldText(all, 0, "CDTIPORECE"), "001");
    // The lookup names of row 003 sit beside its codes: account 001 gives BB, adjustment 0005
    // gives its name, and the surplus and shortfall adjustments 0001 and 0002 come back as
    // DSAJUCTRECACR and DSAJUCTRECRED.
    EXPECT_EQ(fieldText(all, 1, "DSCONTCORR"), "BB");
    EXPECT_EQ(fieldText(all, 1, "NMTPBAIXAREC"), "RECEBIMENTO");
    EXPECT_EQ(fieldText(all, 1, "DSTPCTRECEB"), "CARTÃO");
    EXPECT_EQ(fieldText(all, 1, "DSAJUCTREC"), "TAXA DE CARTÃO");
    EXPECT_EQ(fieldText(all, 1, "NRINSJURCLIE"), "11222333000181");
    EXPECT_EQ(fieldText(all, 1, "NMRAZSOCCLIE"), "REDE DE CARTÕES S.A.");
    EXPECT_EQ(fieldText(all, 1, "IDTPIJURCLIE"), "J");
    EXPECT_EQ(fieldText(all, 1, "NMFORMPGTO"), "CARTÃO DE CRÉDITO");
    EXPECT_EQ(fieldText(all, 1, "DSAJUCTRECACR"), "ACRÉSCIMO");
    EXPECT_EQ(fieldText(all, 1, "DSAJUCTRECRED"), "REDUÇÃO");

    // Branch 0001 lists only its 003 row, with the type's name and kind taken from TIPORECE.
    const DataPacket branch = branchTypes("0001", "", "T");
    ASSERT_EQ(branch.rows.size(), 1u);
    EXPECT_EQ(fieldText(branch, 0, "NMTIPORECE"), "CARTÃO DE CRÉDITO");
    EXPECT_EQ(fieldText(branch, 0, "IDTIPORECE"), "C");
    EXPECT_EQ(branchTypes("0001", "003", "").rows.size(), 1u);
    // Payment type 001 exists, but branch 0001 has no row for it, so the filtered listing is
    // empty.
    EXPECT_TRUE(branchTypes("0001", "001", "").rows.empty());
    EXPECT_TRUE(branchTypes("0002", "", "T").rows.empty());
}

TEST_P(ReceivablesTypesTest, TheCompanysSettingsAreChangedNeverInsertedNorDeleted) {
    const DataPacket before = credit();
    DataPacket after = before;
    // The account and fee change, and both reconciler flags turn 'N' together. The name is sent
    // changed too, but the check at 247 expects it to stay as stored.
    setField(after, "CDREDUCONT", std::string("002"));
    setField(after, "VRTAXAADMI", 2.25);
    setField(after, "IDCONTAPREVCNC", std::string("N"));
    setField(after, "IDBAIXAAUTCNC", std::string("N"));
    setField(after, "NMTIPORECE", std::string("OUTRO NOME"));
    server_.expectOk("setTIPORECE", updateBody(before, after));
    const DataPacket stored = credit();
    // The account name follows the new code: 002 reads back as CEF.
    EXPECT_EQ(fieldText(stored, 0, "DSCONTCORR"), "CEF");
    EXPECT_DOUBLE_EQ(std::stod(fieldText(stored, 0, "VRTAXAADMI")), 2.25);
    EXPECT_EQ(fieldText(stored, 0, "NMTIPORECE"), "CARTÃO DE CRÉDITO");

    // Insert and delete are refused with fixed texts, so these refusals are compared whole.
    EXPECT_EQ(refusal("setTIPORECE", insertBody({credit()})),
              "Este cadastro não permite incluir registros.");
    EXPECT_EQ(refusal("setTIPORECE", changeLogBody(ChangeLog{
                                         stored.fields, {{ChangeOp::Delete, stored.rows[0], {}}}})),
              "Este cadastro não permite excluir registros.");
}

TEST_P(ReceivablesTypesTest, WrongCompanySettingsAreRefusedWithTheScreensTexts) {
    // 0001 is refused as a fee adjustment because it increases, and 0006 as a surplus because it
    // is not ordinary. Clearing only the write-off type also sets both reconciler flags 'N', so
    // the refusal is the account/write-off pairing one. Clearing account and write-off with the
    // flags left 'S' gives the reconciler's own text. Blanks count as no code. IDGERAFIN 'S'
    // clashes with row 003's IDCONTAPREVCNC 'S'.
    const Case cases[] = {
        {"an unknown account",
         {{"CDREDUCONT", std::string("009")}},
         "Conta Corrente não cadastrada."},
        {"an unknown write-off type",
         {{"CDTPBAIXAREC", std::string("09")}},
         "Tipo de Baixa de Conta a Receber não cadastrada."},
        {"an unknown receivable type",
         {{"CDTPCTRECEB", std::string("000009")}},
         "Tipo de Conta Receber não cadastrada."},
        {"a fee adjustment that increases",
         {{"CDAJTXADMREC", std::string("0001")}},
         "Tipo de Ajuste de Conta a Receber não cadastrado."},
        {"a surplus adjustment that decreases",
         {{"CDTPAJUSANGRACR", std::string("0002")}},
         "Tipo de Ajuste não cadastrado."},
        {"an adjustment that is not ordinary",
         {{"CDTPAJUSANGRACR", std::string("0006")}},
         "Tipo de Ajuste não cadastrado."},
        {"an unknown client", {{"CDCLIENTE", std::string("999999")}}, "Cliente não cadastrado."},
        {"an unknown form of payment",
         {{"CDFORMPGTO", std::string("09")}},
         "Forma de pagamento não cadastrada."},
        {"an account without write-off type",
         {{"CDTPBAIXAREC", Value{}},
          {"IDCONTAPREVCNC", std::string("N")},
          {"IDBAIXAAUTCNC", std::string("N")}},
         "Tipo de Baixa de Conta a Receber deve ser informada."},
        {"a write-off type without account",
         {{"CDREDUCONT", Value{}}},
         "Conta Corrente deve ser informada."},
        {"the reconciler without write-off type",
         {{"CDREDUCONT", Value{}}, {"CDTPBAIXAREC", Value{}}},
         "Tipo de Baixa dever ser informado."},
        {"the reconciler without receivable type",
         {{"CDTPCTRECEB", Value{}}},
         "Tipo de Conta a Receber deve ser informado."},
        {"the reconciler without fee adjustment",
         {{"CDAJTXADMREC", std::string("  ")}},
         "Tipo de Ajuste deve ser informado."},
        {"both generations", {{"IDGERAFIN", std::string("S")}}, "simultaneamente"},
        {"a fee over 100", {{"VRTAXAADMI", 100.5}}, "Valor deve estar entre 0 e 100."},
        {"a negative fee", {{"VRTAXAADMI", -1.0}}, "Valor deve estar entre 0 e 100."},
        {"an empty fee",
         {{"VRTAXAADMI", Value{}}},
         "O valor do campo VRTAXAADMI não está na forma normal"},
        {"a changed code",
         {{"CDTIPORECE", std::string("004")}},
         "A chave do registro não pode ser alterada."},
    };
    // Every case edits row 003 as stored, since each refusal leaves it unchanged.
    const DataPacket before = credit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataPacket after = before;
        for (const auto& [field, value] : c.values) setField(after, field, value);
        const std::string error = refusal("setTIPORECE", updateBody(before, after));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }

    // Cash goes without the reconciler, so without its planned write-off.
    DataPacket cash = types();
    // Cash is row 001, the first in code order. Its IDCONTAPREVCNC is 'N', so a planned write-off
    // of 'S' is refused as not in normal form.
    cash.rows.resize(1);
    DataPacket planned = cash;
    setField(planned, "IDBAIXAAUTCNC", std::string("S"));
    const std::string error = refusal("setTIPORECE", updateBody(cash, planned));
    EXPECT_NE(error.find("O valor do campo IDBAIXAAUTCNC não está na forma normal"),
              std::string::npos)
        << error;
    // None of the refused changes writes a history row.
    EXPECT_EQ(server_.queryText("SELECT COUNT(*) FROM HISTALTERACAO"), "0");
}

TEST_P(ReceivablesTypesTest, BranchRowsAreInsertedChangedAndDeletedWhileTheyHaveNoFees) {
    // A cash row for branch 0001, with account 002 and write-off 01 set as a pair.
    DataPacket cash = newBranchRow("0001", "001");
    setField(cash, "CDREDUCONT", std::string("002"));
    setField(cash, "CDTPBAIXAREC", std::string("01"));
    server_.expectOk("setTIPORECEFIL", insertBody({cash}));
    DataPacket stored = branchTypes("0001", "001", "");
    ASSERT_EQ(stored.rows.size(), 1u);
    EXPECT_EQ(fieldText(stored, 0, "DSCONTCORR"), "CEF");
    EXPECT_EQ(fieldText(stored, 0, "NMTIPORECE"), "DINHEIRO");

    // The generations swap, finance 'N' and the other 'S', so only one is 'S'; the planned
    // write-off 'S' is also accepted on a branch row.
    DataPacket changed = stored;
    setField(changed, "VRTAXAADMFIL", 1.75);
    setField(changed, "IDGERAFINFIL", std::string("N"));
    setField(changed, "IDCONTAREPVENDALO", std::string("S"));
    setField(changed, "IDBAIXAAUTCNC", std::string("S"));
    server_.expectOk("setTIPORECEFIL", updateBody(stored, changed));
    EXPECT_EQ(fieldText(branchTypes("0001", "001", ""), 0, "IDBAIXAAUTCNC"), "S");

    // The delete is sent with the row as read back, so its old image matches what is stored.
    const DataPacket gone = branchTypes("0001", "001", "");
    server_.expectOk("setTIPORECEFIL",
                     changeLogBody(ChangeLog{gone.fields, {{ChangeOp::Delete, gone.rows[0], {}}}}));
    EXPECT_TRUE(branchTypes("0001", "001", "").rows.empty());

    // The credit card row has installment fees of the branch: it stays, fees and all.
    const DataPacket used = branchTypes("0001", "003", "");
    EXPECT_EQ(refusal("setTIPORECEFIL", changeLogBody(ChangeLog{
                                            used.fields, {{ChangeOp::Delete, used.rows[0], {}}}})),
              "O registro não pode ser excluído porque está em uso em outro cadastro.");
    EXPECT_EQ(branchTypes("0001", "003", "").rows.size(), 1u);
    EXPECT_EQ(server_.queryText("SELECT COUNT(*) FROM TAXAADMPARCFIL"), "1");
}

TEST_P(ReceivablesTypesTest, WrongBranchRowsAreRefusedWithTheScreensTexts) {
    // 003 is refused because branch 0001 already has it. A single blank counts as no code. "1"
    // without its leading zeros, and the fee 1.005 with three decimals, are refused as not in
    // normal form. 100.01 is just over the limit.
    const Case cases[] = {
        {"a payment type the branch has",
         {{"CDTIPORECE", std::string("003")}},
         "Tipo de recebimento já cadastrado para filial informada."},
        {"an unknown payment type",
         {{"CDTIPORECE", std::string("009")}},
         "Tipo de recebimento não cadastrado."},
        {"no payment type",
         {{"CDTIPORECE", std::string(" ")}},
         "Tipo de recebimento deve ser informado."},
        {"a code without its zeros",
         {{"CDTIPORECE", std::string("1")}},
         "O valor do campo CDTIPORECE não está na forma normal"},
        {"an unknown branch", {{"CDFILIAL", std::string("0009")}}, "Filial não cadastrada."},
        // A new row's account is checked like a stored row's.
        {"an unknown account",
         {{"CDREDUCONT", std::string("009")}, {"CDTPBAIXAREC", std::string("01")}},
         "Conta Corrente não cadastrada."},
        {"an unknown form of payment",
         {{"CDFORMPGTO", std::string("09")}},
         "Forma de pagamento não cadastrada."},
        {"an account without write-off type",
         {{"CDREDUCONT", std::string("001")}},
         "Tipo de Baixa de Conta a Receber deve ser informada."},
        {"a write-off type without account",
         {{"CDTPBAIXAREC", std::string("01")}},
         "Conta Corrente deve ser informada."},
        {"no closing flag", {{"IDGERAFINFIL", Value{}}}, "Campo obrigatorio \"Gera Financeiro\"."},
        {"both generations", {{"IDCONTAREPVENDALO", std::string("S")}}, "simultaneamente"},
        {"a fee over 100", {{"VRTAXAADMFIL", 100.01}}, "Valor deve estar entre 0 e 100."},
        {"a fee of three decimals",
         {{"VRTAXAADMFIL", 1.005}},
         "O valor do campo VRTAXAADMFIL não está na forma normal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh row for branch 0001 and payment type 001, which the branch
        // lacks, so only the case's own values make it wrong.
        DataPacket row = newBranchRow("0001", "001");
        for (const auto& [field, value] : c.values) setField(row, field, value);
        const std::string error = refusal("setTIPORECEFIL", insertBody({row}));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }

    // A stored row's key stays; a call with one refused row stores none.
    const DataPacket before = branchTypes("0001", "003", "");
    DataPacket moved = before;
    // Moving the stored row from 003 to 001 changes its key and is refused.
    setField(moved, "CDTIPORECE", std::string("001"));
    EXPECT_EQ(refusal("setTIPORECEFIL", updateBody(before, moved)),
              "A chave do registro não pode ser alterada.");
    // Branch 0002 has no rows, so good is valid on its own; bad lacks only the finance flag. The
    // whole call is refused, and TIPORECEFIL still holds just the seeded row.
    DataPacket good = newBranchRow("0002", "003");
    DataPacket bad = newBranchRow("0002", "001");
    setField(bad, "IDGERAFINFIL", Value{});
    EXPECT_NE(refusal("setTIPORECEFIL", insertBody({good, bad})).find("Gera Financeiro"),
              std::string::npos);
    EXPECT_EQ(server_.queryText("SELECT COUNT(*) FROM TIPORECEFIL"), "1");
}

INSTANTIATE_TEST_SUITE_P(Engines, ReceivablesTypesTest, ::testing::ValuesIn(testEngines()),
                         engineName);

}  // namespace
}  // namespace vnd::server
