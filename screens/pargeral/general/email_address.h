#pragma once
// The e-mail test of the parameters screen (ValidaEMail).

#include <QString>

namespace vnd::screens {

// Trimmed and upper-cased, the text is an address when at least one character precedes the
// first at sign and the part after it is not empty, with its first full stop at its third
// position or later.
bool ValidaEMail(const QString& text);

}  // namespace vnd::screens
