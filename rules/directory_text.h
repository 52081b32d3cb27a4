#pragma once
// Directory texts of directories on the application server, typed as "C:\Pasta\".

#include <string>
#include <string_view>

namespace vnd::rules {

// True when the text starts with a drive: a letter A to Z (either case), a colon and a
// backslash.
bool startsWithDrive(std::string_view directory);

// The directory ending in a separator: a backslash is appended unless it ends in one already;
// a directory written with slashes only (as a chooser on this machine gives it) gets a slash.
std::string withTrailingSeparator(std::string_view directory);

}  // namespace vnd::rules
