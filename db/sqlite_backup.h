#pragma once
// A consistent copy of a SQLite database while servers keep writing to it, through SQLite's
// online backup API.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace vnd::db {

// A backup that could not be made; the text is for the operator (Brazilian Portuguese).
class BackupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Copies the database of `databaseUrl` ("sqlite:PATH") into `target` as it stands at one
// moment: saves committed before it are in the copy, saves after it are not, and writers are
// not stopped. The copy is written to a temporary file beside `target` and renamed into place,
// so a failed backup leaves `target` as it was and the database is only read. A PostgreSQL
// URL, a missing database, or a target that is the database itself is refused.
void backupSqlite(const std::string& databaseUrl, const std::filesystem::path& target);

}  // namespace vnd::db
