// Every method the server offers is documented in docs/protocol.md ("Methods served"), and
// every method documented there is offered: a new area's methods cannot be forgotten in the
// catalogue or in the document.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "server/methods/method_catalogue.h"

namespace vnd::server {
namespace {

std::string lowerCase(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The methods named in the first column of the tables of "## Methods served", in lower case
// and each with its module ("vnd08600.rdmparGEral/getparavend").
std::set<std::string> documentedMethods() {
    const char* root = std::getenv("VND_SOURCE_DIR");
    if (root == nullptr) throw std::runtime_error("VND_SOURCE_DIR não definido");
    std::ifstream file(std::string(root) + "/docs/protocol.md");
    if (!file) throw std::runtime_error("docs/protocol.md não encontrado");
    std::set<std::string> methods;
    std::string line;
    std::string module;
    bool served = false;
    const std::regex moduleLine(R"re(^"([^"]+)":\s*$)re");
    const std::regex name("`([A-Za-z][A-Za-z0-9]*)`");
    while (std::getline(file, line)) {
        if (line.rfind("## ", 0) == 0) served = line == "## Methods served";
        if (!served) continue;
        std::smatch match;
        if (std::regex_match(line, match, moduleLine)) module = lowerCase(match[1]);
        if (line.rfind("| `", 0) != 0) continue;
        const std::string first = line.substr(1, line.find('|', 1) - 1);
        for (auto it = std::sregex_iterator(first.begin(), first.end(), name);
             it != std::sregex_iterator(); ++it) {
            methods.insert(module + "/" + lowerCase((*it)[1]));
        }
    }
    return methods;
}

TEST(MethodsDocumented, EveryMethodServedIsDocumentedAndEveryDocumentedMethodServed) {
    const std::set<std::string> documented = documentedMethods();
    ASSERT_FALSE(documented.empty());
    std::set<std::string> served;
    remoteMethods().forEach([&](std::string_view module, const RemoteMethod& method) {
        served.insert(lowerCase(std::string(module)) + "/" + lowerCase(method.name));
    });
    for (const std::string& method : served) {
        EXPECT_TRUE(documented.contains(method))
            << method << " is served but not in docs/protocol.md, \"Methods served\"";
    }
    for (const std::string& method : documented) {
        EXPECT_TRUE(served.contains(method))
            << method << " is in docs/protocol.md, \"Methods served\", but not served";
    }
}

}  // namespace
}  // namespace vnd::server
