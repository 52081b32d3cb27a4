/*
 * Reads the table under an "Include layers" heading of a Markdown text into rows of folder
 * patterns, then checks every quoted include of the source files below given folders against those
 * rows. fromMarkdown walks the lines to the heading, skips the table's header and rule, and turns
 * each row's backquoted folder and comma-separated list into paths split on '/'. check gathers and
 * sorts the source files and passes each to checkFile, which picks the file folder's row through
 * rowOf and records an IncludeViolation for each include that row refuses. Paths are kept as lists
 * of names so that startsWith can let `*` match one name at a time.
 */
#include "include_layers_support.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace vnd::testing {
namespace {

namespace fs = std::filesystem;
using Path = std::vector<std::string>;

// Splits at every '/', keeping empty parts: "a/b" gives {"a", "b"}, "a/" gives {"a", ""}, and an
// empty text gives one empty part, because the loop also runs when start equals the size.
Path split(std::string_view text) {
    Path parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        // std::min turns a missing '/' (npos) into the end, so the last part runs to the end of
        // the text.
        const std::size_t end = std::min(text.find('/', start), text.size());
        parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Rebuilds a slash path for messages, e.g. {"screens", "pargeral"} gives "screens/pargeral"; while
// the text is still empty no '/' is put before a part.
std::string joined(const Path& path) {
    std::string text;
    for (const std::string& part : path) text += (text.empty() ? "" : "/") + part;
    return text;
}

// True when `pattern` is the path's first folders (`*` matching any one name).
bool startsWith(const Path& path, const Path& pattern) {
    // A pattern with more names than the path cannot be its first folders.
    if (pattern.size() > path.size()) return false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != "*" && pattern[i] != path[i]) return false;
    }
    return true;
}

// True when the included file lies in the folder, or below it.
bool liesIn(const Path& included, const Path& folder) {
    // The strict size test keeps a path from lying in itself: screens/pargeral/frame/par_tab.h (4
    // names) lies in screens/pargeral/frame (3 names).
    return included.size() > folder.size() && startsWith(included, folder);
}

// True when the included file is the listed file, or lies in the listed folder.
bool isListed(const Path& included, const Path& listed) {
    // The second test covers a listed file: same number of names, all matching, as included
    // a/b/c.h against listed `a/b/c.h`.
    return liesIn(included, listed) ||
           (included.size() == listed.size() && startsWith(included, listed));
}

// Drops spaces and tabs in front, and spaces, tabs and a '\r' of a CRLF line at the end; a blank
// text gives an empty string.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// A folder written as `a/b/*` (or a file, `a/b/c.h`).
Path folderIn(const std::string& cell, const std::string& row) {
    // The whole cell must be backquoted names of lowercase letters, digits, '_' and '.', or `*`,
    // joined by '/'; an unquoted a or a list joined by ';' fails here.
    static const std::regex folder("`([a-z0-9_.]+|\\*)(/([a-z0-9_.]+|\\*))*`");
    if (!std::regex_match(cell, folder)) {
        throw std::runtime_error("include layers: \"" + cell + "\" is no `folder` in the row " +
                                 row);
    }
    // Strips the two backquotes before splitting.
    return split(std::string_view(cell).substr(1, cell.size() - 2));
}

// Starts after the leading '|' and closes a cell at each further '|': "| `a` | — |" gives {"`a`",
// "—"}; text after the last '|' is dropped.
std::vector<std::string> cellsOf(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (line[i] == '|') {
            cells.push_back(trimmed(cell));
            cell.clear();
        } else {
            cell += line[i];
        }
    }
    return cells;
}

bool isSource(const fs::path& file) {
    // Matched exactly and case-sensitively against the file's last extension; every other file is
    // skipped.
    static const std::vector<std::string> extensions{".h", ".hpp", ".cpp", ".cc", ".cxx", ".inl"};
    return std::find(extensions.begin(), extensions.end(), file.extension().string()) !=
           extensions.end();
}

// True when an include without a folder names a file of the including file's folder, or the
// header that uic makes from one of its forms.
bool isOwnFolderFile(const fs::path& folder, const std::string& name) {
    // Looks on disk beside the including file, not in the table.
    if (fs::exists(folder / name)) return true;
    // ui_loja_tab.h is accepted when loja_tab.ui lies in the folder; the header itself need not
    // exist there.
    static const std::regex generatedForm("ui_(.+)\\.h");
    std::smatch form;
    return std::regex_match(name, form, generatedForm) &&
           fs::exists(folder / (form[1].str() + ".ui"));
}

}  // namespace

std::string describe(const IncludeViolation& violation) {
    return violation.file + ":" + std::to_string(violation.line) + ": #include \"" +
           violation.included + "\": " + violation.reason;
}

