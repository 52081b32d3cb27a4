/*
 * Turns values into what a field stores and back into text. Every value entering a field ends in
 * fromText or in the number checks of toFieldValue: text is parsed by field type (integers, floats
 * with a point or a comma, dates in ISO or day/month/year form, times with or without seconds),
 * and anything that fails throws a RecordSetError naming the field. Dates and times are stored as
 * ISO text, so isStoredForm can test a value without converting it, displayText rebuilds the
 * day-first forms shown in controls, and canonicalText gives the text written to packets.
 */
#include "gateway/field_value.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <optional>

#include "gateway/record_set_error.h"

namespace vnd {

namespace {

// Only spaces and tabs are stripped; other whitespace, such as a line break, stays and makes a
// number or date fail.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Being [[noreturn]] lets each case of fromText end in a refusal without a return or a
// fall-through into the next case.
[[noreturn]] void refuse(const FieldDef& field, std::string_view text, std::string_view what) {
    throw RecordSetError("\"" + std::string(text) + "\" não é " + std::string(what) +
                         " para o campo " + field.name + ".");
}

std::optional<std::int64_t> parseInteger(std::string_view text) {
    text = trimmed(text);
    // A leading '+' is dropped because from_chars accepts only '-'. A lone "+" leaves empty text,
    // which fails below.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The end check rejects trailing characters such as "12a". A value beyond the int64 range
    // makes from_chars report an error, so it is refused rather than wrapped.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return {};
    return n;
}

// Accepts a decimal point or a decimal comma; with a comma, points are thousand separators.
std::optional<double> parseFloat(std::string_view text) {
    std::string s(trimmed(text));
    // With a comma, "1.234,5" becomes "1234,5" and then "1234.5". Without one, "1.5" is read as
    // is, so a lone comma is always decimal: "1,234" gives 1.234.
    if (s.find(',') != std::string::npos) {
        std::erase(s, '.');
        for (char& c : s) {
            if (c == ',') c = '.';
        }
    }
    if (!s.empty() && s.front() == '+') s.erase(0, 1);
    double d = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    // from_chars also reads "inf" and "nan", and the finiteness test refuses them. Overflowing
    // text such as "1e400" fails with an error code.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty() || !std::isfinite(d)) {
        return {};
    }
    return d;
}

bool digitsAt(std::string_view text, std::size_t pos, std::size_t count, int& out) {
    if (pos + count > text.size()) return false;
    out = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

bool isIsoDate(std::string_view text) {
    int y = 0, m = 0, d = 0;
    // year_month_day::ok checks the month and the day against the month's length, leap years
    // included: "2024-02-29" passes, while "2023-02-29" and month "00" fail. Four digits cap the
    // year at 9999.
    return text.size() == 10 && text[4] == '-' && text[7] == '-' && digitsAt(text, 0, 4, y) &&
           digitsAt(text, 5, 2, m) && digitsAt(text, 8, 2, d) && y >= 1 &&
           std::chrono::year_month_day{std::chrono::year(y), std::chrono::month(unsigned(m)),
                                       std::chrono::day(unsigned(d))}
               .ok();
}

bool isIsoTime(std::string_view text) {
    int h = 0, m = 0, s = 0;
    return text.size() == 8 && text[2] == ':' && text[5] == ':' && digitsAt(text, 0, 2, h) &&
           digitsAt(text, 3, 2, m) && digitsAt(text, 6, 2, s) && h <= 23 && m <= 59 && s <= 59;
}

// "2026-12-31T16:58:07" with an optional fraction of one to three digits.
bool isIsoDateTime(std::string_view text) {
    if (text.size() < 19 || text[10] != 'T') return false;
    if (!isIsoDate(text.substr(0, 10)) || !isIsoTime(text.substr(11, 8))) return false;
    if (text.size() == 19) return true;
    int ignored = 0;
    // Sizes 21 to 23 with a '.' at position 19 allow one to three fraction digits; a bare trailing
    // point (size 20) fails.
    return text.size() <= 23 && text.size() >= 21 && text[19] == '.' &&
           digitsAt(text, 20, text.size() - 20, ignored);
}

// "2026-12-31" or "31/12/2026" -> "2026-12-31".
std::optional<std::string> parseDate(std::string_view text) {
    std::string iso(text);
    // Only the form with a two-digit day and month is rebuilt, so "31/12/2026" becomes
    // "2026-12-31". Anything else must already be ISO, and both go through the same date check.
    if (text.size() == 10 && text[2] == '/' && text[5] == '/') {
        iso = std::string(text.substr(6, 4)) + "-" + std::string(text.substr(3, 2)) + "-" +
              std::string(text.substr(0, 2));
    }
    if (!isIsoDate(iso)) return {};
    return iso;
}

// "16:58" or "16:58:07" -> "16:58:07".
std::optional<std::string> parseTime(std::string_view text) {
    std::string iso(text);
    // "16:58" gains ":00"; other lengths are checked as given, so "6:58" fails.
    if (iso.size() == 5) iso += ":00";
    if (!isIsoTime(iso)) return {};
    return iso;
}

// A date, then optionally 'T' or ' ' and a time with an optional fraction of one to three
// digits -> "2026-12-31T16:58:07" (fraction kept).
std::optional<std::string> parseDateTime(std::string_view text) {
    auto date = parseDate(text.substr(0, 10));
    if (!date) return {};
    // A bare date means midnight: "31/12/2026" gives "2026-12-31T00:00:00".
    if (text.size() == 10) return *date + "T00:00:00";
    if (text[10] != 'T' && text[10] != ' ') return {};
    std::string_view clock = text.substr(11);
    // Whatever follows the first eight characters of the clock is taken as the fraction and is
    // checked only by isIsoDateTime below. Example: "31/12/2026 16:58:07.5" gives
    // "2026-12-31T16:58:07.5". A five-character clock has no fraction and gets ":00" from
    // parseTime.
    std::string_view fraction = clock.size() > 8 ? clock.substr(8) : std::string_view();
    auto time = parseTime(clock.substr(0, clock.size() - fraction.size()));
    if (!time) return {};
    std::string iso = *date + "T" + *time + std::string(fraction);
    if (!isIsoDateTime(iso)) return {};
    return iso;
}

Value fromText(const FieldDef& field, const std::string& text) {
    switch (field.type) {
        case FieldType::String:
        case FieldType::Memo:
            // Text fields are neither trimmed nor made null: spaces are kept and "" stays an empty
            // string. The limit counts characters, not bytes, and over-long text is refused rather
            // than cut.
            if (field.type == FieldType::String && field.size > 0 &&
                characterCount(text) > std::size_t(field.size)) {
                throw RecordSetError("O campo " + field.name + " aceita no máximo " +
                                     std::to_string(field.size) +
                                     " caracteres; o valor informado tem " +
                                     std::to_string(characterCount(text)) + ".");
            }
            return text;
        default:
            break;
    }
    // For every other type, blank text means null.
    if (trimmed(text).empty()) return {};
    switch (field.type) {
        case FieldType::Integer:
            if (auto n = parseInteger(text)) return *n;
            refuse(field, text, "um número inteiro válido");
        case FieldType::Float:
            if (auto d = parseFloat(text)) return *d;
            refuse(field, text, "um número válido");
        case FieldType::Date:
            if (auto d = parseDate(trimmed(text))) return *d;
            refuse(field, text, "uma data válida");
        case FieldType::DateTime:
            if (auto d = parseDateTime(trimmed(text))) return *d;
            refuse(field, text, "uma data e hora válida");
        case FieldType::Time:
            if (auto t = parseTime(trimmed(text))) return *t;
            refuse(field, text, "uma hora válida");
        default:
            return text;
    }
}

}  // namespace

// Counts each byte that is not a UTF-8 continuation byte (10xxxxxx), so "ação" has six bytes and
// four characters.
std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

// to_chars gives the shortest digits that read back as the same double, and 32 bytes hold any
// int64 or double in that form. Null gives empty text.
std::string canonicalText(const Value& value) {
    char buffer[32];
    if (auto* n = std::get_if<std::int64_t>(&value)) {
        auto end = std::to_chars(buffer, buffer + sizeof buffer, *n).ptr;
        return std::string(buffer, end);
    }
    if (auto* d = std::get_if<double>(&value)) {
        auto end = std::to_chars(buffer, buffer + sizeof buffer, *d).ptr;
        return std::string(buffer, end);
    }
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    return {};
}

Value toFieldValue(const FieldDef& field, const Value& value) {
    if (isNull(value)) return {};
    // Text goes through the same parsing as typed text, so a date may arrive as "31/12/2026" and
    // is stored as ISO.
    if (auto* s = std::get_if<std::string>(&value)) return fromText(field, *s);
    switch (field.type) {
        case FieldType::Integer:
            if (auto* d = std::get_if<double>(&value)) {
                // 9.0e18 is below the int64 limit (about 9.22e18), so the cast cannot overflow.
                // 3.0 becomes 3, while 3.5 and NaN are refused.
                if (!std::isfinite(*d) || std::trunc(*d) != *d || std::fabs(*d) > 9.0e18) {
                    refuse(field, canonicalText(value), "um número inteiro válido");
                }
                return std::int64_t(*d);
            }
            return value;
        case FieldType::Float:
            if (auto* n = std::get_if<std::int64_t>(&value)) return double(*n);
            // Null, text and int64 were handled above, so only a double remains here.
            if (!std::isfinite(std::get<double>(value))) {
                refuse(field, canonicalText(value), "um número válido");
            }
            return value;
        case FieldType::Date:
        case FieldType::DateTime:
        case FieldType::Time:
            refuse(field, canonicalText(value),
                   field.type == FieldType::Date       ? "uma data válida"
                   : field.type == FieldType::DateTime ? "uma data e hora válida"
                                                       : "uma hora válida");
        default:
            // String and Memo fields take numbers as their canonical text, so 12.5 becomes "12.5"
            // and is still held to the size limit.
            return fromText(field, canonicalText(value));
    }
}

std::string displayText(const FieldDef& field, const Value& stored) {
    std::string text = canonicalText(stored);
    switch (field.type) {
        case FieldType::Float:
            // Only the decimal point changes: 1234.5 shows as "1234,5", with no thousand
            // separators.
            for (char& c : text) {
                if (c == '.') c = ',';
            }
            return text;
        case FieldType::Date:
            // Stored "2026-12-31" shows as "31/12/2026". Text of any other length, such as the
            // empty text of null, is returned as is.
            if (text.size() == 10)
                return text.substr(8, 2) + "/" + text.substr(5, 2) + "/" + text.substr(0, 4);
            return text;
        case FieldType::DateTime:
            // Only the characters up to the seconds are used, so a fraction is dropped from the
            // display.
            if (text.size() >= 19)
                return text.substr(8, 2) + "/" + text.substr(5, 2) + "/" + text.substr(0, 4) + " " +
                       text.substr(11, 8);
            return text;
        default:
            return text;
    }
}

bool isStoredForm(const FieldDef& field, const Value& value) {
    if (isNull(value)) return true;
    switch (field.type) {
        case FieldType::Integer:
            return std::holds_alternative<std::int64_t>(value);
        case FieldType::Float: {
            auto* d = std::get_if<double>(&value);
            return d && std::isfinite(*d);
        }
        case FieldType::Memo:
            return std::holds_alternative<std::string>(value);
        case FieldType::String: {
            auto* s = std::get_if<std::string>(&value);
            // A character takes at least one byte: short texts need no counting.
            return s && (field.size <= 0 || s->size() <= std::size_t(field.size) ||
                         characterCount(*s) <= std::size_t(field.size));
        }
        case FieldType::Date: {
            auto* s = std::get_if<std::string>(&value);
            return s && isIsoDate(*s);
        }
        case FieldType::DateTime: {
            auto* s = std::get_if<std::string>(&value);
            return s && isIsoDateTime(*s);
        }
        case FieldType::Time: {
            auto* s = std::get_if<std::string>(&value);
            return s && isIsoTime(*s);
        }
    }
    return false;
}

Value valueFromText(const FieldDef& field, std::string_view text) {
    // Unlike toFieldValue, this gives null for blank text in every type, String included.
    // Non-blank text is passed untrimmed, so a String keeps its spaces.
    if (trimmed(text).empty()) return {};
    return fromText(field, std::string(text));
}

}  // namespace vnd
