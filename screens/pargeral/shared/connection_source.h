#pragma once
// The screen's connection to a remote data module, looked up at each call: the screen connects
// it after its tabs are built.

#include <functional>

#include "gateway/remote_connection.h"

namespace vnd::screens {

using ConnectionSource = std::function<RemoteConnection&()>;

}  // namespace vnd::screens
