// The product area's demo rows: a catalogue of a few thousand products in the three-level tree
// with their sale settings (EAN-13 bar codes, keyboard codes, tares, portions, fiscal rules),
// their activity in each branch (some inactive), and price percentages and external codes for
// two branches.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "server/dictionary/demo_parts.h"
#include "server/dictionary/demo_rows.h"

namespace vnd::server::demo {

namespace {

// 5 departments × 8 sections × 60 products gives 2400 last-level products. 60 must not exceed
// kBrands.size() × kSizes.size() (10 × 6), or the size index in saleProduct runs past kSizes.
constexpr int kSectionsPerDepartment = 8;
constexpr int kProductsPerSection = 60;

struct Department {
    const char* code;  // the first level of the tree: one character
    const char* name;
    bool weighed;  // its products are sold by weight
    std::array<const char*, kSectionsPerDepartment> sections;
};

// The codes 5, 3, 4 and 6 are also compared in fiscalRuleOf and saleProduct, so changing a code
// changes those products' settings.
const std::array<Department, 5> kDepartments = {{
    {"2",
     "MERCEARIA",
     false,
     {"ARROZ", "FEIJÃO", "MACARRÃO", "AZEITE", "MOLHO DE TOMATE", "CAFÉ EM PÓ", "BISCOITO",
      "ACHOCOLATADO"}},
    {"3",
     "HORTIFRUTI",
     true,
     {"BANANA", "MAÇÃ", "TOMATE", "BATATA", "CEBOLA", "ALFACE", "LARANJA", "MAMÃO"}},
    {"4",
     "PADARIA E CONFEITARIA",
     true,
     {"PÃO FRANCÊS", "PÃO DE FORMA", "BOLO", "TORTA", "SONHO", "CROISSANT", "BROA", "ROSCA"}},
    {"5",
     "BEBIDAS",
     false,
     {"CERVEJA", "VINHO", "SUCO", "REFRIGERANTE", "ÁGUA DE COCO", "CHÁ GELADO", "ENERGÉTICO",
      "ÁGUA MINERAL"}},
    {"6",
     "CONGELADOS",
     false,
     {"PIZZA", "LASANHA", "HAMBÚRGUER", "SORVETE", "POLPA DE FRUTA", "NUGGETS", "PÃO DE QUEIJO",
      "EMPANADO"}},
}};

constexpr std::array<const char*, 10> kBrands = {
    "BOA SAFRA", "DA FAZENDA", "SABOR REAL", "CASA NOBRE", "VALE VERDE",
    "BOM GOSTO", "TERRA BOA",  "PRIMOR",     "SÃO JORGE",  "DONA CLARA"};
constexpr std::array<const char*, 6> kSizes = {"200G", "500G", "1KG", "2KG", "350ML", "1L"};

// Example: padded(100001, 10) gives "0000100001".
std::string padded(long number, int width) {
    std::string text = std::to_string(number);
    return std::string(std::size_t(width) - text.size(), '0') + text;
}

// "789" (Brazil), nine digits of the product and the EAN-13 check digit.
std::string ean13(long product) {
    const std::string digits = "789" + padded(product, 9);
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Weights alternate 1 and 3 from the left over the twelve digits.
        sum += (digits[i] - '0') * (i % 2 == 0 ? 1 : 3);
    }
    // The check digit brings the sum up to a multiple of ten. A sum of 87 gives (10 - 7) % 10 = 3,
    // and a sum of 90 gives 0 rather than 10.
    return digits + char('0' + (10 - sum % 10) % 10);
}

void fillFiscalRules(db::Connection& connection) {
    // The rule codes here are the ones fiscalRuleOf and the UPDATE in fillCatalogue refer to.
    // Value{} leaves the IS columns null for rules without that tax.
    insertRows(connection, "REGRAFISPDV",
               {"CDREGRAFISPDV", "NMREGRAFISPDV", "CDCSTIBSCBS", "CDCLATRIBIBSCBS", "VRALIQIBSUF",
                "VRPERCREDIBSUF", "VRALIQIBSMUN", "VRPERCREDIBSMUN", "VRALIQCBS", "VRPERCREDCBS",
                "CDCSTIS", "CDCLATRIBIS", "VRALIQIS", "VRALIQESPIS", "DSREGRAFISPDV"},
               {{"0000000001", "TRIBUTAÇÃO INTEGRAL", "000", "000001", 0.1, 0.0, 0.0, 0.0, 0.9, 0.0,
                 Value{}, Value{}, Value{}, Value{}, "Alíquotas de teste de 2026"},
                {"0000000002", "CESTA BÁSICA - ALÍQUOTA ZERO", "200", "200003", 0.1, 100.0, 0.0,
                 100.0, 0.9, 100.0, Value{}, Value{}, Value{}, Value{}, Value{}},
                {"0000000003", "REDUÇÃO DE 60%", "200", "200034", 0.1, 60.0, 0.0, 60.0, 0.9, 60.0,
                 Value{}, Value{}, Value{}, Value{}, Value{}},
                {"0000000004", "BEBIDAS AÇUCARADAS - IS", "000", "000001", 0.1, 0.0, 0.0, 0.0, 0.9,
                 0.0, "000", "000001", 2.0, Value{}, "Imposto seletivo"},
                {"0000000012", "BEBIDAS ALCOÓLICAS - IS", "000", "000001", 0.1, 0.0, 0.0, 0.0, 0.9,
                 0.0, "000", "000001", 5.0, 0.5, "Imposto seletivo"}});
}

// The name printed on the receipt: its first 20 bytes, never cutting a character in two.
std::string shortName(const std::string& name) {
    std::size_t end = std::min<std::size_t>(name.size(), 20);
    // Backs up while the byte at the cut is a UTF-8 continuation byte (10xxxxxx), so a two-byte
    // letter straddling byte 20 is dropped whole. For a name of 20 bytes or fewer, end equals size
    // and the loop does not run.
    while (end > 0 && end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) {
        --end;
    }
    return name.substr(0, end);
}

const char* fiscalRuleOf(const Department& department, int section) {
    // In department 5, sections 0 and 1 (CERVEJA, VINHO) get rule 12 and the other sections rule
    // 4. Department 3 always gets rule 2, and only section 0 of department 4 (PÃO FRANCÊS) gets
    // rule 3.
    if (std::string(department.code) == "5") return section <= 1 ? "0000000012" : "0000000004";
    if (std::string(department.code) == "3") return "0000000002";
    if (std::string(department.code) == "4") return section == 0 ? "0000000003" : "0000000001";
    return "0000000001";
}

// One product of the last level: its code, place in the tree and sale settings.
NamedValues saleProduct(long number, const Department& department, int section, int item) {
    // Example: department 2, section 0, item 4 gives the tree code "20105".
    const std::string tree =
        std::string(department.code) + padded(section + 1, 2) + padded(item + 1, 2);
    // item % 10 picks the brand and item / 10 the size, so the 60 items of a section are distinct
    // pairs. Item 23 is CASA NOBRE 1KG.
    const std::string name = std::string(department.sections[std::size_t(section)]) + " " +
                             kBrands[std::size_t(item) % kBrands.size()] + " " +
                             kSizes[std::size_t(item) / kBrands.size()];
    // In weighed departments every third item (item % 3 == 0) is still sold by the unit. Printing
    // settings apply to weighed departments and to department 6.
    const bool weighed = department.weighed && item % 3 != 0;
    const bool printed = department.weighed || std::string(department.code) == "6";
    // Every call returns the same columns in the same order, which insertProducts relies on. Items
    // 28 and 57 of each section are inactive, and tares run from 0.005 to 0.02.
    return {
        {"CDPRODUTO", padded(number, 10)},
        {"CDARVPROD", tree},
        {"NMPRODUTO", name},
        {"CDNVPRODUTO", "03"},
        {"IDPRODATIVPR", item % 29 == 28 ? "N" : "S"},
        {"CDREGRAFISPDV", fiscalRuleOf(department, section)},
        {"SGUNIDADE", weighed ? "KG" : "UN"},
        {"IDPESAPROD", weighed ? "S" : "N"},
        {"QTTARAPROD", weighed ? Value{0.005 * double(1 + item % 4)} : Value{}},
        {"CDBARPRODUTO", ean13(number)},
        {"NMPRODIMPFIS", shortName(name)},
        {"IDCOBTXSERV", std::string(department.code) == "5" ? "S" : "N"},
        {"IDTIPOPROD", std::to_string(item % 10)},
        {"IDCONTROLAREFIL", std::string(department.code) == "5" && section == 3 ? "S" : "N"},
        {"IDTPPRODDEBCONS", item % 7 == 0 ? "B" : (item % 11 == 0 ? "E" : "N")},
        {"VRMINCONSUMODEB", item % 7 == 0 ? Value{5.0} : Value{}},
        {"CDPROTECLADO", std::to_string(number)},
        {"IDIMPPRODUTO", printed ? "1" : "2"},
        {"IDIMPRODUVEZ", printed && item % 2 == 0 ? "S" : "N"},
        {"IDSOLLOCIMP", printed && item % 5 == 0 ? "S" : "N"},
        {"DSDADOSFORNVND", std::string(kBrands[std::size_t(item) % kBrands.size()]) +
                               " ALIMENTOS LTDA - SÃO PAULO/SP"},
        {"QTDIAVALPRODVND", department.weighed ? "5" : "180"},
        {"DSINFADIPRODVND", department.weighed ? "CONSERVAR EM LOCAL FRESCO" : Value{}},
        {"QTPORCAOVND", department.weighed ? "50" : "200"},
        {"IDUNPORCAOVND", std::string(department.code) == "5" ? "1" : "0"},
        {"QTMEDCASVND", "1"},
        {"IDPADEMEDCASVND", std::to_string(item % 6)},
        {"IDTIPOMEDCASVND", department.weighed ? "07" : "05"},
        {"IDORIGPRODPR", std::string(department.code) == "4" ? "P" : "T"},
        {"IDIMPQRCODECAT", "N"},
        {"IDIMPDTEMBALAGEM", department.weighed ? "1" : "0"},
        {"QTMAXOBSERV", printed ? Value{3.0} : Value{}},
        {"DSPRODVENDA", name + ", vendido " + (weighed ? "a granel, por quilo." : "por unidade.")},
    };
}

// Column names come from the first row only and values are taken by position, so every row must
// list the same columns in the same order. An empty list inserts nothing.
void insertProducts(db::Connection& connection, const std::vector<NamedValues>& rows) {
    if (rows.empty()) return;
    std::vector<std::string> columns;
    for (const auto& [column, value] : rows.front()) columns.push_back(column);
    std::vector<Row> values;
    for (const NamedValues& row : rows) {
        Row line;
        for (const auto& [column, value] : row) line.push_back(value);
        values.push_back(std::move(line));
    }
    insertRows(connection, "PRODUTO", columns, values);
}

// The departments and sections (levels one and two) and their products (level three), with
// codes from 0000100001 on, clear of the codes of the other demo parts.
std::vector<std::string> fillCatalogue(db::Connection& connection) {
    // number is shared by nodes and products. Department 2 is 0000100001, its first section
    // 0000100002, that section's products 0000100003 to 0000100062, and the next section
    // 0000100063.
    std::vector<Row> nodes;
    std::vector<NamedValues> products;
    std::vector<std::string> codes;
    long number = 100001;
    for (const Department& department : kDepartments) {
        nodes.push_back({padded(number++, 10), department.code, department.name, "01"});
        for (int section = 0; section < kSectionsPerDepartment; ++section) {
            nodes.push_back({padded(number++, 10),
                             std::string(department.code) + padded(section + 1, 2),
                             department.sections[std::size_t(section)], "02"});
            for (int item = 0; item < kProductsPerSection; ++item) {
                // saleProduct receives number before the next line increments it, so the row's
                // CDPRODUTO equals the code pushed into codes.
                products.push_back(saleProduct(number, department, section, item));
                codes.push_back(padded(number++, 10));
            }
        }
    }
    insertRows(connection, "PRODUTO", {"CDPRODUTO", "CDARVPROD", "NMPRODUTO", "CDNVPRODUTO"},
               nodes);
    insertProducts(connection, products);
    // The products of the earlier demo parts sell too: the usual settings, no bar code.
    connection.execute(
        "UPDATE PRODUTO SET IDPRODATIVPR = 'S', SGUNIDADE = 'UN', IDPESAPROD = 'N', "
        "IDCOBTXSERV = 'S', IDCONTROLAREFIL = 'N', IDTPPRODDEBCONS = 'N', IDIMPPRODUTO = '1', "
        "IDIMPRODUVEZ = 'S', IDSOLLOCIMP = 'N', IDORIGPRODPR = 'P', IDIMPQRCODECAT = 'N', "
        "IDIMPDTEMBALAGEM = '0', CDREGRAFISPDV = '0000000001' "
        "WHERE CDNVPRODUTO = '03' AND IDPRODATIVPR IS NULL");
    // The returned codes are only the catalogue's level-3 products, in creation order; products of
    // earlier parts are not included.
    return codes;
}

// Every product of the last level in every branch; every 13th inactive in the second branch,
// every 17th in the third.
void fillActivity(db::Connection& connection) {
    std::vector<std::string> all;
    // Reads every level-3 product, earlier parts' products included. There is no ORDER BY, so the
    // engine's row order decides which positions fall on 13 and 17.
    auto query = connection.prepare("SELECT CDPRODUTO FROM PRODUTO WHERE CDNVPRODUTO = '03'");
    while (query->step()) all.push_back(std::get<std::string>(query->column(0)));
    std::vector<Row> rows;
    for (const Branch& branch : branches()) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            const bool inactive =
                (branch.code == "0002" && i % 13 == 12) || (branch.code == "0003" && i % 17 == 16);
            rows.push_back({branch.code, all[i], inactive ? "I" : "A"});
        }
    }
    insertRows(connection, "PRODFILIAL", {"CDFILIAL", "CDPRODUTO", "IDPRODATIV"}, rows);
}

