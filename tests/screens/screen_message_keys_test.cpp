// Every message key that a screen's code names in a call (Msg, ShowMsg, requireKey) is in a
// message table of its own folder or of the framework. Keys chosen at run time (a lookup's
// "not found" key) are checked when the screen is built (TMessages::requireKey); this catches
// the literal ones, which would otherwise fail only when their handler first runs.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace vnd::testing {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool isSource(const fs::path& file) {
    const std::string extension = file.extension().string();
    return extension == ".cpp" || extension == ".h";
}

// The keys of the message tables ("KEY|texto" lines in string literals) in the sources of one
// folder, in upper case: keys match without regard to letter case.
std::set<std::string> definedKeys(const fs::path& folder) {
    static const std::regex line(R"re("([A-Za-z_][A-Za-z0-9_]*)\|)re");
    std::set<std::string> keys;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file() || !isSource(entry.path())) continue;
        const std::string text = read(entry.path());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), line);
             it != std::sregex_iterator(); ++it) {
            std::string key = (*it)[1];
            for (char& c : key) c = char(std::toupper(static_cast<unsigned char>(c)));
            keys.insert(key);
        }
    }
    return keys;
}

struct Use {
    std::string key;
    std::string where;  // file:line
};

std::vector<Use> usedKeys(const fs::path& file, const fs::path& root) {
    static const std::regex call(
        R"re(\b(Msg|ShowMsg|requireKey)\(\s*(?:QStringLiteral|QLatin1String|QString::fromLatin1)?\(?\s*"([A-Za-z_][A-Za-z0-9_]*)")re");
    std::vector<Use> uses;
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        for (auto it = std::sregex_iterator(line.begin(), line.end(), call);
             it != std::sregex_iterator(); ++it) {
            uses.push_back({(*it)[2], fs::relative(file, root).string() + ":" +
                                          std::to_string(number)});
        }
    }
    return uses;
}

TEST(ScreenMessageKeys, EveryKeyNamedInACallIsInATableOfItsFolderOrOfTheFramework) {
    const char* source = std::getenv("VND_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const fs::path root(source);
    std::set<std::string> shared;
    for (const fs::directory_entry& entry :
         fs::recursive_directory_iterator(root / "framework")) {
        if (entry.is_directory()) shared.merge(definedKeys(entry.path()));
    }
    shared.merge(definedKeys(root / "framework"));
    std::size_t checked = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / "screens")) {
        if (!entry.is_directory()) continue;
        const std::set<std::string> own = definedKeys(entry.path());
        for (const fs::directory_entry& file : fs::directory_iterator(entry.path())) {
            if (!file.is_regular_file() || !isSource(file.path())) continue;
            for (Use& use : usedKeys(file.path(), root)) {
                ++checked;
                std::string key = use.key;
                for (char& c : key) c = char(std::toupper(static_cast<unsigned char>(c)));
                EXPECT_TRUE(own.contains(key) || shared.contains(key))
                    << use.where << ": the key " << use.key
                    << " is in no message table of its folder or of the framework";
            }
        }
    }
    EXPECT_GT(checked, 5u) << "the calls were not found: has their form changed?";
}

}  // namespace
}  // namespace vnd::testing
