#pragma once
// The row rules of the two per-branch product lists of the product tab, in the order the
// screen runs them before a post, with the texts of their failures: the price percentages
// (PERCACRPROD, cdsPERCACRPROD) and the external codes (PRODEXTERNO, cdsPRODEXTERNO). The
// product's lookup by tree code stays on the screen, which fills the code and name; the server
// checks the branch and the product through the dictionary's references.

#include <memory>

#include "rules/product/branch_product_list.h"
#include "rules/row_rule.h"
#include "rules/rule_messages.h"

namespace vnd::rules {

// Each list reads the rows of its own table through `list`, which it keeps.
RuleList percAcrProdRules(std::shared_ptr<BranchProductList> list);
const RuleMessages& percAcrProdRuleMessages();

RuleList prodExternoRules(std::shared_ptr<BranchProductList> list);
const RuleMessages& prodExternoRuleMessages();

}  // namespace vnd::rules