// Price percentages and external codes of the first two branches.
void fillBranchLists(db::Connection& connection, const std::vector<std::string>& products) {
    std::vector<Row> percentages;
    std::vector<Row> externals;
    for (const char* branch : {"0001", "0002"}) {
        // Branch 0001 starts at index 0 and 0002 at 7. Percentages take every 37th product, and
        // external codes every 53rd product starting three places later.
        const std::size_t offset = std::string(branch) == "0001" ? 0 : 7;
        for (std::size_t i = offset; i < products.size(); i += 37) {
            // 5 plus 2.5 per step of i % 20, so the range is 5 to 52.5. Example: i = 37 gives 5 +
            // 17 × 2.5 = 47.5.
            percentages.push_back({branch, products[i], 5.0 + double(i % 20) * 2.5});
        }
        for (std::size_t i = offset + 3; i < products.size(); i += 53) {
            // Example: 0000100003 loses its first four characters and becomes 77100003.
            externals.push_back({branch, products[i], "77" + products[i].substr(4)});
        }
    }
    insertRows(connection, "PERCACRPROD", {"CDFILIAL", "CDPRODUTO", "VRPERCPREPRO"}, percentages);
    insertRows(connection, "PRODEXTERNO", {"CDFILIAL", "CDPRODUTO", "CDPRODUTOEXT"}, externals);
}

}  // namespace

// The fiscal rules go in first because products refer to their codes. fillCatalogue must precede
// fillActivity, which reads the new products back from PRODUTO.
void fillSaleProducts(db::Connection& connection) {
    fillFiscalRules(connection);
    const std::vector<std::string> products = fillCatalogue(connection);
    fillActivity(connection);
    fillBranchLists(connection, products);
}

}  // namespace vnd::server::demo
