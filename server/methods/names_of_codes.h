#pragma once
// The names the screens show beside the codes of a loaded row, each read by a subquery on the
// primary key of its table. Loads with many such names take this shape rather than outer joins:
// PostgreSQL sets up every node of a plan again at each run, and a join carries the columns of
// the joins below it, so a row with 29 joined names cost it more than twice as much
// (docs/performance.md). Every match must be on a whole primary key: a subquery must not find
// two rows.

#include <span>
#include <string>
#include <string_view>

namespace vnd::server {

struct NameOfCode {
    std::string_view as;      // the result column
    std::string_view table;   // the table that names the code, read as X
    std::string_view column;  // its column with the name
    std::string_view match;   // X's key against the loaded row's aliases ("X.CDSETOR = P.CDSETOR")
};

// ", (SELECT X.column FROM table X WHERE match) AS as" for each name, in order: the end of a
// select list.
std::string nameSubqueries(std::span<const NameOfCode> names);

}  // namespace vnd::server
