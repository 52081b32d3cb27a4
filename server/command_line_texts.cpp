/*
 * Makes vnd-server's command line speak Portuguese. usePortugueseTexts relabels a CLI11 App's
 * help, portugueseMessage turns each kind of parse error into a Portuguese sentence, and
 * wholeNumberFrom builds a validator for bounded integers. The error texts reuse the option name
 * found in CLI11's English message, so they depend on that message writing the option as --name.
 */
#include "server/command_line_texts.h"

#include <regex>

namespace vnd::server {
namespace {

// CLI11 names the option in its English text ("--db is required"); the name is kept.
std::string optionNamed(const std::string& english) {
    // Only long options match, so an error naming just a short flag such as -h yields an empty
    // name.
    static const std::regex option("--[A-Za-z0-9-]+");
    std::smatch match;
    // The first match wins, and a text with no long option gives an empty string.
    return std::regex_search(english, match, option) ? match.str() : std::string();
}

}  // namespace

void usePortugueseTexts(CLI::App& cli) {
    // option_defaults affects only options added afterwards, which is why this must run before any
    // option is declared.
    cli.option_defaults()->group("Opções");
    cli.set_help_flag("-h,--help", "Mostra esta ajuda e termina");
    auto formatter = std::make_shared<CLI::Formatter>();
    formatter->label("Usage", "Uso");
    formatter->label("OPTIONS", "OPÇÕES");
    formatter->label("REQUIRED", "(obrigatória)");
    formatter->label("TEXT", "TEXTO");
    formatter->label("INT", "NÚMERO");
    formatter->label("UINT", "NÚMERO");
    formatter->label("Needs", "Exige");
    formatter->label("Excludes", "Exclui");
    formatter->column_width(40);
    cli.formatter(formatter);
}

std::string portugueseMessage(const CLI::ParseError& error) {
    const std::string english = error.what();
    const std::string option = optionNamed(english);
    if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
        return "falta a opção obrigatória " + option + ".";
    }
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
        // Keeps what follows the first colon, the extra arguments. With no colon, find returns
        // npos, npos + 1 wraps to 0, and the whole text is kept.
        return "argumentos não esperados:" + english.substr(english.find(':') + 1) +
               " (vnd-server --help lista as opções).";
    }
    if (dynamic_cast<const CLI::RequiresError*>(&error) != nullptr) {
        // The second option is searched only past the first one's name: for "--a requires --b",
        // rest is " requires --b" and optionNamed returns "--b".
        const std::string rest = english.substr(english.find(option) + option.size());
        return "a opção " + option + " exige também " + optionNamed(rest) + ".";
    }
    if (dynamic_cast<const CLI::ValidationError*>(&error) != nullptr) {
        return english + ".";  // the validators of vnd-server speak Portuguese
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
        return "a opção " + option + " foi dada mais de uma vez, ou com valores a mais.";
    }
    if (dynamic_cast<const CLI::ConversionError*>(&error) != nullptr) {
        return "valor inválido para " + option + ".";
    }
    if (dynamic_cast<const CLI::FileError*>(&error) != nullptr) {
        // Only the text before the first space is kept, as the name of the file.
        return "não foi possível ler o arquivo de opções " + english.substr(0, english.find(' ')) +
               ".";
    }
    // Any other parse error keeps CLI11's English text after a Portuguese prefix.
    return "linha de comando inválida: " + english;
}

CLI::Validator wholeNumberFrom(int least, int most) {
    const std::string range = "de " + std::to_string(least) + " a " + std::to_string(most);
    return CLI::Validator(
        [least, most, range](std::string& given) -> std::string {
            std::size_t used = 0;
            long value = 0;
            try {
                // stol stops at the first character that is not part of a number, and used counts
                // what it consumed. No digits, or a value beyond long, throws instead.
                value = std::stol(given, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // With least 1 and most 10, "12x" gives used 2 against size 3, and "11" parses to 11 >
            // 10. Both are refused with "de 1 a 10".
            if (used == 0 || used != given.size() || value < least || value > most) {
                return "o valor \"" + given + "\" deve ser um número " + range;
            }
            // CLI11 treats an empty string as a passed validation.
            return {};
        },
        range);
}

}  // namespace vnd::server
