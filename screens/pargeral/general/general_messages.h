#pragma once
// The messages of the "Gerais" and "Banco" tabs, by key; the texts of the row rules of the
// general parameters are in rules/general/param_geral_rules.h.

#include "framework/core/messages.h"

namespace vnd::screens {

fw::TMessages generalMessages();

}  // namespace vnd::screens
