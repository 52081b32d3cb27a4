/*
 * Checks one fee field in place and writes back its normalised value, for the receivables rules to
 * share.
 */
#include "rules/receivables/fee_percentage.h"

#include "rules/row_values.h"

namespace vnd::rules {

std::optional<RuleFailure> feePercentage(RuleRow& row, const std::string& field, bool emptyIsZero) {
    if (isNull(row.value(field))) {
        if (emptyIsZero) storeNumber(row, field, 0.0);
        return std::nullopt;
    }
    const double fee = number(row, field);
    // The negated form also refuses NaN, since every comparison with it is false.
    if (!(fee >= 0 && fee <= 100)) return RuleFailure{field, "VALOR_0a100", {}};
    storeNumber(row, field, roundDecimal(2, fee));
    return std::nullopt;
}

}  // namespace vnd::rules
