/*
 * Fills the demo database's receivable settings: payment forms and receivable account types, the
 * payment types of TIPORECE, their per-branch settings in TIPORECEFIL, and installment fees in
 * general and per branch. Each payment type is a NamedValues list. It starts from paymentType's
 * defaults, and setValues calls lay settings over it, so a later call replaces a column an earlier
 * one set. The codes that payment types name by CDFORMPGTO and CDTPCTRECEB are inserted before the
 * types themselves. Branch codes come from branches() by position.
 */
#include <string>

#include "server/dictionary/demo_parts.h"
#include "server/dictionary/demo_rows.h"

namespace vnd::server::demo {

namespace {

// Payment forms "01" to "07" and receivable account types "000001" to "000004"; the payment types
// below name these codes in CDFORMPGTO and CDTPCTRECEB.
void fillReceivableCodes(db::Connection& connection) {
    insertRows(connection, "FORMPGTO", {"CDFORMPGTO", "NMFORMPGTO"},
               {{"01", "DINHEIRO"},
                {"02", "CHEQUE"},
                {"03", "CARTÃO DE CRÉDITO"},
                {"04", "CARTÃO DE DÉBITO"},
                {"05", "PIX"},
                {"06", "VALE REFEIÇÃO"},
                {"07", "BOLETO BANCÁRIO"}});
    insertRows(connection, "TIPOCTRECEBER", {"CDTPCTRECEB", "DSTPCTRECEB"},
               {{"000001", "VENDAS À VISTA"},
                {"000002", "VENDAS COM CARTÃO"},
                {"000003", "VENDAS A PRAZO"},
                {"000004", "VALES E CONVÊNIOS"}});
}

// A payment type as the point of sale registers it: code, name and kind; the settings of each
// follow in its own columns.
NamedValues paymentType(const char* code, const char* name, const char* kind) {
    // Fee 0.0 and every flag "N". A type that lays nothing over these, as prepaid "008" does not,
    // is inserted with exactly these nine columns.
    return {{"CDTIPORECE", std::string(code)},
            {"NMTIPORECE", std::string(name)},
            {"IDTIPORECE", std::string(kind)},
            {"VRTAXAADMI", 0.0},
            {"IDGERAFIN", "N"},
            {"IDCONTAPREVCNC", "N"},
            {"IDBAIXAAUTCNC", "N"},
            {"IDCONSVRDEBCONS", "N"},
            {"IDGERABAIXAUTO", "N"}};
}

// Cash and cheques close with the receipts; cards and vouchers go through the reconciler,
// which needs the write-off, receivable and fee adjustment types.
void fillPaymentTypes(db::Connection& connection) {
    // Shared by cash and cheque: account "004", write-off type "01", receivable type "000001",
    // financial and automatic write-off entries on, zero days. Cheque then replaces the account
    // and the days.
    const NamedValues atTheClosing = {{"CDREDUCONT", "004"},     {"CDTPBAIXAREC", "01"},
                                      {"CDTPCTRECEB", "000001"}, {"IDGERAFIN", "S"},
                                      {"IDGERABAIXAUTO", "S"},   {"NRDIASADMI", "0"}};
    // The settings all card-like types share: write-off "02", receivable type "000002", fee
    // adjustment "0005", reconciler flags on. Account, fee, days and payment form are the
    // arguments.
    const auto card = [](const char* account, double fee, const char* days, const char* form) {
        return NamedValues{{"CDREDUCONT", std::string(account)},
                           {"CDTPBAIXAREC", "02"},
                           {"CDTPCTRECEB", "000002"},
                           {"CDAJTXADMREC", "0005"},
                           {"VRTAXAADMI", fee},
                           {"CDFORMPGTO", std::string(form)},
                           {"NRDIASADMI", std::string(days)},
                           {"IDCONTAPREVCNC", "S"},
                           {"IDBAIXAAUTCNC", "S"},
                           {"CDTPAJUSANGRACR", "0001"},
                           {"CDTPAJUSANGRRED", "0002"}};
    };
    NamedValues cash = paymentType("001", "DINHEIRO", "D");
    // The closing settings come first and the cash-only ones after, so a column set by both would
    // take the second value.
    setValues(cash, atTheClosing);
    setValues(cash, {{"CDFORMPGTO", "01"},
                     {"CDTPAJUSANGRACR", "0001"},
                     {"CDTPAJUSANGRRED", "0002"},
                     {"IDCONSVRDEBCONS", "S"}});
    NamedValues cheque = paymentType("002", "CHEQUE À VISTA", "H");
    setValues(cheque, atTheClosing);
    // Replaces the shared account "004" with "001" and the shared "0" days with "2".
    setValues(cheque, {{"CDREDUCONT", "001"}, {"CDFORMPGTO", "02"}, {"NRDIASADMI", "2"}});
    NamedValues credit = paymentType("003", "CARTÃO DE CRÉDITO", "C");
    // Credit card: account "001", fee 3.19, 30 days, payment form "03".
    setValues(credit, card("001", 3.19, "30", "03"));
    NamedValues debit = paymentType("004", "CARTÃO DE DÉBITO", "B");
    setValues(debit, card("002", 1.49, "1", "04"));
    // Debit keeps the card settings but turns automatic reconciler write-off back to "N". This
    // works only because it is laid over the card row, which set it to "S".
    setValues(debit, {{"IDBAIXAAUTCNC", "N"}, {"IDCONSVRDEBCONS", "S"}});
    NamedValues pix = paymentType("005", "PIX", "P");
    // PIX gets no card block, so IDCONTAPREVCNC and IDBAIXAAUTCNC stay at paymentType's "N".
    setValues(pix, {{"CDREDUCONT", "003"},
                    {"CDTPBAIXAREC", "02"},
                    {"CDFORMPGTO", "05"},
                    {"CDTPCTRECEB", "000001"},
                    {"VRTAXAADMI", 0.99},
                    {"NRDIASADMI", "0"},
                    {"IDGERAFIN", "S"}});
    NamedValues voucher = paymentType("006", "VALE REFEIÇÃO", "V");
    setValues(voucher, card("003", 5.5, "30", "06"));
    // Replaces the card's receivable type "000002" with "000004" and adds a client column that no
    // other type except the agreement carries.
    setValues(voucher, {{"CDTPCTRECEB", "000004"}, {"CDCLIENTE", companyClientCode(1)}});
    NamedValues agreement = paymentType("007", "CONVÊNIO EMPRESA", "A");
    setValues(agreement, {{"CDCLIENTE", companyClientCode(2)},
                          {"CDTPCTRECEB", "000003"},
                          {"CDFORMPGTO", "07"},
                          {"NRDIASADMI", "30"},
                          {"IDGERAFIN", "S"}});
    // Keeps only paymentType's defaults.
    NamedValues prepaid = paymentType("008", "CARTÃO PRÉ-PAGO", "C");
    // The rows have different column sets, so each goes through insertRow, which prepares a
    // statement from that row's own columns; a single insertRows call would need one column list
    // for all.
    for (const NamedValues& row : {cash, cheque, credit, debit, pix, voucher, agreement, prepaid}) {
        insertRow(connection, "TIPORECE", row);
    }
}

// The branches 0001 to 0003 keep cards and PIX apart: their own accounts and fees, one of
// them generating its entries at the closing of the receipts.
void fillBranchPaymentTypes(db::Connection& connection) {
    // Accounts are taken by the same index as the branch, so branches() needs at least three
    // entries, or at() throws std::out_of_range.
    const char* accounts[] = {"001", "002", "003"};
    for (int index = 0; index < 3; ++index) {
        const std::string branch = branches().at(std::size_t(index)).code;
        const std::string account = accounts[index];
        // Three rows per branch: credit "003", debit "004" and PIX "005". The credit fee falls
        // 0.20 per branch: 2.99, 2.79, 2.59. PIX is the row that generates financial entries ("S")
        // with write-off "01".
        insertRows(connection, "TIPORECEFIL",
                   {"CDFILIAL", "CDTIPORECE", "VRTAXAADMFIL", "CDFORMPGTO", "NRDIASADMIFIL",
                    "CDREDUCONT", "CDTPBAIXAREC", "IDGERAFINFIL", "IDCONTAREPVENDALO",
                    "IDBAIXAAUTCNC", "IDCONSVRDEBCONS", "IDGERABAIXAUTO"},
                   {{branch, "003", (299 - 20 * index) / 100.0, "03", "30", account, "02", "N", "S",
                     "S", "N", "N"},
                    {branch, "004", 1.29, "04", "1", account, "02", "N", "S", "N", "S", "N"},
                    {branch, "005", 0.0, "05", "0", account, "01", "S", "N", "N", "N", "S"}});
    }
}

// Credit card fees rise with the installments; branch 0001 negotiated its own for up to six.
void fillInstallmentFees(db::Connection& connection) {
    std::vector<Row> fees;
    for (int installments = 1; installments <= 12; ++installments) {
        // The fee starts at 2.49 for one installment and adds 0.35 each. For 12 installments it is
        // (249 + 35 * 11) / 100 = 6.34.
        fees.push_back({"003", number(installments), (249 + 35 * (installments - 1)) / 100.0});
    }
    for (int installments = 1; installments <= 3; ++installments) {
        // Voucher "006" keeps a flat 5.5 for one to three installments.
        fees.push_back({"006", number(installments), 5.5});
    }
    insertRows(connection, "TAXAADMPARC", {"CDTIPORECE", "NUMPARCTAXA", "VRPERCENTAXA"}, fees);
    std::vector<Row> branchFees;
    for (int installments = 1; installments <= 6; ++installments) {
        // The first branch starts at 2.19 and adds 0.30 each. For 6 installments it is (219 + 150)
        // / 100 = 3.69.
        branchFees.push_back({branches().front().code, "003", number(installments),
                              (219 + 30 * (installments - 1)) / 100.0});
    }
    // The second branch has its own credit fee only for one and two installments.
    branchFees.push_back({branches().at(1).code, "003", number(1), 2.79});
    branchFees.push_back({branches().at(1).code, "003", number(2), 3.29});
    insertRows(connection, "TAXAADMPARCFIL",
               {"CDFILIAL", "CDTIPORECE", "NUMPARCTAXA", "VRPERCENTAXA"}, branchFees);
}

}  // namespace

void fillReceivables(db::Connection& connection) {
    // The codes go in first, since the payment types name them.
    fillReceivableCodes(connection);
    fillPaymentTypes(connection);
    fillBranchPaymentTypes(connection);
    fillInstallmentFees(connection);
}

}  // namespace vnd::server::demo
