/*
 * Keeps the classic mask text on the edit as a dynamic property and parses it again on every read,
 * so the stored text follows whatever mask is set.
 */
#include "framework/controls/edit_mask_support.h"

#include <QLineEdit>

#include "framework/controls/edit_mask.h"

namespace vnd::fw {
namespace {
constexpr const char* kEditMask = "vndEditMask";
}

void setEditMask(QLineEdit* edit, const QString& classicMask) {
    // Parsed first, so a malformed mask throws before the edit is changed.
    const EditMask mask = EditMask::parse(classicMask);
    edit->setProperty(kEditMask, classicMask);
    edit->setInputMask(mask.inputMask());
}

QString editMaskOf(const QLineEdit* edit) { return edit->property(kEditMask).toString(); }

QString maskedText(const QLineEdit* edit) {
    const EditMask mask = EditMask::parse(editMaskOf(edit));
    return mask.empty() ? edit->text() : mask.storedText(edit->displayText());
}

}  // namespace vnd::fw
