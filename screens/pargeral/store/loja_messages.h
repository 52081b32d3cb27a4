#pragma once
// The "Loja" tab's own texts: the branch filter, the "não cadastrado" text of each code
// lookup, the shown values of the translated fields and the checks of the order tickets that
// are screen flow.

#include "framework/core/messages.h"

namespace vnd::screens {

fw::TMessages lojaMessages();

}  // namespace vnd::screens
