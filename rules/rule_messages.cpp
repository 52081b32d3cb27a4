/*
 * Parses a message table of "KEY|text" lines into texts_, keeps the table text unchanged, and
 * fills a failure's argument into its message. Lines are split on '\n', empty lines are skipped,
 * and the key ends at the first bar. Any further bars stay part of the text.
 */
#include "rules/rule_messages.h"

#include <stdexcept>

namespace vnd::rules {

RuleMessages::RuleMessages(std::string table) : table_(std::move(table)) {
    std::size_t start = 0;
    while (start < table_.size()) {
        std::size_t end = table_.find('\n', start);
        if (end == std::string::npos) end = table_.size();
        const std::string line = table_.substr(start, end - start);
        // Moves past the newline. When the last line has no newline, end equals the size, and
        // start then exceeds the size, which ends the loop.
        start = end + 1;
        if (line.empty()) continue;
        const std::size_t bar = line.find('|');
        if (bar == 0 || bar == std::string::npos) {
            throw std::logic_error("Linha de mensagem sem chave: " + line);
        }
        // emplace leaves an existing key in place and returns false, which is how a repeated key
        // is detected.
        if (!texts_.emplace(line.substr(0, bar), line.substr(bar + 1)).second) {
            throw std::logic_error("Chave de mensagem repetida: " + line);
        }
    }
}

std::string RuleMessages::text(const RuleFailure& failure) const {
    const auto found = texts_.find(failure.messageKey);
    if (found == texts_.end()) {
        throw std::logic_error("Mensagem de regra sem texto: " + failure.messageKey);
    }
    // Our own substitution: the argument is never read as a format.
    std::string text = found->second;
    // The search resumes after the inserted argument, so a "%s" inside the argument itself is not
    // replaced again.
    for (std::size_t at = text.find("%s"); at != std::string::npos;
         at = text.find("%s", at + failure.argument.size())) {
        text.replace(at, 2, failure.argument);
    }
    return text;
}

}  // namespace vnd::rules
