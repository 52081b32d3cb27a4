#pragma once
// A field value whose text lives elsewhere (a database row, a buffer), for readers that pass
// values on without keeping them; valid as long as what it points into.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "gateway/value.h"

namespace vnd {

using ValueView = std::variant<std::monostate, std::int64_t, double, std::string_view>;

inline Value toValue(const ValueView& view) {
    return std::visit(
        [](const auto& v) -> Value {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string_view>) {
                return std::string(v);
            } else {
                return v;
            }
        },
        view);
}

inline ValueView viewOf(const Value& value) {
    return std::visit([](const auto& v) -> ValueView { return v; }, value);
}

}  // namespace vnd
