/*
 * Both functions show the text through ShowError first; MensErro throws vnd::Abort only on
 * request, refuse always does.
 */
#include "framework/core/consiste_error.h"

#include "framework/core/dialogs.h"
#include "gateway/abort.h"

namespace vnd::fw {

void MensErro(const QString& text, bool abort) {
    ShowError(text);
    if (abort) throw vnd::Abort();
}

void refuse(const QString& text) {
    ShowError(text);
    throw vnd::Abort();
}

}  // namespace vnd::fw
