#pragma once
// Classic edit masks on plain QLineEdits, bound or not. The mask is kept in the edit's dynamic
// property "vndEditMask" (which a .ui file may set), and the text to store is read through it.

#include <QString>

class QLineEdit;

namespace vnd::fw {

// Sets the mask (classic form, edit_mask.h) on the edit; an empty mask removes it.
void setEditMask(QLineEdit* edit, const QString& classicMask);
QString editMaskOf(const QLineEdit* edit);
// The edit's text as it is stored: the typed characters, with or without the literals as the
// mask says, blanks trimmed. Without a mask, the text itself.
QString maskedText(const QLineEdit* edit);

}  // namespace vnd::fw
