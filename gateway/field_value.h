#pragma once
// Conversions between the values of a field and text, with the checks a field applies to every
// value it takes. Errors are RecordSetError with a Portuguese text naming the field.
//
// Canonical text (asString, data packets): integers in decimal, floats with a point and the
// shortest exact digits, dates and times ISO 8601 ("2026-12-12", "2026-12-12T16:58:00",
// "16:58:00"). Display text (controls): floats with a decimal comma, dates "12/12/2026",
// date-times "12/12/2026 16:58:00" (a fraction of a second is kept but not shown). Typed text is
// read in either form.

#include <string>
#include <string_view>

#include "gateway/field.h"
#include "gateway/value.h"

namespace vnd {

// The value converted to what the field stores (integer, float or text), checked: text within
// the field's size (characters, never cut), numbers and dates well formed.
Value toFieldValue(const FieldDef& field, const Value& value);

// True when the value is already exactly what the field stores (so it needs no conversion).
bool isStoredForm(const FieldDef& field, const Value& value);

// Number of characters (code points) of UTF-8 text.
std::size_t characterCount(std::string_view text);

std::string canonicalText(const Value& value);
std::string displayText(const FieldDef& field, const Value& stored);
// Typed text read for the field; empty (or blank) text gives null.
Value valueFromText(const FieldDef& field, std::string_view text);

}  // namespace vnd
