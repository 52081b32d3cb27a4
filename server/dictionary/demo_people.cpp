/*
 * Builds the demo's clients, client branches, cost centres, consumer types, operators and sellers,
 * and inserts each table with one insertRows call. Names come from fixed lists picked by index
 * arithmetic, and tax numbers come from check-digit helpers fed by a single DigitSource, so every
 * run yields the same rows. That DigitSource is drawn from in a fixed order across both client
 * loops. Reordering the loops or adding a draw therefore changes every tax number after that
 * point.
 */
#include <cstdint>
#include <iterator>

#include "server/dictionary/demo_parts.h"
#include "server/dictionary/demo_rows.h"
#include "server/dictionary/tax_numbers.h"

namespace vnd::server::demo {

namespace {

const char* const companies[] = {
    "METALÚRGICA SÃO BERNARDO LTDA",   "HOSPITAL SANTA CLARA S.A.",
    "TRANSPORTADORA RODOVIA SUL LTDA", "COLÉGIO NOVA GERAÇÃO LTDA",
    "CONSTRUTORA HORIZONTE S.A.",      "AUTOPEÇAS PAULISTA LTDA",
    "TÊXTIL VALE DO ITAJAÍ S.A.",      "LABORATÓRIO BIOVIDA LTDA",
    "CENTRO LOGÍSTICO CAJAMAR LTDA",   "INDÚSTRIA DE ALIMENTOS BOM SABOR",
    "UNIVERSIDADE PAULISTA DE ENSINO", "CALL CENTER ATENDE BEM LTDA",
};

const char* const firstNames[] = {"ANA",      "BRUNO",    "CARLA",   "DIEGO",   "EDUARDA",
                                  "FERNANDO", "GABRIELA", "HEITOR",  "ISABELA", "JOÃO",
                                  "LARISSA",  "MARCOS",   "NATÁLIA", "OTÁVIO",  "PATRÍCIA",
                                  "RAFAEL",   "SABRINA",  "THIAGO",  "VANESSA", "WAGNER"};
const char* const lastNames[] = {"SILVA",    "SANTOS",  "OLIVEIRA", "SOUZA",   "RODRIGUES",
                                 "FERREIRA", "ALVES",   "PEREIRA",  "LIMA",    "GOMES",
                                 "COSTA",    "RIBEIRO", "MARTINS",  "CARVALHO"};

constexpr int personCount = 40;
constexpr int companyCount = static_cast<int>(std::size(companies));

// Digits that look random but are the same in every run.
class DigitSource {
public:
    // Each digit advances a 64-bit linear congruential state, which wraps modulo 2^64, then takes
    // bits 33 and above modulo 10. The high bits are used because the low bits of such a generator
    // repeat in short cycles.
    std::string next(int count) {
        std::string digits;
        for (int i = 0; i < count; ++i) {
            state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
            digits += static_cast<char>('0' + (state_ >> 33) % 10);
        }
        return digits;
    }

private:
    // With a fixed seed, the same CPF and CNPJ numbers come out on every run.
    std::uint64_t state_ = 20261212;
};

// Left-pads with zeros, e.g. padded(7, 4) gives "0007". The value must fit within width.
std::string padded(int value, int width) {
    std::string text = std::to_string(value);
    return std::string(static_cast<std::size_t>(width) - text.size(), '0') + text;
}

}  // namespace

// Company index 0 gives 100001. With 12 companies and 40 persons, the 100001 and 200001 ranges
// cannot overlap.
std::string companyClientCode(int index) { return std::to_string(100001 + index); }

std::string personClientCode(int index) { return std::to_string(200001 + index); }

void fillPeople(db::Connection& connection) {
    DigitSource digits;
    std::vector<Row> clients;
    std::vector<Row> clientBranches;
    std::vector<Row> costCentres;
    const auto& allBranches = branches();
    for (int i = 0; i < companyCount; ++i) {
        const std::string code = companyClientCode(i);
        // Each CNPJ is eight generated digits plus 0001, completed by its check digits.
        clients.push_back(
            {code, cnpjWithCheckDigits(digits.next(8) + "0001"), companies[i], "J", "S", "S"});
        // Companies buy at the head office and at one or two other branches.
        clientBranches.push_back({code, allBranches[0].code});
        // Even i starts at branch index 1 and odd i at 2, stepping by 2. With five branches,
        // company 0 gets indexes 0, 1 and 3, and company 1 gets 0, 2 and 4.
        for (std::size_t b = 1 + static_cast<std::size_t>(i) % 2; b < allBranches.size(); b += 2) {
            clientBranches.push_back({code, allBranches[b].code});
        }
        const char* const departments[] = {"ADMINISTRATIVO", "PRODUÇÃO", "COMERCIAL", "MANUTENÇÃO"};
        // 2 + i % 3 gives two to four cost centres, so c reaches at most 3, the last index of
        // departments.
        for (int c = 0; c < 2 + i % 3; ++c) {
            costCentres.push_back({code, padded(c + 1, 10), departments[c]});
        }
    }
    for (int i = 0; i < personCount; ++i) {
        const std::string code = personClientCode(i);
        // Example: i = 1 gives BRUNO, then lastNames[7] PEREIRA, then lastNames[4] RODRIGUES.
        const std::string name = std::string(firstNames[i % std::size(firstNames)]) + " " +
                                 lastNames[(i * 7) % std::size(lastNames)] + " " +
                                 lastNames[(i * 3 + 1) % std::size(lastNames)];
        // One inactive client, and one whose activity was never set, which counts as active.
        const Value active = i == 5 ? Value{"N"} : (i == 6 ? Value{} : Value{"S"});
        clients.push_back({code, cpfWithCheckDigits(digits.next(9)), name, "F", active, "S"});
        // Persons are spread round robin, one branch each.
        clientBranches.push_back(
            {code, allBranches[static_cast<std::size_t>(i) % allBranches.size()].code});
    }
    insertRows(
        connection, "CLIENTE",
        {"CDCLIENTE", "NRINSJURCLIE", "NMRAZSOCCLIE", "IDTPIJURCLIE", "IDCLIEATIV", "IDCALCDVCLIE"},
        clients);
    insertRows(connection, "CLIENFILIAL", {"CDCLIENTE", "CDFILIAL"}, clientBranches);
    insertRows(connection, "CCUSCLIE", {"CDCLIENTE", "CDCCUSCLIE", "NMCCUSCLIE"}, costCentres);

    insertRows(connection, "TIPOCONS", {"CDTIPOCONS", "NMTIPOCONS"},
               {{"01", "FUNCIONÁRIO"},
                {"02", "ESTAGIÁRIO"},
                {"03", "TERCEIRIZADO"},
                {"04", "VISITANTE"},
                {"05", "DIRETORIA"},
                {"06", "ALUNO"}});
    std::vector<Row> operators;
    for (int i = 0; i < 10; ++i) {
        // The % 20 and % 14 match the list sizes. Operator codes run from 000000000001 to
        // 000000000010.
        operators.push_back({padded(i + 1, 12), std::string(firstNames[(i * 3) % 20]) + " " +
                                                    lastNames[(i * 5) % 14]});
    }
    // Operator 000000000099 is the CDOPERADOR that commonBranchValues gives every branch.
    operators.push_back({padded(99, 12), "AUTOATENDIMENTO"});
    insertRows(connection, "OPERADOR", {"CDOPERADOR", "NMOPERADOR"}, operators);
    std::vector<Row> sellers;
    for (int i = 0; i < 8; ++i) {
        sellers.push_back({padded(i + 1, 4), std::string(firstNames[(i * 7 + 2) % 20]) + " " +
                                                 lastNames[(i * 3 + 4) % 14]});
    }
    // Seller 0090 is the one that PARAMGERAL.CDVENDEDORDLV names.
    sellers.push_back({"0090", "SITE DELIVERY"});
    insertRows(connection, "VENDEDOR", {"CDVENDEDOR", "NMRAZSOCVEN"}, sellers);
}

}  // namespace vnd::server::demo
