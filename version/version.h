#pragma once
// The version of this build: the project version from CMake and, when built from a git
// checkout, the commit it was built from.

#include <string>

namespace vnd {

// "0.1" or "0.1 (commit 5d18e79)"; a checkout with uncommitted changes adds "-modificado".
std::string versionText();

}  // namespace vnd
