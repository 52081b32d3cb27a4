/*
 * Looks up fields by name with letter case ignored, and maps field types to and from their names.
 * The two mapping functions below stay in step because the reverse lookup tries each type's name.
 */
#include "gateway/data_packet.h"

#include <stdexcept>
#include <string>

namespace vnd {

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only ASCII A to Z are folded. Other bytes, such as accented letters in UTF-8, must match
        // exactly.
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

int findField(const std::vector<FieldDef>& fields, std::string_view name) {
    return findField(fields, name, 0);
}

int findField(const std::vector<FieldDef>& fields, std::string_view name, std::size_t from) {
    const std::size_t count = fields.size();
    for (std::size_t step = 0; step < count; ++step) {
        // The index wraps round: with 5 fields and from 3 it checks 3, 4, 0, 1, 2. With no fields
        // the loop does not run and -1 is returned.
        const std::size_t i = (from + step) % count;
        if (equalsIgnoringCase(fields[i].name, name)) return int(i);
    }
    return -1;
}

std::string_view fieldTypeName(FieldType type) {
    switch (type) {
        case FieldType::String: return "string";
        case FieldType::Memo: return "memo";
        case FieldType::Integer: return "integer";
        case FieldType::Float: return "float";
        case FieldType::Date: return "date";
        case FieldType::DateTime: return "datetime";
        case FieldType::Time: return "time";
    }
    // Reached only for a value outside the enumerators, which is then named as a string.
    return "string";
}

FieldType fieldTypeFromName(std::string_view name) {
    static constexpr FieldType all[] = {FieldType::String, FieldType::Memo,     FieldType::Integer,
                                        FieldType::Float,  FieldType::Date,     FieldType::DateTime,
                                        FieldType::Time};
    // Names must match exactly, so "Integer" is refused with std::invalid_argument.
    for (FieldType t : all) {
        if (fieldTypeName(t) == name) return t;
    }
    throw std::invalid_argument("tipo de campo desconhecido: " + std::string(name));
}

}  // namespace vnd
