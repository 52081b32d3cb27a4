/*
 * Finds a table's column by name ignoring letter case, returning the first match or null. It also
 * projects the columns into field definitions that keep a size only for text columns.
 */
#include <strings.h>

#include "server/dictionary/dictionary.h"

namespace vnd::server {

const ColumnDef* TableDef::column(std::string_view wanted) const {
    for (const ColumnDef& c : columns) {
        if (c.name.size() == wanted.size() &&
            strncasecmp(c.name.data(), wanted.data(), wanted.size()) == 0) {
            return &c;
        }
    }
    return nullptr;
}

std::vector<FieldDef> TableDef::fields() const {
    std::vector<FieldDef> out;
    out.reserve(columns.size());
    for (const ColumnDef& c : columns) {
        out.push_back({c.name, c.type, c.type == FieldType::String ? c.size : 0});
    }
    return out;
}

}  // namespace vnd::server
