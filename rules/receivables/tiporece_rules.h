#pragma once
// The row rules of the receivables settings of the payment types: company-wide (TIPORECE,
// cdsTIPORECE on "Geral") and per branch (TIPORECEFIL, cdsTIPORECEFILIAL on "Filial"), in the
// order the screen runs them before a post, with the texts of every receivables rule (the
// installment fees' included). The code lookups, which also fill the names, stay on the
// screen; the server checks the same codes as the dictionary's references.

#include <memory>

#include "rules/receivables/branch_payment_types.h"
#include "rules/row_rule.h"
#include "rules/rule_messages.h"

namespace vnd::rules {

RuleList tipoReceRules();
// The list reads the branch's payment types through `stored`, which it keeps.
RuleList tipoReceFilRules(std::shared_ptr<BranchPaymentTypes> stored);
const RuleMessages& receivablesRuleMessages();

}  // namespace vnd::rules
