#pragma once
// Checks of vnd-server's options after the parser has read them, each stopping the start with
// a message that names what is wrong: a slip in the options file or an empty value would
// otherwise leave the server running other than the operator meant (on plain HTTP, say).

#include <CLI/CLI.hpp>

namespace vnd::server {

// Reads the options file given with --config strictly (unknown, empty or repeated keys),
// the keys being the long options of `cli`. Throws OptionsFileError.
void checkOptionsFile(const CLI::App& cli);

// An option given with an empty value ("--tls-cert ''") is refused. Throws std::runtime_error.
void checkNoEmptyValues(const CLI::App& cli);

}  // namespace vnd::server
