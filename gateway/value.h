#pragma once
// One field value: null, an integer, a float or text.
// Dates and times are held as ISO 8601 text: "2026-12-12", "2026-12-12T16:58:00", "16:58:00".

#include <cstdint>
#include <string>
#include <variant>

namespace vnd {

using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

inline bool isNull(const Value& v) { return std::holds_alternative<std::monostate>(v); }

}  // namespace vnd
