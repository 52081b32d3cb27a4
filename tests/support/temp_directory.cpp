/*
 * Makes a uniquely named directory with mkdtemp, which fills in the XXXXXX, and removes it
 * recursively on destruction.
 */
#include "tests/support/temp_directory.h"

#include <unistd.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace vnd::testing {

TempDirectory::TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vnd-screen-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    }
    path_ = pattern;
}

TempDirectory::~TempDirectory() {
    // Failures are ignored, because a throw from this implicitly noexcept destructor would
    // terminate the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace vnd::testing
