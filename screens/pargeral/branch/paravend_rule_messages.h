#pragma once
// The messages of the checks of the branch parameter record that read the controls, by key;
// the texts of its row rules are in rules/branch/paravend_rules.h.

#include "framework/core/messages.h"

namespace vnd::screens {

fw::TMessages paravendRuleMessages();

}  // namespace vnd::screens
