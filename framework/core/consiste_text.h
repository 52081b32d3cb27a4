#pragma once
// Text routines of the validation library.

#include <QString>

namespace vnd::fw {

// True when the text holds nothing but blanks.
bool EmptyString(const QString& text);
// The text without leading and trailing blanks.
QString AllTrim(const QString& text);
// The text repeated `count` times; empty for a count of 0 or less.
QString Replicate(const QString& text, int count);
// The code without surrounding blanks, padded on the left with zeros to `width`; a longer
// code is returned as it is, never cut.
QString Ajusta(const QString& code, int width);

}  // namespace vnd::fw
