// libvnd08600.so shows the host its entry points and nothing else.

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

// Names of the symbols that the library exports: defined in its dynamic symbol table with global,
// weak or unique binding. Local entries there (a sanitizer build keeps some for its own
// references) cannot be found by the host.
std::set<std::string> exportedSymbols(const std::string& library) {
    const std::string command = "nm -D --defined-only --format=posix '" + library + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) throw std::runtime_error("nm não pôde ser executado");
    std::string output;
    std::array<char, 4096> buffer;
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) {
        output.append(buffer.data(), read);
    }
    std::set<std::string> names;
    std::istringstream lines(output);
    for (std::string name, type, rest; lines >> name >> type && std::getline(lines, rest);) {
        const char binding = type.front();
        const bool local = std::islower(static_cast<unsigned char>(binding)) &&
                           binding != 'u' && binding != 'v' && binding != 'w';
        if (!local) names.insert(name);
    }
    return names;
}

TEST(ModuleExports, TheLibraryExportsExactlyTheEntryPoints) {
    const std::set<std::string> expected = {
        "IniProc",       "CriaAutoProd",     "CriaCadAutoCons", "CriaCadAutImp", "CriaExportImp",
        "criaAtuaCaixa", "CriaRelParametro", "CriaImpAliqIBPT", "VndUltimoErro",
    };
    EXPECT_EQ(exportedSymbols(VND_MODULE_LIBRARY), expected);
}

}  // namespace
