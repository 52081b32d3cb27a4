#pragma once
// Values in the form a column's type keeps them.

#include <optional>

#include "gateway/field.h"
#include "gateway/value.h"

namespace vnd::server {

// The value as a column of this type holds it: integers as integers (a whole float or a
// numeric text becomes one), floats as floats, and every other type as text. Null stays null.
// Empty when the value has no such form (a fraction or a word for an integer column).
std::optional<Value> asColumnValue(Value value, FieldType type);

}  // namespace vnd::server
