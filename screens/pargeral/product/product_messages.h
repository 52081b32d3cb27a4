#pragma once
// The "Produto" tab's own texts: the shown values of the translated product fields, the
// checks of codes that name other products or fiscal rules, the branch filters of the two
// product lists and the checks of their products.

#include "framework/core/messages.h"

namespace vnd::screens {

fw::TMessages productMessages();

}  // namespace vnd::screens
