/*
 * Parses an operator's options file line by line into key-value entries, stopping at the first
 * problem by throwing OptionsFileError, whose message starts with the file name and line number.
 * Blank and comment lines are skipped. Section headers are checked against the allowed set and
 * otherwise ignored. Each remaining line is split at its first '=' into a trimmed key and a
 * trimmed, unquoted value. An unknown key gets a spelling hint from an edit-distance match against
 * the known keys.
 */
#include "options/options_file.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <string_view>

namespace vnd {
namespace {

// Strips spaces, tabs and carriage returns from both ends. The carriage return covers files with
// CRLF endings, because getline leaves the '\r' on each line. A line of only blanks gives an empty
// view.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Drops one pair of matching outer quotes only: "a b" gives a b, while "a b' is kept as written. A
// quoted empty value becomes empty and is then refused as missing.
std::string_view unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Letters to change, add or remove to turn one key into the other.
std::size_t editDistance(std::string_view a, std::string_view b) {
    // Single-row Levenshtein table: row[j] holds the distance from the first i letters of a to the
    // first j letters of b. diagonal carries the previous row's row[j-1]. Example: tls-cret
    // against tls-cert costs 2, two substitutions.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1,
                               diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// "; quis dizer \"tls-cert\"?" for a key one or two letters away from a known one.
std::string suggestion(const std::string& key, const std::set<std::string>& knownKeys) {
    // The set iterates in sorted order, so when several known keys are within two edits, the
    // alphabetically first one is suggested. The "." returned otherwise closes the error sentence.
    for (const std::string& known : knownKeys) {
        if (editDistance(key, known) <= 2) return "; quis dizer \"" + known + "\"?";
    }
    return ".";
}

}  // namespace

std::vector<OptionsFileEntry> readOptionsFile(const std::filesystem::path& file,
                                              const std::set<std::string>& knownKeys,
                                              const std::set<std::string>& sections) {
    std::ifstream in(file);
    if (!in) {
        throw OptionsFileError("Não foi possível ler o arquivo de opções " + file.string() + ".");
    }
    std::vector<OptionsFileEntry> entries;
    std::map<std::string, int> seenAt;
    std::string text;
    // number counts every physical line, comments included, so the line in a message matches the
    // one an editor shows.
    for (int number = 1; std::getline(in, text); ++number) {
        const std::string where = file.string() + ", linha " + std::to_string(number) + ": ";
        const std::string_view line = trimmed(text);
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        // The name between the brackets is compared as written, without trimming. An accepted
        // header is simply skipped; the entries that follow carry no section.
        if (line.front() == '[' && line.back() == ']') {
            if (sections.count(std::string(line.substr(1, line.size() - 2))) == 0) {
                throw OptionsFileError(where + "seção " + std::string(line) +
                                       " desconhecida; escreva as chaves sem seção.");
            }
            continue;
        }
        // The split is at the first '=', so a value may itself contain '=': url = a=b gives the
        // value a=b. A line starting with '=' yields an empty key, which then goes through the
        // unknown-key check.
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            throw OptionsFileError(where + "\"" + std::string(line) +
                                   "\" não está na forma chave = valor.");
        }
        OptionsFileEntry entry{number, std::string(trimmed(line.substr(0, equals))),
                               std::string(unquoted(trimmed(line.substr(equals + 1))))};
        if (knownKeys.count(entry.key) == 0) {
            throw OptionsFileError(where + "chave desconhecida \"" + entry.key + "\"" +
                                   suggestion(entry.key, knownKeys));
        }
        if (entry.value.empty()) {
            throw OptionsFileError(where + "a chave \"" + entry.key + "\" está sem valor.");
        }
        // emplace keeps the earlier entry and returns it, so previous->second is the line where
        // the key was first given.
        const auto [previous, first] = seenAt.emplace(entry.key, number);
        if (!first) {
            throw OptionsFileError(where + "a chave \"" + entry.key +
                                   "\" já foi dada na linha " +
                                   std::to_string(previous->second) + ".");
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace vnd
