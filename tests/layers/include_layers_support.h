#pragma once
// The include layers of the tree: which folder's files may include which folders, read from
// the table "Include layers" of docs/architecture.md, and a check of every `#include "..."`
// of the source files against it.
//
// A row names a folder (a path; `*` stands for any one folder name) and the folders its files
// may include. A file follows the most specific row whose folder holds it (more names first,
// then fewer `*`). It may include files of the folder that row matched, with what lies below
// it, and files of each folder (or file) the row lists (with what lies below; `*` alone lists every
// folder). An include without a folder names a file of the including file's own folder, or the
// header that uic makes from one of its `.ui` files.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vnd::testing {

struct IncludeViolation {
    std::string file;  // relative to the checked root, with "/"
    int line = 0;      // 1-based
    std::string included;
    std::string reason;
};

// "screens/x.cpp:12: #include \"module/y.h\": reason"
std::string describe(const IncludeViolation& violation);

class IncludeLayers {
public:
    // Reads the first table after the heading "Include layers" of a Markdown text. Throws
    // std::runtime_error when there is none or a row is not of the form
    // | `folder` | `folder`, `folder` | (or "—" for none).
    static IncludeLayers fromMarkdown(std::string_view markdown);

    // Every include of every C++ source and header under the given folders of `root` that the
    // table does not allow, in file and line order. A file that no row covers is one too.
    std::vector<IncludeViolation> check(const std::filesystem::path& root,
                                        const std::vector<std::string>& folders) const;

private:
    using Path = std::vector<std::string>;
    struct Row {
        Path folder;
        std::vector<Path> mayInclude;
    };

    const Row* rowOf(const Path& folder) const;
    void checkFile(const std::filesystem::path& root, const std::filesystem::path& file,
                   std::vector<IncludeViolation>& out) const;

    std::vector<Row> rows_;
};

}  // namespace vnd::testing
