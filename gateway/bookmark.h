#pragma once
// A bookmark: the values that identify a row. With key fields set on the record set these are
// the key values, so a bookmark still finds its row after the record set was reloaded; without
// key fields they are all values of the row.

#include <string>
#include <vector>

#include "gateway/value.h"

namespace vnd {

struct Bookmark {
    std::vector<std::string> fields;
    std::vector<Value> values;

    bool empty() const { return fields.empty(); }
    bool operator==(const Bookmark&) const = default;
};

}  // namespace vnd
