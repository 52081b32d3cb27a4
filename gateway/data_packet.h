#pragma once
// The values exchanged with the application server: a data packet (rows with their field
// definitions) and a change log (rows inserted, changed or deleted, with old and new values).

#include <cstddef>
#include <string_view>
#include <vector>

#include "gateway/field.h"
#include "gateway/value.h"

namespace vnd {

using Row = std::vector<Value>;  // one value per field, in field order

// Index of the field with this name (letter case ignored), or -1.
int findField(const std::vector<FieldDef>& fields, std::string_view name);
// The same, looking at the field at `from` first and going on from there round to the start:
// names that come in the fields' own order are each found at the first try.
int findField(const std::vector<FieldDef>& fields, std::string_view name, std::size_t from);

struct DataPacket {
    std::vector<FieldDef> fields;
    std::vector<Row> rows;

    int fieldIndex(std::string_view name) const { return findField(fields, name); }
    bool operator==(const DataPacket&) const = default;
};

enum class ChangeOp { Insert, Update, Delete };

struct Change {
    ChangeOp op = ChangeOp::Update;
    Row oldValues;  // empty for an insert
    Row newValues;  // empty for a delete

    bool operator==(const Change&) const = default;
};

struct ChangeLog {
    std::vector<FieldDef> fields;
    std::vector<Change> changes;

    int fieldIndex(std::string_view name) const { return findField(fields, name); }
    bool empty() const { return changes.empty(); }
    bool operator==(const ChangeLog&) const = default;
};

}  // namespace vnd
