#pragma once
// vnd-server's command line speaks Portuguese: the help's headings and the parser's errors,
// which CLI11 writes in English.

#include <CLI/CLI.hpp>
#include <string>

namespace vnd::server {

// Headings, the help flag and the option group of the help in Portuguese. Called before any
// option is added, so that every option falls in the Portuguese group.
void usePortugueseTexts(CLI::App& cli);

// What went wrong in the command line or the options file, for the operator.
std::string portugueseMessage(const CLI::ParseError& error);

// A whole number from `least` to `most`, refused in Portuguese otherwise.
CLI::Validator wholeNumberFrom(int least, int most);

}  // namespace vnd::server
