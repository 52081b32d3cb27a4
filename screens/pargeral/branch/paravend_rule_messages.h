#pragma once
// The messages of the checks of the branch parameter record, by key.

#include "framework/core/messages.h"

namespace vnd::screens {

fw::TMessages paravendRuleMessages();

}  // namespace vnd::screens