// A small state machine: before the heading every line is skipped; after it, lines not starting
// with '|' are skipped until the table starts, and the first such line after a table row ends the
// reading.
IncludeLayers IncludeLayers::fromMarkdown(std::string_view markdown) {
    std::istringstream lines{std::string(markdown)};
    std::string line;
    bool inSection = false;
    bool inTable = false;
    int tableLine = 0;
    IncludeLayers layers;
    while (std::getline(lines, line)) {
        if (!inSection) {
            // Any heading level counts; the heading line itself is consumed by the continue.
            inSection = line.starts_with("#") && line.find("Include layers") != std::string::npos;
            continue;
        }
        if (!line.starts_with("|")) {
            if (inTable) break;
            // A heading reached before any table row ends the search with no rows, so the check
            // below throws.
            if (line.starts_with("#")) break;  // the next section: the table is missing
            continue;
        }
        inTable = true;
        if (++tableLine <= 2) continue;  // the header and its rule
        const std::vector<std::string> cells = cellsOf(line);
        // "| `a` |" gives a single cell and is refused.
        if (cells.size() < 2) {
            throw std::runtime_error("include layers: a row of one cell: " + line);
        }
        Row row{folderIn(cells[0], line), {}};
        // The em dash marks an empty list.
        if (cells[1] != "—") {
            std::size_t start = 0;
            while (start < cells[1].size()) {
                const std::size_t end = std::min(cells[1].find(',', start), cells[1].size());
                row.mayInclude.push_back(
                    folderIn(trimmed(cells[1].substr(start, end - start)), line));
                start = end + 1;
            }
        }
        // Compared after splitting, so the same folder written twice is refused whatever the list.
        for (const Row& earlier : layers.rows_) {
            if (earlier.folder == row.folder) {
                throw std::runtime_error("include layers: two rows for " + cells[0]);
            }
        }
        layers.rows_.push_back(std::move(row));
    }
    // Also thrown when the table holds only its header and rule.
    if (layers.rows_.empty()) {
        throw std::runtime_error("include layers: no table under a heading \"Include layers\"");
    }
    return layers;
}

const IncludeLayers::Row* IncludeLayers::rowOf(const Path& folder) const {
    const Row* chosen = nullptr;
    auto specificity = [](const Row& row) {
        return std::pair(row.folder.size(),
                         -std::count(row.folder.begin(), row.folder.end(), std::string("*")));
    };
    for (const Row& row : rows_) {
        if (!startsWith(folder, row.folder)) continue;
        if (!chosen || specificity(row) > specificity(*chosen)) chosen = &row;
    }
    return chosen;
}

std::vector<IncludeViolation> IncludeLayers::check(const fs::path& root,
                                                   const std::vector<std::string>& folders) const {
    std::vector<fs::path> files;
    for (const std::string& folder : folders) {
        // Every given folder must exist; a missing one throws before any file is read.
        if (!fs::is_directory(root / folder)) {
            throw std::runtime_error("include layers: no folder " + (root / folder).string());
        }
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.is_regular_file() && isSource(entry.path())) files.push_back(entry.path());
        }
    }
    // Sorting the paths, with lines read in order inside each file, gives the promised file and
    // line order.
    std::sort(files.begin(), files.end());
    std::vector<IncludeViolation> violations;
    for (const fs::path& file : files) checkFile(root, file, violations);
    return violations;
}

void IncludeLayers::checkFile(const fs::path& root, const fs::path& file,
                              std::vector<IncludeViolation>& out) const {
    // The file's name relative to root with '/', e.g. "screens/pargeral/store/c.cpp", which also
    // goes into each violation.
    const std::string name = file.lexically_relative(root).generic_string();
    // The file's folder: its name with the last part dropped, e.g. {"screens", "pargeral",
    // "store"}.
    const Path folder = [&] {
        Path path = split(name);
        path.pop_back();
        return path;
    }();
    const Row* row = rowOf(folder);
    std::ifstream in(file);
    // Only quoted includes, with blanks allowed before and after '#' and trailing text such as a
    // comment; angle-bracket includes never match.
    static const std::regex include("^\\s*#\\s*include\\s*\"([^\"]+)\".*");
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::smatch match;
        if (!std::regex_match(line, match, include)) continue;
        const std::string included = match[1].str();
        // Records the file name, the current 1-based line and the included text.
        auto refuse = [&](std::string reason) {
            out.push_back({name, number, included, std::move(reason)});
        };
        // Without a row, each quoted include of the file is refused; a file with none yields
        // nothing.
        if (!row) {
            refuse("no row of the include layers covers " + joined(folder));
            continue;
        }
        const Path target = split(included);
        // A one-name include is judged by the disk, whatever the row says.
        if (target.size() == 1) {
            if (!isOwnFolderFile(file.parent_path(), included)) {
                refuse("an include without a folder must name a file of " + joined(folder));
            }
            continue;
        }
        const Path own(folder.begin(), folder.begin() + std::ptrdiff_t(row->folder.size()));
        if (liesIn(target, own)) continue;
        const bool allowed =
            std::any_of(row->mayInclude.begin(), row->mayInclude.end(),
                        [&](const Path& listed) { return isListed(target, listed); });
        if (!allowed) refuse(joined(row->folder) + " may not include it");
    }
}

}  // namespace vnd::testing
