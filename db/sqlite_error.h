#pragma once
// SQLite failures as DbError.

#include <string>

namespace vnd::db {

// Throws the error of a failed call with its extended result code: a ConstraintViolation when a
// schema rule was broken, a DbError otherwise.
[[noreturn]] void throwSqliteError(int extendedCode, const std::string& message);

}  // namespace vnd::db
