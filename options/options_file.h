#pragma once
// A file of options as an operator writes it: "key = value", one a line, the value possibly in
// quotes; lines starting with '#' or ';' and blank lines are comments. Read strictly, because a
// slip must not pass silently: a misspelt "tls-cert" would otherwise leave a server on plain
// HTTP. An unknown key, a key without a value and a key given twice are refused, naming the
// file, the line and the key.

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace vnd {

struct OptionsFileEntry {
    int line = 0;
    std::string key;
    std::string value;  // without its quotes
};

// The message (Portuguese) names the file, the line and the key.
class OptionsFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the file and returns its entries in order. Section headers ("[General]", as Qt writes
// them) are accepted only when listed in `sections`. Throws OptionsFileError.
std::vector<OptionsFileEntry> readOptionsFile(const std::filesystem::path& file,
                                              const std::set<std::string>& knownKeys,
                                              const std::set<std::string>& sections = {});

}  // namespace vnd
