#pragma once
// Readable failures of comparisons of toolbar actions.

#include <ostream>

#include "screens/pargeral/frame/toolbar_policy.h"

namespace vnd::screens {

void PrintTo(const ToolbarActions& actions, std::ostream* os);

}  // namespace vnd::screens
