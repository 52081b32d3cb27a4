#pragma once
// The prepared statements of one connection, kept for reuse and keyed by their SQL text, so
// that a statement run at every call is compiled (and on PostgreSQL planned) once per
// connection. A connection and its statements serve one thread at a time.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "db/database.h"

namespace vnd::db {

// Idle statements each connection keeps: more than the distinct texts of a screen area's calls
// (loads, lookups, the update shapes of its saves), few enough that the plans a PostgreSQL
// session holds stay small.
constexpr std::size_t kStatementsPerConnection = 64;

class StatementCache {
public:
    using Prepare = std::function<std::unique_ptr<Statement>(std::string_view sql)>;

    // Keeps up to `capacity` idle statements; the least recently used one goes first.
    explicit StatementCache(std::size_t capacity);
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;
    ~StatementCache();

    // Lends a statement for `sql`: the idle one kept for that text, or a new one from `prepare`.
    // It comes reset with no parameter bound, and goes back to the cache when the caller
    // destroys it. While it is lent, a second request for the same text (a nested use) gets a
    // statement of its own. A statement that outlives the cache is simply destroyed.
    std::unique_ptr<Statement> lend(std::string_view sql, const Prepare& prepare);
    // Drops every idle statement, and every lent one as it comes back: the schema changed
    // under them, so each text is prepared again at its next use.
    void clear();

private:
    class Shelf;
    class LentStatement;
    std::shared_ptr<Shelf> shelf_;
};

}  // namespace vnd::db
