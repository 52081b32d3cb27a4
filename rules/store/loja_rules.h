#pragma once
// The row rules of the store area, in the order the screen runs them before a post, with the
// texts of their failures: the parameters of a store (LOJA, cdsLOJA) and its order tickets
// (COMANDAVENDALO, cdsCOMANDAVENDALO). The code lookups (products by tree code, waiter,
// groups, stock room, location, price table, operation type, default table, operator) stay on
// the screen, which fills the names; the server checks the same codes through the dictionary.

#include <memory>

#include "rules/row_rule.h"
#include "rules/rule_messages.h"
#include "rules/store/store_tickets.h"

namespace vnd::rules {

RuleList lojaRules();
const RuleMessages& lojaRuleMessages();

// The list reads the store's registered tickets through `tickets`, which it keeps.
RuleList comandaVendaloRules(std::shared_ptr<StoreTickets> tickets);
const RuleMessages& comandaVendaloRuleMessages();

}  // namespace vnd::rules
