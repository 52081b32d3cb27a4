#pragma once
// The host's database connection shared by all lookup queries: one read-only connection per
// database URL, opened on first use and closed when the last query that uses it is gone.

#include <QString>
#include <memory>

#include "db/database.h"

namespace vnd::fw {

// Throws LookupError when the URL is empty or the database cannot be opened.
std::shared_ptr<db::Connection> lookupConnection(const QString& databaseUrl);

}  // namespace vnd::fw
