#pragma once
// Abort: thrown by a before-handler (or any event handler) to cancel the operation in progress
// silently. The operation is left as if it had not been started and no message is shown.

#include <exception>

namespace vnd {

class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operação cancelada."; }
};

}  // namespace vnd
