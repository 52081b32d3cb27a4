/*
 * Appends one scalar subquery per name, in the given order, each led by a comma; an empty span
 * gives an empty string.
 */
#include "server/methods/names_of_codes.h"

namespace vnd::server {

std::string nameSubqueries(std::span<const NameOfCode> names) {
    std::string sql;
    for (const NameOfCode& name : names) {
        sql += ", (SELECT X.";
        sql += name.column;
        sql += " FROM ";
        sql += name.table;
        sql += " X WHERE ";
        sql += name.match;
        sql += ") AS ";
        sql += name.as;
    }
    return sql;
}

}  // namespace vnd::server
