/*
 * Builds the rules of an installment fee row: the installment count is checked first, then the
 * fee, which must be given and otherwise follows the shared percentage check.
 */
#include "rules/receivables/installment_fee_rules.h"

#include <cmath>

#include "rules/receivables/fee_percentage.h"
#include "rules/row_values.h"

namespace vnd::rules {
namespace {

using Outcome = std::optional<RuleFailure>;

Outcome fee(RuleRow& row) {
    // An empty fee fails here before feePercentage, so its emptyIsZero false branch is never
    // reached from this rule.
    if (isNull(row.value("VRPERCENTAXA"))) return RuleFailure{"VRPERCENTAXA", "vrTaxa_nao_inf", {}};
    return feePercentage(row, "VRPERCENTAXA", false);
}

// The number of installments is whole, from 0 to 99.
Outcome installments(RuleRow& row) {
    const double count = number(row, "NUMPARCTAXA");
    if (isNull(row.value("NUMPARCTAXA")) || !(count >= 0 && count <= 99) ||
        std::floor(count) != count) {
        return RuleFailure{"NUMPARCTAXA", "PARCELAS_0a99", {}};
    }
    return std::nullopt;
}

}  // namespace

RuleList installmentFeeRules() {
    return {
        {"installments", {"NUMPARCTAXA"}, {"PARCELAS_0a99"}, installments},
        {"fee", {"VRPERCENTAXA"}, {"vrTaxa_nao_inf", "VALOR_0a100"}, fee},
    };
}

}  // namespace vnd::rules
