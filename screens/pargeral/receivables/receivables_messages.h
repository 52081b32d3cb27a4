#pragma once
// The texts of the "Integração Contas a Receber" tab: the branch filter, the code lookups,
// the checks of the posts and the questions of the fee grids.

#include "framework/core/messages.h"

namespace vnd::screens {

fw::TMessages receivablesMessages();

}  // namespace vnd::screens
