/*
 * Defines the demo's five branches and fills the company tables from them. Each branch gives one
 * FILIAL row, its cash registers, three price tables and four invoice series. branches() returns a
 * function-local static that is built once and returned by reference, and the other demo parts
 * read it too. Each FILIAL row carries a number built from its company's eight-digit root.
 */
#include "server/dictionary/demo_parts.h"
#include "server/dictionary/demo_rows.h"
#include "server/dictionary/tax_numbers.h"

namespace vnd::server::demo {

namespace {

// Company "01" runs the head office and three branches; company "02" is a franchisee with
// one restaurant.
const char* const companyRoot[] = {"34567812", "21987654"};

std::string branchCnpj(const Branch& branch) {
    // Any company other than "01" maps to the second root. Branch 0005 gets 21987654 followed by
    // 0001, while branch 0002 gets 34567812 followed by 0002. Both 12-digit strings are passed to
    // cnpjWithCheckDigits.
    const int company = branch.company == "01" ? 0 : 1;
    const std::string order = company == 0 ? branch.code : "0001";
    return cnpjWithCheckDigits(std::string(companyRoot[company]) + order);
}

}  // namespace

const std::vector<Branch>& branches() {
    static const std::vector<Branch> all = {
        {"0001", "MATRIZ", "01", "110042490114", "30485721"},
        {"0002", "LOJA CENTRO", "01", "110042490238", "30485722"},
        {"0003", "LOJA SHOPPING IBIRAPUERA", "01", "110042490351", "30485723"},
        {"0004", "RESTAURANTE INDUSTRIAL ABC", "01", "635118907114", "10293847"},
        {"0005", "FRANQUIA CAMPINAS", "02", "244563210110", "77120034"},
    };
    return all;
}

void fillCompany(db::Connection& connection) {
    std::vector<Row> branchRows;
    std::vector<Row> registers;
    std::vector<Row> priceTables;
    std::vector<Row> series;
    for (const Branch& b : branches()) {
        branchRows.push_back(
            {b.code, b.name, b.company, b.stateRegistration, b.cityRegistration, branchCnpj(b)});
        // Register 001 of each branch sends NFC-e straight to the tax authority ("FNC"),
        // the others issue through SAT equipment, except at the branch without NFC-e.
        const int registerCount = b.code == "0001" ? 6 : 4;
        for (int i = 1; i <= registerCount; ++i) {
            // i never exceeds 6 here, so each code is 00 plus one digit. The name drops the first
            // zero, so 003 becomes "CAIXA 03".
            const std::string code = (i < 10 ? "00" : "0") + std::to_string(i);
            const std::string emission = b.code == "0003" ? "SAT" : (i == 1 ? "FNC" : "SAT");
            registers.push_back({b.code, code, "CAIXA " + code.substr(1), emission});
        }
        priceTables.push_back({b.code, "001", "TABELA PADRÃO"});
        priceTables.push_back({b.code, "002", "TABELA DELIVERY"});
        priceTables.push_back({b.code, "003", "TABELA FUNCIONÁRIOS"});
        // Series rows are keyed by company and registrations, not by branch code. Each branch adds
        // four, and every branch in the list has distinct registrations.
        series.push_back({b.company, b.stateRegistration, b.cityRegistration, "1", "NF-E SÉRIE 1"});
        series.push_back({b.company, b.stateRegistration, b.cityRegistration, "2", "NF-E SÉRIE 2"});
        series.push_back(
            {b.company, b.stateRegistration, b.cityRegistration, "900", "NF-E CONTINGÊNCIA"});
        series.push_back({b.company, b.stateRegistration, b.cityRegistration, "U", "SÉRIE ÚNICA"});
    }
    insertRows(connection, "FILIAL",
               {"CDFILIAL", "NMFILIAL", "CDEMPRESA", "CDINSCESTA", "CDINSCMUNI", "NRINSJURFILI"},
               branchRows);
    insertRows(connection, "CAIXA", {"CDFILIAL", "CDCAIXA", "NMCAIXA", "IDTPEMISSAOVENDALO"},
               registers);
    insertRows(connection, "TABEPREC", {"CDFILIAL", "CDTABEPREC", "NMTABEPREC"}, priceTables);
    insertRows(connection, "SERIENF",
               {"CDEMPRESA", "CDINSCESTA", "CDINSCMUNI", "CDSERIE", "DSSERIE"}, series);
}

}  // namespace vnd::server::demo
