/*
 * Implements the row accessors and value routines shared by the rule areas. Every reader goes
 * through row.value, either as canonicalText or by inspecting the Value alternatives. The writers
 * compare with the current value before calling setValue, so an unchanged field is not written
 * again. Parsing uses std::from_chars, which takes no locale and must consume the whole trimmed
 * text. roundDecimal decides halves on the shortest decimal text of the value, not on its binary
 * form.
 */
#include "rules/row_values.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "gateway/field_value.h"

namespace vnd::rules {
namespace {

// Only space, tab, newline and carriage return count as blanks; other control characters stay in
// the trimmed text.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Adds one unit in the last place to a string of decimal digits, carrying to the left.
void incrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    // Reached only when every digit was 9 and became 0: "999" turns into "000" here and then into
    // "1000". An empty string becomes "1".
    digits.insert(digits.begin(), '1');
}

// True when the two characters at `at` are decimal digits whose value is at most `high`. With a
// high of 23, "23" passes and "24" fails.
bool twoDigits(std::string_view text, std::size_t at, int high) {
    // The bounds test comes first, so a text too short for both digits gives false instead of
    // indexing past its end.
    if (at + 2 > text.size()) return false;
    const char tens = text[at];
    const char units = text[at + 1];
    if (tens < '0' || tens > '9' || units < '0' || units > '9') return false;
    return (tens - '0') * 10 + (units - '0') <= high;
}

}  // namespace

std::string text(const RuleRow& row, const std::string& field) {
    return canonicalText(row.value(field));
}

bool blank(const RuleRow& row, const std::string& field) {
    return trimmed(text(row, field)).empty();
}

bool flagOn(const RuleRow& row, const std::string& field) { return text(row, field) == "S"; }

// An int64 is widened to double and a double is returned as it is. A string is parsed, and any
// other alternative, null included, falls through to 0.
double number(const RuleRow& row, const std::string& field) {
    const Value value = row.value(field);
    if (const auto* whole = std::get_if<std::int64_t>(&value)) return double(*whole);
    if (const auto* real = std::get_if<double>(&value)) return *real;
    if (const auto* typed = std::get_if<std::string>(&value)) {
        const std::string digits = trimmed(*typed);
        double parsed = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
        // Only a full parse counts: "12abc" stops early and yields 0, not 12.
        if (error == std::errc() && end == digits.data() + digits.size()) return parsed;
    }
    return 0;
}

void store(RuleRow& row, const std::string& field, const std::string& value) {
    // The comparison is on canonical text, so storing "5" into a field that holds the integer 5
    // writes nothing.
    if (text(row, field) == value) return;
    row.setValue(field, value.empty() ? Value{} : Value{value});
}

void storeNumber(RuleRow& row, const std::string& field, double value) {
    const Value held = row.value(field);
    // The null test matters because number() reads null as 0: without it, storing 0 into a null
    // field would be skipped and the field would stay null.
    if (!isNull(held) && number(row, field) == value) return;
    row.setValue(field, value);
}

void zeroWhenNull(RuleRow& row, const std::string& field) {
    if (isNull(row.value(field))) row.setValue(field, std::int64_t{0});
}

std::string trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::optional<std::int64_t> wholeNumber(std::string_view text) {
    std::string digits = trimmed(text);
    // std::from_chars rejects a leading '+', so it is removed here. A leading '-' is left for
    // from_chars to accept.
    if (!digits.empty() && digits.front() == '+') digits.erase(0, 1);
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Empty text, a value outside the int64 range, or trailing characters such as "12a" all give
    // nullopt.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return number;
}

bool within(std::string_view text, std::int64_t low, std::int64_t high) {
    const std::optional<std::int64_t> number = wholeNumber(text);
    // Text that is not a whole number is never within the range, whatever the bounds.
    return number && *number >= low && *number <= high;
}

double roundDecimal(int decimals, double value) {
    if (decimals < 0) throw std::invalid_argument("Número de casas decimais negativo.");
    // NaN and the infinities are returned unchanged.
    if (!std::isfinite(value)) return value;

    // The shortest fixed-point text that reads back as the value: 2.675 reads "2.675", not
    // the binary neighbour 2.67499999..., so halves are decided on what the user sees.
    std::array<char, 400> buffer{};
    // std::to_chars in fixed format with no precision writes the shortest digits that read back as
    // the same double. The sign is dropped here and put back at the end.
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                      std::fabs(value), std::chars_format::fixed);
    if (error != std::errc()) return value;
    const std::string text(buffer.data(), end);
    const auto point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    // A value with no more places than asked is returned untouched. For example, 2.5 with 2
    // decimals has fraction "5" and is returned as 2.5.
    if (fraction.size() <= std::size_t(decimals)) return value;

    // Worked example with 2.675 and 2 decimals: whole is "2" and fraction is "675". fraction[2] is
    // '5', so digits "267" become "268" and then "2.68". For -0.125, the digits "012" become
    // "013", giving "0.13" and then -0.13.
    const bool roundUp = fraction[std::size_t(decimals)] >= '5';
    std::string digits = whole + fraction.substr(0, std::size_t(decimals));
    if (roundUp) incrementDigits(digits);
    // With 0 decimals no point is inserted: 2.5 gives digits "2", which round up to "3".
    if (decimals > 0) digits.insert(digits.size() - std::size_t(decimals), ".");

    double result = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), result);
    return value < 0 ? -result : result;
}

bool timeOfDayOk(std::string_view typed) {
    const std::string time = trimmed(typed);
    // Colons are recognised only by a ':' at index 2. The step is then 3 between digit pairs
    // instead of 2.
    const bool colons = time.size() >= 3 && time[2] == ':';
    const std::size_t step = colons ? 3 : 2;
    // Accepted lengths are 5 or 8 with colons ("12:30", "12:30:45") and 4 or 6 without ("1230",
    // "123045").
    if (time.size() != 2 * step - (colons ? 1 : 0) && time.size() != 3 * step - (colons ? 1 : 0)) {
        return false;
    }
    if (!twoDigits(time, 0, 23) || !twoDigits(time, step, 59)) return false;
    if (time.size() == 2 * step - (colons ? 1 : 0)) return true;
    // Mixed forms fail. "12:3045" has length 7 and is rejected by the length test. In the colon
    // form, index 5 must be the second ':'.
    if (colons && time[5] != ':') return false;
    return twoDigits(time, 2 * step, 59);
}

}  // namespace vnd::rules
