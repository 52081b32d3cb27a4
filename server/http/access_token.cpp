/*
 * Keeps the server's bearer token in a file of the data directory and checks request headers
 * against it. loadOrCreateToken restricts the directory to its owner when it creates it. It
 * publishes a new random token only when no file exists. It then reads the file back, so every
 * start returns what is on disk and refuses a file others can read.
 */
#include "server/http/access_token.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace vnd::server {

namespace {

constexpr std::string_view kTokenFile = "server.token";
constexpr std::size_t kTokenBytes = 32;

std::string systemError(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

std::string newToken() {
    if (sodium_init() < 0) throw std::runtime_error("Não foi possível iniciar a libsodium.");
    std::array<unsigned char, kTokenBytes> bytes{};
    // 32 random bytes become 64 hex characters; the buffer holds one more for the terminating zero
    // that sodium_bin2hex writes.
    randombytes_buf(bytes.data(), bytes.size());
    std::array<char, kTokenBytes * 2 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
    return std::string(hex.data(), kTokenBytes * 2);
}

// Writes the token to a private temporary file and links it into place, so a reader never
// sees half a token and two servers starting together agree on one token.
void publishToken(const std::filesystem::path& file, const std::string& token) {
    // The process id keeps two servers starting together from writing the same temporary file, and
    // mode 0600 is given at creation, not afterwards.
    const std::filesystem::path temporary = file.string() + ".tmp." + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error(systemError("Não foi possível criar", temporary));
    const std::string line = token + "\n";
    const bool written =
        ::write(fd, line.data(), line.size()) == ssize_t(line.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        ::unlink(temporary.c_str());
        throw std::runtime_error(systemError("Não foi possível gravar", temporary));
    }
    const int linked = ::link(temporary.c_str(), file.c_str());
    // errno is saved before unlink, which may overwrite it. EEXIST means another server linked its
    // token first; that file stays and is the one read back.
    const int linkError = errno;
    ::unlink(temporary.c_str());
    if (linked != 0 && linkError != EEXIST) {
        errno = linkError;
        throw std::runtime_error(systemError("Não foi possível criar", file));
    }
}

std::string readToken(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
        throw std::runtime_error(systemError("Não foi possível ler", file));
    }
    // Any group or other permission bit, of any kind, makes the file refused.
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        throw std::runtime_error("O arquivo de token " + file.string() +
                                 " pode ser lido por outros usuários; restrinja-o com "
                                 "chmod 600.");
    }
    std::ifstream in(file);
    std::string token;
    std::getline(in, token);
    // Only the first line counts; an empty line, or one shorter than 32 characters, is refused
    // rather than used.
    if (token.size() < kTokenBytes) {
        throw std::runtime_error("O arquivo de token " + file.string() +
                                 " está inválido; remova-o para que o servidor crie um novo "
                                 "(os clientes passam a precisar do novo token).");
    }
    return token;
}

}  // namespace

std::string loadOrCreateToken(const std::filesystem::path& dataDir) {
    std::error_code error;
    // Created for its owner alone: it holds the token and, by default, the database.
    if (std::filesystem::create_directories(dataDir, error)) {
        std::filesystem::permissions(dataDir, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, error);
    }
    if (error) {
        throw std::runtime_error("Não foi possível criar o diretório de dados " + dataDir.string() +
                                 ": " + error.message());
    }
    const std::filesystem::path file = dataDir / kTokenFile;
    if (!std::filesystem::exists(file)) publishToken(file, newToken());
    return readToken(file);
}

bool authorizationMatches(std::string_view header, std::string_view token) {
    // The scheme name is case-insensitive in HTTP; the token is not.
    constexpr std::string_view kScheme = "bearer ";
    if (header.size() < kScheme.size()) return false;
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        const char c = header[i];
        // ASCII letters are lowered one at a time, so "Bearer ", "BEARER " and "bearer " all pass.
        if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != kScheme[i]) return false;
    }
    const std::string_view given = header.substr(kScheme.size());
    // sodium_memcmp compares a fixed byte count from both sides, so the lengths must match first;
    // an empty token matches nothing.
    if (given.size() != token.size() || token.empty()) return false;
    return sodium_memcmp(given.data(), token.data(), token.size()) == 0;
}

}  // namespace vnd::server
