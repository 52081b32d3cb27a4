#pragma once
// The row rules of the products' sale settings (PRODUTO, cdsPRODUTO), in the order the screen
// runs them before a post, with the texts of their failures. The fiscal rule's lookup stays on
// the screen (it pads the code to ten digits); the server checks the code through the
// dictionary's reference with the same text.

#include <memory>

#include "rules/product/product_codes.h"
#include "rules/row_rule.h"
#include "rules/rule_messages.h"

namespace vnd::rules {

// The list reads the codes of the other products through `codes`, which it keeps.
RuleList produtoRules(std::shared_ptr<ProductCodes> codes);
const RuleMessages& produtoRuleMessages();

}  // namespace vnd::rules
