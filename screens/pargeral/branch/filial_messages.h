#pragma once
// The messages of the "Filial" tab itself (filter, loading, contract, display texts), by key.

#include "framework/core/messages.h"

namespace vnd::screens {

fw::TMessages filialMessages();

}  // namespace vnd::screens
