#pragma once
// Per-field settings of a record set that outlive loads: they are kept by field name and apply to
// whatever packet is loaded later.

#include <functional>
#include <string>
#include <string_view>

#include "gateway/value.h"

namespace vnd {

// Stored value -> text shown to the user. Runs for every value, null included.
using DisplayTranslation = std::function<std::string(const Value& stored)>;
// Text typed by the user -> value to store. The value then goes through the field's checks.
using InputTranslation = std::function<Value(std::string_view typed)>;

struct FieldProperties {
    std::string displayLabel;   // column title; empty means the field name
    std::string editMask;       // edit mask of the bound edit, as the controls understand it
    std::string displayFormat;  // display format of the bound control or grid column
    bool readOnly = false;      // bound controls do not let the user type
    DisplayTranslation displayTranslation;
    InputTranslation inputTranslation;
};

}  // namespace vnd
