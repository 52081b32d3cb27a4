#pragma once
// Access to one field of the current row of a record set, by value: cheap to make and to copy,
// valid while the record set keeps the same field list (until the next load or close).
// Getters read the row being edited while the record set is in Edit or Insert state. Setters
// work only in Edit or Insert state; a value the field cannot take (text longer than the size,
// a malformed number or date) is refused with RecordSetError and nothing is stored.
// Null reads as "" / 0 / 0.0 / a default (not ok()) date.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "gateway/field.h"
#include "gateway/field_properties.h"
#include "gateway/value.h"

namespace vnd {

class RecordSet;

class RecordField {
public:
    RecordField(RecordSet& set, int index) : set_(&set), index_(index) {}

    int index() const { return index_; }
    const FieldDef& def() const;
    const std::string& name() const { return def().name; }
    FieldType type() const { return def().type; }
    int size() const { return def().size; }
    FieldProperties& properties() const;

    Value value() const;
    bool isNull() const;
    std::string asString() const;  // canonical text (ISO dates, decimal point)
    std::int64_t asInteger() const;
    double asFloat() const;
    std::chrono::year_month_day asDate() const;
    std::chrono::local_seconds asDateTime() const;
    // Text for the user: the display translation when the field has one, else displayText().
    std::string displayText() const;

    void setValue(const Value& value) const;
    void setString(std::string_view text) const;  // canonical text, stored as given
    void setInteger(std::int64_t number) const;
    void setFloat(double number) const;
    void setDate(std::chrono::year_month_day date) const;
    void setDateTime(std::chrono::local_seconds moment) const;
    void setNull() const;
    // Text typed by the user: through the input translation when the field has one, else read
    // as display or canonical text (empty text stores null).
    void setText(std::string_view typed) const;

private:
    std::string isoDateTime() const;

    RecordSet* set_;
    int index_;
};

}  // namespace vnd
