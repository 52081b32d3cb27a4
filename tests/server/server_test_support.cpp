/*
 * Implements the shared test helpers: a temporary directory removed with everything in it, POST
 * calls to the server's /rdm routes over loopback, JSON answers parsed with simdjson, and builders
 * for argument bodies.
 */
#include "server_test_support.h"

#include <httplib.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "gateway/packet_json.h"

namespace vnd::server::testing {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vnd-server-XXXXXX").string();
    // mkdtemp fills in the XXXXXX of the pattern in place and creates the directory. The path is
    // stored only if that succeeds.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp falhou");
    path_ = pattern;
}

TempDir::~TempDir() {
    // Errors are swallowed so that the destructor never throws.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

HttpAnswer postCall(int port, std::string_view token, std::string_view module,
                    std::string_view method, std::string_view body, std::string_view contentType,
                    const HeaderList& extra) {
    httplib::Client client("127.0.0.1", port);
    // A 60-second read timeout lets slow calls under load still return a real status instead of 0.
    client.set_read_timeout(60, 0);
    httplib::Headers headers(extra.begin(), extra.end());
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + std::string(token));
    const std::string path = "/rdm/" + std::string(module) + "/" + std::string(method);
    auto result = client.Post(path.c_str(), headers, body.data(), body.size(),
                              std::string(contentType).c_str());
    // A failed connection or a timeout gives status 0 and an empty body.
    if (!result) return {};
    return {result->status, result->body};
}

JsonAnswer::JsonAnswer(const std::string& body) {
    if (parser_.parse(body).get(root_)) throw std::runtime_error("resposta não é JSON: " + body);
}

bool JsonAnswer::ok() const {
    bool ok = false;
    // Returns true only when ok exists, is a boolean and is true. A missing or non-boolean ok
    // counts as false.
    return !root_["ok"].get_bool().get(ok) && ok;
}

std::string JsonAnswer::error() const {
    std::string_view text;
    if (root_["error"].get_string().get(text)) return {};
    return std::string(text);
}

std::string argsBody(std::initializer_list<std::string_view> jsonArguments) {
    // The arguments are pasted in unchanged, so each must already be JSON. For example,
    // {jsonString("0001"), "5"} gives {"args":["0001",5]}.
    std::string body = "{\"args\":[";
    bool first = true;
    for (std::string_view argument : jsonArguments) {
        if (!first) body += ',';
        first = false;
        body += argument;
    }
    return body + "]}";
}

std::string jsonString(std::string_view text) {
    std::string out;
    appendJsonString(out, text);
    return out;
}

}  // namespace vnd::server::testing
