#pragma once
// The row rules of an installment administration fee (TAXAADMPARC, TAXAADMPARCFIL): the fee
// given, from 0 to 100 and in cents; the number of installments whole, from 0 to 99. Their
// texts are in receivablesRuleMessages() (tiporece_rules.h).

#include "rules/row_rule.h"

namespace vnd::rules {

RuleList installmentFeeRules();

}  // namespace vnd::rules
