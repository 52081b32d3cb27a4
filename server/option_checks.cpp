/*
 * Runs two checks over the parsed options: the options file is read again, strictly, against the
 * long names of the options it may set, and no option that takes a value may have been given an
 * empty one.
 */
#include "server/option_checks.h"

#include <set>
#include <stdexcept>
#include <string>

#include "options/options_file.h"

namespace vnd::server {

void checkOptionsFile(const CLI::App& cli) {
    const CLI::Option* config = cli.get_config_ptr();
    if (config == nullptr || config->count() == 0) return;
    std::set<std::string> keys;
    for (const CLI::Option* option : cli.get_options()) {
        // The options-file option itself, help and --version are not keys the file may set.
        if (option == config || option == cli.get_help_ptr()) continue;
        if (option->get_name() == "--version") continue;
        for (const std::string& name : option->get_lnames()) keys.insert(name);
    }
    readOptionsFile(config->as<std::string>(), keys);
}

void checkNoEmptyValues(const CLI::App& cli) {
    for (const CLI::Option* option : cli.get_options()) {
        if (option->get_expected_min() == 0) continue;  // a flag
        for (const std::string& value : option->results()) {
            if (value.empty()) {
                throw std::runtime_error("a opção " + option->get_name() + " está sem valor.");
            }
        }
    }
}

}  // namespace vnd::server
