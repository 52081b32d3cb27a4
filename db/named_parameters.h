#pragma once
// Named parameters (:NAME) in SQL texts, rewritten to the numbered placeholders of an engine.

#include <string>
#include <string_view>
#include <vector>

namespace vnd::db {

struct NumberedSql {
    std::string text;                // the SQL with every :NAME replaced by a numbered placeholder
    std::vector<std::string> names;  // distinct names in upper case; names[0] is placeholder 1

    // Placeholder number of a name (letter case ignored), or 0 when the text has no such name.
    int position(std::string_view name) const;
};

// Replaces each :NAME by `prefix` followed by its number ("?1" for SQLite, "$1" for PostgreSQL);
// a name used several times keeps one number. Quoted strings, quoted identifiers, comments and
// "::" casts are left as they are.
NumberedSql numberNamedParameters(std::string_view sql, char prefix);

}  // namespace vnd::db
