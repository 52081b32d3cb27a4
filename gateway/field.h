#pragma once
// Field definitions shared by data packets, change logs and record sets.

#include <string>
#include <string_view>

namespace vnd {

enum class FieldType { String, Memo, Integer, Float, Date, DateTime, Time };

// The type's name on the wire ("string", "memo", ...); parsing throws std::invalid_argument.
std::string_view fieldTypeName(FieldType type);
FieldType fieldTypeFromName(std::string_view name);

struct FieldDef {
    std::string name;
    FieldType type = FieldType::String;
    int size = 0;  // characters, for String fields; 0 elsewhere

    bool operator==(const FieldDef&) const = default;
};

}  // namespace vnd
