// The rules of the per-branch product lists: price percentages (PERCACRPROD) and external codes
// (PRODEXTERNO).

#include "rules/product/branch_product_rules.h"

#include <string>

#include "rules/row_values.h"

namespace vnd::rules {
namespace {

using Outcome = std::optional<RuleFailure>;

constexpr double kHighestPercentage = 999;

// A new row names its branch and a product the branch's list does not hold yet; with
// `lastLevelOnly`, a product of the last level of the tree (any other is not one the list
// offers). A stored row keeps its branch and product (the key).
RowRule newProduct(std::shared_ptr<BranchProductList> list, bool lastLevelOnly) {
    return {"product",
            {"CDFILIAL", "CDPRODUTO"},
            {"FILIALDEVINF", "PRODDEVINF", "PRODNCAD", "PRODCAD"},
            [list = std::move(list), lastLevelOnly](RuleRow& row) -> Outcome {
                if (!row.inserted()) return std::nullopt;
                if (blank(row, "CDFILIAL")) return RuleFailure{"CDFILIAL", "FILIALDEVINF", {}};
                if (blank(row, "CDPRODUTO")) return RuleFailure{"CDPRODUTO", "PRODDEVINF", {}};
                const std::string product = text(row, "CDPRODUTO");
                if (lastLevelOnly && !list->lastLevel(product)) {
                    return RuleFailure{"CDPRODUTO", "PRODNCAD", {}};
                }
                if (list->holds(text(row, "CDFILIAL"), product)) {
                    return RuleFailure{"CDPRODUTO", "PRODCAD", {}};
                }
                return std::nullopt;
            }};
}

// Given and not 0, at most 999, with two decimals: rounded first, so 0.001 reads as 0.
Outcome percentage(RuleRow& row) {
    const double value = roundDecimal(2, number(row, "VRPERCPREPRO"));
    if (value == 0) return RuleFailure{"VRPERCPREPRO", "PERDEVINF", {}};
    if (value < 0 || value > kHighestPercentage) {
        return RuleFailure{"VRPERCPREPRO", "PERC_FAIXA", {}};
    }
    storeNumber(row, "VRPERCPREPRO", value);
    return std::nullopt;
}

// Given, digits only, without blanks around it.
Outcome externalCode(RuleRow& row) {
    const std::string code = trimmed(text(row, "CDPRODUTOEXT"));
    if (code.empty()) return RuleFailure{"CDPRODUTOEXT", "CODEXT_INF", {}};
    if (code.find_first_not_of("0123456789") != std::string::npos) {
        return RuleFailure{"CDPRODUTOEXT", "CODEXT_DIG", {}};
    }
    store(row, "CDPRODUTOEXT", code);
    return std::nullopt;
}

const char* const kProductMessages =
    "FILIALDEVINF|Filial deve ser informada.\n"
    "PRODDEVINF|Produto deve ser informado.\n"
    "PRODNCAD|Produto não cadastrado.\n"
    "PRODCAD|Produto já cadastrado\n";

}  // namespace

RuleList percAcrProdRules(std::shared_ptr<BranchProductList> list) {
    return {
        newProduct(std::move(list), false),
        {"percentage", {"VRPERCPREPRO"}, {"PERDEVINF", "PERC_FAIXA"}, percentage},
    };
}

const RuleMessages& percAcrProdRuleMessages() {
    static const RuleMessages messages(std::string(kProductMessages) +
                                       "PERDEVINF|Percentual deve ser informado.\n"
                                       "PERC_FAIXA|O percentual deve estar entre 0,00 e 999,00.\n");
    return messages;
}

RuleList prodExternoRules(std::shared_ptr<BranchProductList> list) {
    return {
        newProduct(std::move(list), true),
        {"externalCode", {"CDPRODUTOEXT"}, {"CODEXT_INF", "CODEXT_DIG"}, externalCode},
    };
}

const RuleMessages& prodExternoRuleMessages() {
    static const RuleMessages messages(std::string(kProductMessages) +
                                       "CODEXT_INF|O Código Externo deve ser informado!\n"
                                       "CODEXT_DIG|O Código Externo aceita somente dígitos.\n");
    return messages;
}

}  // namespace vnd::rules
