#pragma once
// The row rules of the branch parameters PARAVEND (cdsPARAVEND on "Filial"), in the order the
// screen runs them before a post, with the texts of their failures. The checks that read the
// controls rather than the row (the combo positions, the dates as typed, the day-part pickers)
// and the code lookups stay on the screen, which runs them between these rules.

#include <memory>

#include "rules/branch/branch_registers.h"
#include "rules/rule_messages.h"
#include "rules/row_rule.h"

namespace vnd::rules {

// The list reads the registers through `registers`, which it keeps.
RuleList paravendRules(std::shared_ptr<BranchRegisters> registers);
const RuleMessages& paravendRuleMessages();

}  // namespace vnd::rules
