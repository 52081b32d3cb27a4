#pragma once
// The administration fees of the receivables: a percentage from 0 to 100 in cents, as the
// fee edits and grids accept it.

#include <optional>
#include <string>

#include "rules/row_rule.h"

namespace vnd::rules {

// An empty fee takes 0 when `emptyIsZero`, and is left empty otherwise; a fee outside 0 to 100
// fails with VALOR_0a100; any other is rounded to cents.
std::optional<RuleFailure> feePercentage(RuleRow& row, const std::string& field, bool emptyIsZero);

}  // namespace vnd::rules
