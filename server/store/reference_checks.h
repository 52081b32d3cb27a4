#pragma once
// The references of a table's code columns (dictionary.h, Reference), checked on the rows that
// one save stores, inside its transaction: a code that names no row refuses the call with the
// text of the screen's lookup.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/database.h"
#include "server/dictionary/dictionary.h"

namespace vnd::server {

class ReferenceChecks {
public:
    // The statements are prepared when first needed, through the connection's statement cache.
    ReferenceChecks(db::Connection& connection, const TableDef& table);

    // True when no column of the table is a checked code: a save then pays nothing for them.
    bool empty() const { return checks_.empty(); }

    // Checks the codes of one row. `value` gives the value the row would store in a column (by
    // its position in the table); `changed`, for an updated row, whether the update gives a
    // column a new value: only a code whose lookup reads such a column is checked then. For an
    // inserted row (`changed` null) every code is. An empty code (null or blanks) names no row
    // and passes. Throws SaveRefused with the reference's text.
    void check(const std::function<Value(std::size_t)>& value,
               const std::function<bool(std::size_t)>* changed);

private:
    struct Check {
        std::size_t code = 0;            // the code column
        std::vector<std::size_t> reads;  // the row's columns the lookup reads, bound as :R<i>
        std::string sql;
        std::string message;
        std::unique_ptr<db::Statement> statement;
    };

    bool exists(Check& check, const std::function<Value(std::size_t)>& value);

    db::Connection& connection_;
    std::vector<Check> checks_;
};

}  // namespace vnd::server
