/*
 * Judges a trimmed e-mail address: something before the first at sign, and a domain whose first
 * full stop follows two or more characters.
 */
#include "rules/email_address.h"

#include <string>

#include "gateway/field_value.h"
#include "rules/row_values.h"

namespace vnd::rules {

bool validEmail(std::string_view text) {
    const std::string address = trimmed(text);
    const std::size_t at = address.find('@');
    if (at == 0 || at == std::string::npos) return false;
    const std::string_view domain = std::string_view(address).substr(at + 1);
    const std::size_t stop = domain.find('.');
    if (domain.empty() || stop == std::string_view::npos) return false;
    // Characters, not bytes, before the full stop.
    return characterCount(domain.substr(0, stop)) >= 2;
}

}  // namespace vnd::rules
