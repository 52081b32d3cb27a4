// The include layers of docs/architecture.md hold for the whole tree, and the check finds a
// forbidden include, naming its file and line, in a small tree planted for it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "include_layers_support.h"
#include "tests/support/temp_directory.h"

namespace vnd::testing {
namespace {

namespace fs = std::filesystem;

// The tree under test, named by CTest when the test runs.
fs::path sourceDir() {
    // The tree's root comes from the environment; without it the test fails with this message
    // instead of checking some other folder.
    const char* root = std::getenv("VND_SOURCE_DIR");
    if (root == nullptr) throw std::runtime_error("VND_SOURCE_DIR não definido");
    return root;
}

// A file that cannot be opened gives an empty text, which fromMarkdown refuses for having no
// table.
std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Read anew by each test from the tree's docs/architecture.md.
IncludeLayers documentedLayers() {
    return IncludeLayers::fromMarkdown(readFile(sourceDir() / "docs" / "architecture.md"));
}

// Compared as strings so that a failing EXPECT_EQ prints each violation in describe's form.
std::vector<std::string> described(const std::vector<IncludeViolation>& violations) {
    std::vector<std::string> lines;
    for (const IncludeViolation& violation : violations) lines.push_back(describe(violation));
    return lines;
}

// The temporary ofstream writes the text and closes the file at the end of the statement.
void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(IncludeLayers, EveryIncludeOfTheTreeKeepsTheDocumentedLayers) {
    // Each listed folder must exist under the source tree, or check throws.
    const std::vector<std::string> folders{"gateway",   "db",     "rules",   "server",
                                           "framework", "module", "screens", "host",
                                           "version",   "tests",  "bench"};
    // Comparing with an empty list makes a failure print every violation found.
    EXPECT_EQ(described(documentedLayers().check(sourceDir(), folders)), std::vector<std::string>{});
}

// Each case is one file of a small tree, checked against the documented table; the include is
// on its third line.
TEST(IncludeLayers, APlantedIncludeIsNamedWithItsFileAndLineWhenTheLayersForbidIt) {
    // A reason of "" adds no expected line, so the include must pass.
    struct Case {
        const char* file;
        const char* included;
        const char* reason;  // empty: allowed
    };
    const Case cases[] = {
        {"gateway/value.h", "framework/core/messages.h", "gateway may not include it"},
        {"server/methods/m.cpp", "screens/pargeral/frame/par_tab.h", "server may not include it"},
        {"server/methods/n.cpp", "rules/branch/paravend_rules.h", ""},
        {"screens/pargeral/frame/a.cpp", "module/screen_window.h",
         "screens/pargeral/frame may not include it"},
        {"screens/pargeral/frame/b.cpp", "screens/pargeral/store/loja_tab.h", ""},
        {"screens/pargeral/store/c.cpp", "screens/pargeral/branch/filial_tab.h",
         "screens/pargeral/* may not include it"},
        {"screens/pargeral/store/d.cpp", "screens/pargeral/frame/par_tab.h", ""},
        {"screens/pargeral/store/e.cpp", "screens/pargeral/shared/loader.h", ""},
        {"screens/pargeral/shared/f.cpp", "screens/pargeral/frame/par_tab.h",
         "screens/pargeral/shared may not include it"},
        {"screens/auxiliary/autoprod/g.cpp", "screens/auxiliary/relparam/frm_rel_param.h",
         "screens/auxiliary/* may not include it"},
        {"module/h.cpp", "screens/pargeral/frame/frm_par_geral.h", ""},
        {"module/i.cpp", "host/host_login.h", "module may not include it"},
        {"tests/server/j.cpp", "framework/core/dialogs.h", "tests/server may not include it"},
        {"tests/screens/k.cpp", "server/http/server_app.h", ""},
        {"db/l.cpp", "missing_here.h", "an include without a folder must name a file of db"},
        {"packaging/m.cpp", "gateway/value.h", "no row of the include layers covers packaging"},
    };
    // The planted tree lives only for this test.
    TempDirectory tree;
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        // Two lines come before the include, so every expected line is 3; the blanks after '#' and
        // the trailing comment test the include pattern.
        write(tree.path() / c.file,
              std::string("// planted\n\n#  include \"") + c.included + "\"  // third line\n");
        // *c.reason is false for the empty, allowed cases.
        if (*c.reason) {
            expected.push_back(std::string(c.file) + ":3: #include \"" + c.included +
                               "\": " + c.reason);
        }
    }
    // Files of the own folder, and the header made from a form of it, need no folder.
    write(tree.path() / "screens/pargeral/store/loja_tab.ui", "<ui/>\n");
    // Neither include needs a folder: loja_tab.h is written beside it, and ui_loja_tab.h is taken
    // from loja_tab.ui though no such header exists.
    write(tree.path() / "screens/pargeral/store/loja_tab.cpp",
          "#include \"loja_tab.h\"\n#include \"ui_loja_tab.h\"\n");
    write(tree.path() / "screens/pargeral/store/loja_tab.h", "#pragma once\n");
    // check reports in file path order, while expected was built in the order of the cases.
    std::sort(expected.begin(), expected.end());

    // Only folders that the planted tree holds, since check throws for a missing one; packaging
    // gives the file that no row covers.
    const std::vector<std::string> folders{"gateway", "db",    "server",   "screens",
                                           "module",  "tests", "packaging"};
    EXPECT_EQ(described(documentedLayers().check(tree.path(), folders)), expected);
}

TEST(IncludeLayers, ATableThatIsMissingOrMalformedIsRefused) {
    // In order: no heading; a heading reached before the table; a folder without backquotes; a
    // list joined by ';'; the same folder in two rows.
    const char* const texts[] = {
        "# Architecture\n\nNo table here.\n",
        "## Include layers\n\n## Next\n\n| Folder | May include |\n|---|---|\n| `a` | — |\n",
        "## Include layers\n\n| Folder | May include |\n|---|---|\n| a | — |\n",
        "## Include layers\n\n| Folder | May include |\n|---|---|\n| `a` | `b`; `c` |\n",
        "## Include layers\n\n| Folder | May include |\n|---|---|\n| `a` | — |\n| `a` | `b` |\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_THROW(IncludeLayers::fromMarkdown(text), std::runtime_error);
    }
    // Commas and a trailing `*` are the accepted form.
    EXPECT_NO_THROW(IncludeLayers::fromMarkdown(
        "## Include layers\n\n| Folder | May include |\n|---|---|\n| `a` | `b`, `c/*` |\n"));
}

}  // namespace
}  // namespace vnd::testing
