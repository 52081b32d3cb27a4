#pragma once
// The row rules of the company-wide parameters: PARAMGERAL (cdsPARAMGERAL on "Gerais") and
// PARAMFISCAL (cdsPARAMFISCAL on "Gerais" / "Fiscal"), with the texts of their failures.

#include "rules/rule_messages.h"
#include "rules/row_rule.h"

namespace vnd::rules {

const RuleList& paramGeralRules();
const RuleList& paramFiscalRules();
// The texts of both lists.
const RuleMessages& generalRuleMessages();

}  // namespace vnd::rules
