#include "server/store/column_value.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>

namespace vnd::server {

namespace {

template <typename Number>
std::optional<Value> parsedNumber(const std::string& text) {
    Number number{};
    const char* end = text.data() + text.size();
    const auto [last, ec] = std::from_chars(text.data(), end, number);
    if (text.empty() || ec != std::errc() || last != end) return std::nullopt;
    return Value(number);
}

std::optional<Value> asInteger(const Value& value) {
    if (const auto* d = std::get_if<double>(&value)) {
        // Doubles from -2^63 up to (not including) 2^63 convert exactly when they are whole.
        constexpr double kLimit = 9223372036854775808.0;
        if (std::trunc(*d) != *d || *d < -kLimit || *d >= kLimit) return std::nullopt;
        return Value(static_cast<std::int64_t>(*d));
    }
    if (const auto* s = std::get_if<std::string>(&value)) return parsedNumber<std::int64_t>(*s);
    return value;
}

std::optional<Value> asFloat(const Value& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) return Value(static_cast<double>(*i));
    if (const auto* s = std::get_if<std::string>(&value)) return parsedNumber<double>(*s);
    return value;
}

std::optional<Value> asText(Value value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) return Value(std::to_string(*i));
    if (const auto* d = std::get_if<double>(&value)) {
        char buffer[32];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *d);
        if (ec != std::errc()) return std::nullopt;
        return Value(std::string(buffer, end));
    }
    return value;
}

}  // namespace

std::optional<Value> asColumnValue(Value value, FieldType type) {
    switch (type) {
        case FieldType::Integer:
            return asInteger(value);
        case FieldType::Float:
            return asFloat(value);
        default:
            return asText(std::move(value));
    }
}

}  // namespace vnd::server
