#pragma once
// A directory of its own under the system's temporary directory, removed with its content when
// the object goes.

#include <filesystem>

namespace vnd::testing {

class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace vnd::testing
