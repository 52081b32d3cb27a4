#pragma once
// Number routines of the validation library.

#include <QChar>
#include <QString>

namespace vnd::fw {

// The value rounded to `decimals` places, halves away from zero, as the value reads in
// decimal (2.675 gives 2.68, -0.125 gives -0.13). Throws std::invalid_argument for a
// negative number of places.
double RoundDec(int decimals, double value);

// True when the text is a number, or the start of one, with at most `integerDigits` digits
// before the decimal separator ("," or ".") and at most `decimals` after it; an optional sign
// may lead. An empty text passes.
bool MaxNumber(const QString& text, int integerDigits, int decimals);

// The same test applied to the text that a key press would leave in an edit: `key` replaces
// the selection (`selectionStart`, `selectionLength`) or is inserted at the cursor. Control
// keys (Backspace and the like) always pass.
bool MaxNumber(const QString& text, int integerDigits, int decimals, QChar key, int selectionStart,
               int selectionLength);

}  // namespace vnd::fw
