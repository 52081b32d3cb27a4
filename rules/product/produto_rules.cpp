// The rules of the products' sale settings (PRODUTO).

#include "rules/product/produto_rules.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gateway/captions.h"
#include "rules/row_values.h"

namespace vnd::rules {
namespace {

using Outcome = std::optional<RuleFailure>;

bool digitsOnly(const std::string& text) {
    return text.find_first_not_of("0123456789") == std::string::npos;
}

// A code that names one product only: digits only when `digits`, spaces taken out when
// `noSpaces` (a bar code is read by a scanner and never holds one), and held by no other product.
RowRule uniqueCode(const char* name, const char* column, const char* takenKey, bool digits,
                   std::shared_ptr<ProductCodes> codes) {
    return {name,
            {column, "CDPRODUTO"},
            {takenKey, "DIGITOS_INV"},
            [column, takenKey, digits, codes = std::move(codes)](RuleRow& row) -> Outcome {
                std::string code = text(row, column);
                if (!digits) std::erase(code, ' ');
                store(row, column, code);
                if (code.empty()) return std::nullopt;
                if (digits && !digitsOnly(code)) {
                    return RuleFailure{column, "DIGITOS_INV", columnCaptionOr(column)};
                }
                if (codes->heldByAnother(column, code, text(row, "CDPRODUTO"))) {
                    return RuleFailure{column, takenKey, {}};
                }
                return std::nullopt;
            }};
}

// Empty, or a whole number of at least 1: the value is truncated to its whole part first, so
// 2.7 is 2 and 0.5 (which would be stored as 0) is refused.
Outcome observationLimit(RuleRow& row) {
    if (blank(row, "QTMAXOBSERV")) return std::nullopt;
    const double whole = std::trunc(number(row, "QTMAXOBSERV"));
    if (whole < 1) return RuleFailure{"QTMAXOBSERV", "QTOBSMAIORZERO", {}};
    storeNumber(row, "QTMAXOBSERV", whole);
    return std::nullopt;
}

// The quantities kept as text that take digits only.
constexpr const char* kDigitTexts[] = {"QTDIAVALPRODVND", "QTPORCAOVND", "QTMEDCASVND"};

Outcome digitTexts(RuleRow& row) {
    for (const char* field : kDigitTexts) {
        if (!digitsOnly(text(row, field))) {
            return RuleFailure{field, "DIGITOS_INV", columnCaptionOr(field)};
        }
    }
    return std::nullopt;
}

// The values each coded field takes (the stored side of the grid's translations); an empty one
// is left as it is.
struct Listed {
    const char* field;
    std::vector<std::string> values;
};

const std::vector<Listed>& listedFields() {
    static const std::vector<Listed> list = {
        {"IDPESAPROD", {"S", "N"}},
        {"IDCOBTXSERV", {"S", "N"}},
        {"IDCONTROLAREFIL", {"S", "N"}},
        {"IDIMPQRCODECAT", {"S", "N"}},
        {"IDSOLLOCIMP", {"S", "N"}},
        {"IDIMPRODUVEZ", {"S", "N"}},
        {"IDIMPPRODUTO", {"1", "2"}},
        {"IDIMPDTEMBALAGEM", {"1", "0"}},
        {"IDORIGPRODPR", {"P", "T"}},
        {"IDTPPRODDEBCONS", {"B", "E", "N"}},
        {"IDTIPOPROD", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"IDUNPORCAOVND", {"0", "1", "2"}},
        {"IDPADEMEDCASVND", {"0", "1", "2", "3", "4", "5"}},
        {"IDTIPOMEDCASVND", {"00", "01", "02", "05", "07", "09"}},
    };
    return list;
}

RowRule listedValues() {
    RowRule rule{
        "listedValues", {}, {"VALOR_INV"}, [](RuleRow& row) -> Outcome {
            for (const Listed& listed : listedFields()) {
                if (blank(row, listed.field)) continue;
                if (std::ranges::find(listed.values, text(row, listed.field)) ==
                    listed.values.end()) {
                    return RuleFailure{listed.field, "VALOR_INV", columnCaptionOr(listed.field)};
                }
            }
            return std::nullopt;
        }};
    for (const Listed& listed : listedFields()) rule.reads.emplace_back(listed.field);
    return rule;
}

// A tare or a minimum consumption below zero means nothing.
Outcome nonNegative(RuleRow& row) {
    for (const char* field : {"QTTARAPROD", "VRMINCONSUMODEB"}) {
        if (number(row, field) < 0) return RuleFailure{field, "VALOR_NEG", {}};
    }
    return std::nullopt;
}

}  // namespace

RuleList produtoRules(std::shared_ptr<ProductCodes> codes) {
    return {
        uniqueCode("keyboardCode", "CDPROTECLADO", "CDTECLADOJCAD", true, codes),
        uniqueCode("barCode", "CDBARPRODUTO", "CDBARRAJCAD", false, codes),
        {"observationLimit", {"QTMAXOBSERV"}, {"QTOBSMAIORZERO"}, observationLimit},
        {"digitTexts",
         {"QTDIAVALPRODVND", "QTPORCAOVND", "QTMEDCASVND"},
         {"DIGITOS_INV"},
         digitTexts},
        listedValues(),
        {"nonNegative", {"QTTARAPROD", "VRMINCONSUMODEB"}, {"VALOR_NEG"}, nonNegative},
    };
}

const RuleMessages& produtoRuleMessages() {
    static const RuleMessages messages(
        "CDTECLADOJCAD|Código (Microterminal) já cadastrado.\n"
        "CDBARRAJCAD|Código de barra já cadastrado.\n"
        "QTOBSMAIORZERO|Quantidade de observações deve ser maior que zero ou vazia.\n"
        "DIGITOS_INV|O campo \"%s\" aceita somente dígitos.\n"
        "VALOR_INV|Valor não permitido em \"%s\".\n"
        "VALOR_NEG|Valor não pode ser negativo.\n");
    return messages;
}

}  // namespace vnd::rules
