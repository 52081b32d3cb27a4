#pragma once
// Values to and from the text format of libpq.

#include <libpq-fe.h>

#include <optional>
#include <string>
#include <string_view>

#include "gateway/value_view.h"

namespace vnd::db {

// The text of a parameter value; empty for null. Floats take the shortest text that reads
// back as the same number, so comparisons with NUMERIC columns hold. Throws DbError for text
// with a NUL character, which PostgreSQL cannot store.
std::optional<std::string> postgresParameterText(const Value& value);

// A result value converted by the type of its column: integer types to integers, floating
// and NUMERIC types to floats, booleans to 1 or 0, timestamps to ISO 8601 text with a T
// (written into `isoText`, which the view then shows), and everything else as its text, which
// the view shows where it lies.
ValueView postgresColumnView(Oid type, std::string_view text, std::string& isoText);

}  // namespace vnd::db
