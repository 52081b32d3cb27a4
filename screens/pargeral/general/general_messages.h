#pragma once
// The messages of the "Gerais" and "Banco" tabs, by key.

#include "framework/core/messages.h"

namespace vnd::screens {

fw::TMessages generalMessages();

}  // namespace vnd::screens
