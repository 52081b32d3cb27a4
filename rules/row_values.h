#pragma once
// Reading and writing the fields of a rule's row as the rules need them: as text, as numbers,
// as flags; and the few value routines the rules of several areas share.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rules/row_rule.h"

namespace vnd::rules {

// The field's value as canonical text ("" for null; integers in decimal, floats with a point).
std::string text(const RuleRow& row, const std::string& field);
// True when the field is null or holds nothing but blanks.
bool blank(const RuleRow& row, const std::string& field);
// True when the flag holds "S".
bool flagOn(const RuleRow& row, const std::string& field);
// The field as a number: 0 for null, and for text that is no number.
double number(const RuleRow& row, const std::string& field);

// Writes the text unless the field holds it already (an empty text writes null), so that a
// post that changes nothing leaves no change to send.
void store(RuleRow& row, const std::string& field, const std::string& text);
// Writes the number unless the field holds it already.
void storeNumber(RuleRow& row, const std::string& field, double value);
// An empty field takes 0.
void zeroWhenNull(RuleRow& row, const std::string& field);

// The text without its leading and trailing blanks.
std::string trimmed(std::string_view text);
// A whole number in decimal, blanks around it allowed; none for anything else.
std::optional<std::int64_t> wholeNumber(std::string_view text);
// True when the text is a whole number from low to high.
bool within(std::string_view text, std::int64_t low, std::int64_t high);

// The value rounded to `decimals` places, halves away from zero, as the value reads in
// decimal (2.675 gives 2.68, -0.125 gives -0.13). Throws std::invalid_argument for a
// negative number of places.
double roundDecimal(int decimals, double value);

// A time of day "HH:MM", "HH:MM:SS", or the same digits without the colons (never a mix),
// blanks around it allowed.
bool timeOfDayOk(std::string_view text);

}  // namespace vnd::rules
