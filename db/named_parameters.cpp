/*
 * Rewrites named parameters (:NAME) into a prefix character followed by a number, copying all
 * other SQL text unchanged. One left-to-right scan skips quoted text, line and block comments, and
 * double colons, so a colon inside them stays as written. Each new name is stored in upper case in
 * names. A repeated name, with letter case ignored, reuses its first number.
 */
#include "db/named_parameters.h"

#include <algorithm>
#include <cctype>

namespace vnd::db {

namespace {

bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isNamePart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Index just past the quoted text that starts at `start` (a doubled quote stays inside).
std::size_t skipQuoted(std::string_view sql, std::size_t start) {
    // The opening character picks the closing quote, so a single quote inside double-quoted text
    // stays part of it.
    const char quote = sql[start];
    std::size_t i = start + 1;
    while (i < sql.size()) {
        if (sql[i] == quote) {
            if (i + 1 < sql.size() && sql[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    // An unclosed quote runs to the end of the SQL text.
    return sql.size();
}

std::size_t skipLineComment(std::string_view sql, std::size_t start) {
    const std::size_t end = sql.find('\n', start);
    return end == std::string_view::npos ? sql.size() : end + 1;
}

std::size_t skipBlockComment(std::string_view sql, std::size_t start) {
    const std::size_t end = sql.find("*/", start + 2);
    return end == std::string_view::npos ? sql.size() : end + 2;
}

}  // namespace

int NumberedSql::position(std::string_view name) const {
    const auto sameName = [name](const std::string& known) {
        return known.size() == name.size() &&
               std::equal(known.begin(), known.end(), name.begin(), [](char k, char n) {
                   // Stored names are already upper case, so only the looked-up name is folded.
                   return k == std::toupper(static_cast<unsigned char>(n));
               });
    };
    const auto found = std::find_if(names.begin(), names.end(), sameName);
    // Numbers start at 1; 0 means the name is not known yet.
    return found == names.end() ? 0 : int(found - names.begin()) + 1;
}

NumberedSql numberNamedParameters(std::string_view sql, char prefix) {
    NumberedSql out;
    out.text.reserve(sql.size() + 8);
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        std::size_t next = i + 1;
        if (c == '\'' || c == '"') {
            next = skipQuoted(sql, i);
        } else if (c == '-' && sql.substr(i, 2) == "--") {
            next = skipLineComment(sql, i);
        } else if (c == '/' && sql.substr(i, 2) == "/*") {
            next = skipBlockComment(sql, i);
        } else if (c == ':' && i + 1 < sql.size() && sql[i + 1] == ':') {
            // A double colon is copied whole, so in x::int the int is not read as a parameter.
            next = i + 2;
        } else if (c == ':' && i + 1 < sql.size() && isNameStart(sql[i + 1])) {
            std::size_t end = i + 2;
            while (end < sql.size() && isNamePart(sql[end])) ++end;
            const std::string_view name = sql.substr(i + 1, end - i - 1);
            int number = out.position(name);
            if (number == 0) {
                // Example: with prefix '$', ":id OR :Id" gives "$1 OR $1" and names ["ID"].
                out.names.push_back(upper(name));
                number = int(out.names.size());
            }
            out.text += prefix;
            out.text += std::to_string(number);
            i = end;
            continue;
        }
        out.text.append(sql.substr(i, next - i));
        i = next;
    }
    return out;
}

}  // namespace vnd::db
