#pragma once
// The e-mail test of the parameters (ValidaEMail).

#include <string_view>

namespace vnd::rules {

// Trimmed, the text is an address when at least one character precedes the first at sign and
// the part after it is not empty, with its first full stop at its third character or later.
bool validEmail(std::string_view text);

}  // namespace vnd::rules
