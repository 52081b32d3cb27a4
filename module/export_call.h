#pragma once
// The boundary between the host's C calls and the module: runs an export's body so that no
// exception crosses it, and keeps the error text for VndUltimoErro.

#include <functional>

namespace vnd::module {

// Runs the body with the hourglass cursor. Returns VND_OK when it finished, VND_CANCELADO when
// it was aborted silently (vnd::Abort) and VND_ERRO for any other error, whose text is kept.
// Refuses (VND_ERRO) to run without a Qt application or outside its thread.
int runExport(const std::function<void()>& body) noexcept;

// The text kept by the last runExport; empty when it did not fail.
const char* lastError() noexcept;

}  // namespace vnd::module
