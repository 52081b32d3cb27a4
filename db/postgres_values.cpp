/*
 * Converts between the program's values and libpq's text format. Parameters become optional texts,
 * with null as no text. Result texts become typed views chosen by the column's type OID, and
 * unknown types pass through as text.
 */
#include "db/postgres_values.h"

#include <charconv>
#include <cstdint>
#include <type_traits>

#include "db/database.h"

namespace vnd::db {

namespace {

// Type OIDs of the built-in types (pg_type.oid; fixed by PostgreSQL).
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700,
              kFloat8 = 701, kTimestamp = 1114, kNumeric = 1700;

template <typename Number>
ValueView parsed(std::string_view text) {
    Number number{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must parse, or the text is returned unchanged, as when a NUMERIC value lies
    // beyond a double's range.
    if (ec != std::errc() || end != text.data() + text.size()) return text;
    return number;
}

}  // namespace

std::optional<std::string> postgresParameterText(const Value& value) {
    return std::visit(
        [](const auto& v) -> std::optional<std::string> {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return std::nullopt;
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return std::to_string(v);
            } else if constexpr (std::is_same_v<T, double>) {
                char buffer[32];
                // to_chars with no format gives the shortest text that reads back as the same
                // double.
                const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
                if (ec != std::errc()) throw DbError("bind: a float without a text form");
                return std::string(buffer, end);
            } else {
                // libpq takes each parameter as a NUL-terminated string, so an embedded NUL would
                // cut the text short.
                if (v.find('\0') != std::string::npos) {
                    throw DbError("bind: text with a NUL character");
                }
                return v;
            }
        },
        value);
}

ValueView postgresColumnView(Oid type, std::string_view text, std::string& isoText) {
    switch (type) {
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid:
            return parsed<std::int64_t>(text);
        case kFloat4:
        case kFloat8:
        case kNumeric:
            return parsed<double>(text);
        case kBool:
            return std::int64_t{text == "t" ? 1 : 0};
        case kTimestamp:
            isoText.assign(text);
            // Index 10 is the space between date and time in the ISO form the session sets:
            // "YYYY-MM-DD HH:MM:SS" becomes "YYYY-MM-DDTHH:MM:SS".
            if (isoText.size() > 10 && isoText[10] == ' ') isoText[10] = 'T';
            return std::string_view(isoText);
        default:
            return text;
    }
}

}  // namespace vnd::db
