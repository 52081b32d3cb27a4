#pragma once
// A limit on what the user types into an edit, for edits of numeric fields: their binding
// lets any length through (a number has no size), while the screen allows only so many
// characters. Text shown from the record is not cut.

class QLineEdit;

namespace vnd::screens {

// Typed characters that would make the text longer than `maxLength` never reach the edit;
// deleting and replacing a selection work as usual.
void limitTypedLength(QLineEdit* edit, int maxLength);

}  // namespace vnd::screens
