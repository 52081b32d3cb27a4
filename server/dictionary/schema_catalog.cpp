#include "server/dictionary/schema_catalog.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

namespace vnd::server {

namespace {

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return text;
}

bool isPostgres(db::Connection& connection) {
    return connection.engine() == db::Engine::PostgreSQL;
}

}  // namespace

bool tableExists(db::Connection& connection, std::string_view table) {
    auto query = connection.prepare(
        isPostgres(connection)
            ? "SELECT 1 FROM information_schema.tables WHERE table_schema = current_schema() "
              "AND upper(table_name) = :NAME"
            : "SELECT 1 FROM sqlite_master WHERE type = 'table' AND upper(name) = :NAME");
    query->bind("NAME", upper(std::string(table)));
    return query->step();
}

std::set<std::string> columnNames(db::Connection& connection, std::string_view table) {
    auto query = connection.prepare(
        isPostgres(connection)
            ? "SELECT column_name FROM information_schema.columns "
              "WHERE table_schema = current_schema() AND upper(table_name) = :NAME"
            : "SELECT name FROM pragma_table_info(:NAME)");
    query->bind("NAME", upper(std::string(table)));
    std::set<std::string> names;
    // A missing table gives no rows on either engine, so the set then comes back empty.
    while (query->step()) {
        names.insert(upper(std::get<std::string>(query->column(0))));
    }
    return names;
}

}  // namespace vnd::server
