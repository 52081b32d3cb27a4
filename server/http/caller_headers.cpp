/*
 * Turns the declared operator, workstation and branch headers into a CallContext, making each
 * value printable and no longer than its database column. Column widths are read from the table
 * dictionary once, on the first call. Each header then goes through the same clean-and-cut step.
 */
#include "server/http/caller_headers.h"

#include <simdjson.h>

#include <string>

#include "server/dictionary/dictionary.h"
#include "server/http/call_log.h"

namespace vnd::server {

namespace {

std::size_t columnWidth(std::string_view table, std::string_view column) {
    return std::size_t(tableDef(table).column(column)->size);
}

// The header's text, readable and at most `width` characters long.
std::string declared(std::string_view module, std::string_view method, const char* header,
                     std::string_view value, std::size_t width) {
    std::string text(value);
    // Validity is judged on the whole value: if any byte breaks UTF-8, every byte from 0x80 up
    // becomes '?', not only the bad one.
    const bool utf8 = simdjson::validate_utf8(text.data(), text.size());
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || (!utf8 && byte >= 0x80)) c = '?';
    }
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A byte that starts a character (not a continuation byte 10xxxxxx).
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && characters++ == width) {
            logCallNote(module, method,
                        std::string("cabeçalho ") + header + " cortado em " +
                            std::to_string(width) + " caracteres: " + text);
            text.resize(i);
            break;
        }
    }
    return text;
}

}  // namespace

CallContext callerContext(std::string_view module, std::string_view method,
                          std::string_view operatorHeader, std::string_view workstationHeader,
                          std::string_view branchHeader) {
    // These are static locals, so each dictionary lookup runs once per process; the column must
    // exist there.
    static const std::size_t operatorWidth = columnWidth("HISTALTERACAO", "CDOPERADOR");
    static const std::size_t workstationWidth = columnWidth("HISTALTERACAO", "NMESTACAO");
    static const std::size_t branchWidth = columnWidth("FILIAL", "CDFILIAL");
    return CallContext{
        .method = std::string(method),
        .operatorCode = declared(module, method, kOperatorHeader, operatorHeader, operatorWidth),
        .workstation =
            declared(module, method, kWorkstationHeader, workstationHeader, workstationWidth),
        .branchCode = declared(module, method, kBranchHeader, branchHeader, branchWidth),
    };
}

}  // namespace vnd::server
