/*
 * A handle on one field of a record set, held as the set and a column index, that reads and writes
 * that column's value through the set rather than storing a value itself. Getters convert the
 * stored Value to the kind asked for, with null and unconvertible kinds giving 0 or empty results.
 * Dates and times go through ISO text: readers build it with isoDateTime and cut numbers from
 * fixed positions, and writers format it and trim it to the field's type before setValue.
 */
#include "gateway/record_field.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "gateway/field_value.h"
#include "gateway/record_set.h"
#include "gateway/record_set_error.h"

namespace vnd {

namespace {

// Reads `count` decimal digits from `pos`, stopping early at the end of the text; for example,
// digits("2024-03-05", 5, 2) gives 3.
int digits(const std::string& text, std::size_t pos, std::size_t count) {
    int n = 0;
    for (std::size_t i = pos; i < pos + count && i < text.size(); ++i) n = n * 10 + (text[i] - '0');
    return n;
}

}  // namespace

const FieldDef& RecordField::def() const {
    // The index is checked on every call because the set's field list can shrink after this handle
    // was made.
    if (index_ < 0 || index_ >= set_->fieldCount()) {
        throw RecordSetError("O campo de número " + std::to_string(index_ + 1) +
                             " não existe mais no conjunto de dados " + set_->name() + ".");
    }
    return set_->fields()[std::size_t(index_)];
}

FieldProperties& RecordField::properties() const { return set_->fieldProperties(name()); }

Value RecordField::value() const { return set_->value(index_); }

bool RecordField::isNull() const { return vnd::isNull(value()); }

std::string RecordField::asString() const { return canonicalText(value()); }

std::int64_t RecordField::asInteger() const {
    Value v = value();
    if (auto* n = std::get_if<std::int64_t>(&v)) return *n;
    // llround rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
    if (auto* d = std::get_if<double>(&v)) return std::llround(*d);
    if (auto* s = std::get_if<std::string>(&v)) {
        // Text is parsed with the integer rules, using a temporary definition that keeps this
        // field's name; text that parses to null gives 0.
        FieldDef asInteger{name(), FieldType::Integer, 0};
        Value n = valueFromText(asInteger, *s);
        return vnd::isNull(n) ? 0 : std::get<std::int64_t>(n);
    }
    return 0;
}

double RecordField::asFloat() const {
    Value v = value();
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* n = std::get_if<std::int64_t>(&v)) return double(*n);
    if (auto* s = std::get_if<std::string>(&v)) {
        // Text is parsed with the float rules; text that parses to null gives 0.0.
        FieldDef asFloat{name(), FieldType::Float, 0};
        Value d = valueFromText(asFloat, *s);
        return vnd::isNull(d) ? 0.0 : std::get<double>(d);
    }
    return 0.0;
}

// The value as ISO date-time text "YYYY-MM-DDTHH:MM:SS"; empty for null. A time alone is
// placed on the conventional zero date 1899-12-30.
std::string RecordField::isoDateTime() const {
    std::string text = asString();
    if (text.empty()) return text;
    switch (type()) {
        case FieldType::Date:
            return text + "T00:00:00";
        case FieldType::Time:
            return "1899-12-30T" + text;
        case FieldType::DateTime:
            return text;
        default:
            // Any other type has its text turned into a date-time value by the DateTime conversion
            // rules.
            return std::get<std::string>(toFieldValue({name(), FieldType::DateTime, 0}, text));
    }
}

std::chrono::year_month_day RecordField::asDate() const {
    std::string text = isoDateTime();
    if (text.empty()) return {};
    // The fixed positions assume the "YYYY-MM-DD" start that isoDateTime produces; null gives a
    // default-constructed date.
    return {std::chrono::year(digits(text, 0, 4)), std::chrono::month(unsigned(digits(text, 5, 2))),
            std::chrono::day(unsigned(digits(text, 8, 2)))};
}

std::chrono::local_seconds RecordField::asDateTime() const {
    std::string text = isoDateTime();
    if (text.empty()) return {};
    // Hours, minutes and seconds come from positions 11, 14 and 17 of "YYYY-MM-DDTHH:MM:SS" and
    // are added to the midnight of asDate().
    return std::chrono::local_days(asDate()) + std::chrono::hours(digits(text, 11, 2)) +
           std::chrono::minutes(digits(text, 14, 2)) + std::chrono::seconds(digits(text, 17, 2));
}

std::string RecordField::displayText() const {
    return set_->displayTextAt(set_->currentRow(), index_);
}

void RecordField::setValue(const Value& value) const { set_->setValue(index_, value); }

void RecordField::setString(std::string_view text) const { setValue(std::string(text)); }

void RecordField::setInteger(std::int64_t number) const { setValue(number); }

void RecordField::setFloat(double number) const { setValue(number); }

void RecordField::setDate(std::chrono::year_month_day date) const {
    if (!date.ok()) throw RecordSetError("Data inválida para o campo " + name() + ".");
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()));
    setValue(std::string(text));
}

void RecordField::setDateTime(std::chrono::local_seconds moment) const {
    // Rounding down with floor, not truncation, keeps the time of day non-negative for moments
    // before the epoch.
    auto day = std::chrono::floor<std::chrono::days>(moment);
    std::chrono::year_month_day date(day);
    std::chrono::hh_mm_ss time(moment - day);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(time.hours().count()),
                  int(time.minutes().count()), int(time.seconds().count()));
    std::string iso(text);
    // A Date field keeps "YYYY-MM-DD", and a Time field keeps "HH:MM:SS" from position 11.
    if (type() == FieldType::Date) iso.resize(10);
    if (type() == FieldType::Time) iso = iso.substr(11);
    setValue(iso);
}

void RecordField::setNull() const { setValue(Value{}); }

void RecordField::setText(std::string_view typed) const {
    const FieldProperties& props = properties();
    // An input translation set on the field's properties takes the place of the field's own text
    // parsing.
    if (props.inputTranslation) {
        setValue(props.inputTranslation(typed));
    } else {
        setValue(valueFromText(def(), typed));
    }
}

}  // namespace vnd
