#pragma once
// The bearer token every call must carry. It is generated on the first start into the data
// directory (server.token, readable by the owner only) and read from there afterwards, so
// clients on the same machine can be given the file.

#include <filesystem>
#include <string>
#include <string_view>

namespace vnd::server {

// Reads DATA_DIR/server.token, or creates it (and the directory) with a new random token.
// Throws std::runtime_error with a Portuguese text when the file cannot be made or is
// readable by others.
std::string loadOrCreateToken(const std::filesystem::path& dataDir);

// True when the Authorization header is "Bearer TOKEN"; compares in constant time.
bool authorizationMatches(std::string_view header, std::string_view token);

}  // namespace vnd::server
