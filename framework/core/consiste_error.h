#pragma once
// Showing a failure to the user.

#include <QString>

namespace vnd::fw {

// Shows the text as an error. With `abort` it then throws vnd::Abort (gateway/abort.h), which
// cancels the operation in progress silently: nothing after the call runs, a post is refused.
// Moving the focus is the caller's business.
void MensErro(const QString& text, bool abort);
// Shows the text as an error and refuses the operation in progress (vnd::Abort).
[[noreturn]] void refuse(const QString& text);

}  // namespace vnd::fw
