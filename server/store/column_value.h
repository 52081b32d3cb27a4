#pragma once
// Values in the form a column's type keeps them.

#include <array>
#include <optional>

#include "gateway/field.h"
#include "gateway/value_view.h"

namespace vnd::server {

// The value as a column of this type holds it: integers as integers (a whole float or a
// numeric text becomes one), floats as floats, and every other type as text. Null stays null.
// Empty when the value has no such form (a fraction or a word for an integer column).
std::optional<Value> asColumnValue(Value value, FieldType type);

// Room for the text of a number that a text column shows.
using NumberText = std::array<char, 32>;

// The same for a view, without allocating: a number that becomes text is written into
// `numberText`, which the result then shows; any other text is shown where it lies.
std::optional<ValueView> asColumnView(ValueView value, FieldType type, NumberText& numberText);

}  // namespace vnd::server
