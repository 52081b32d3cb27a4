/*
 * Converts a value to the form a column type keeps: Integer columns take whole numbers, Float
 * columns take numbers, and every other type takes text. asColumnView does the work on views,
 * writing any number that becomes text into the caller's NumberText buffer so nothing is
 * allocated. asColumnValue wraps it for owned values and hands back the original string when the
 * view left it as text.
 */
#include "server/store/column_value.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>

namespace vnd::server {

namespace {

// The whole text must parse. Empty text, a range error or any trailing character gives empty, so
// "12a" stops at 'a' and is refused, and from_chars takes no leading blanks or plus sign.
template <typename Number>
std::optional<ValueView> parsedNumber(std::string_view text) {
    Number number{};
    const char* end = text.data() + text.size();
    const auto [last, ec] = std::from_chars(text.data(), end, number);
    if (text.empty() || ec != std::errc() || last != end) return std::nullopt;
    return ValueView(number);
}

std::optional<ValueView> asInteger(const ValueView& value) {
    if (const auto* d = std::get_if<double>(&value)) {
        // Doubles from -2^63 up to (not including) 2^63 convert exactly when they are whole.
        constexpr double kLimit = 9223372036854775808.0;
        // NaN fails the trunc test and infinities fail the range test. 2.5 is refused and 1e19 is
        // past the limit.
        if (std::trunc(*d) != *d || *d < -kLimit || *d >= kLimit) return std::nullopt;
        return ValueView(static_cast<std::int64_t>(*d));
    }
    if (const auto* s = std::get_if<std::string_view>(&value)) {
        return parsedNumber<std::int64_t>(*s);
    }
    return value;
}

std::optional<ValueView> asFloat(const ValueView& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        return ValueView(static_cast<double>(*i));
    }
    if (const auto* s = std::get_if<std::string_view>(&value)) return parsedNumber<double>(*s);
    return value;
}

std::optional<ValueView> asText(const ValueView& value, NumberText& numberText) {
    char* const first = numberText.data();
    char* const last = first + numberText.size();
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        // An int64 needs at most 20 characters, so the 32-byte buffer always holds it and the
        // error code is not checked.
        return ValueView(std::string_view(first, std::to_chars(first, last, *i).ptr));
    }
    if (const auto* d = std::get_if<double>(&value)) {
        const auto [end, ec] = std::to_chars(first, last, *d);
        if (ec != std::errc()) return std::nullopt;
        return ValueView(std::string_view(first, end));
    }
    return value;
}

}  // namespace

std::optional<ValueView> asColumnView(ValueView value, FieldType type, NumberText& numberText) {
    switch (type) {
        case FieldType::Integer:
            return asInteger(value);
        case FieldType::Float:
            return asFloat(value);
        default:
            return asText(value, numberText);
    }
}

std::optional<Value> asColumnValue(Value value, FieldType type) {
    NumberText numberText;
    const std::optional<ValueView> view = asColumnView(viewOf(value), type, numberText);
    if (!view) return std::nullopt;
    // Text stays text only unchanged: it is kept rather than copied.
    if (std::holds_alternative<std::string>(value) &&
        std::holds_alternative<std::string_view>(*view)) {
        return value;
    }
    return toValue(*view);
}

}  // namespace vnd::server
