#pragma once
// Helpers shared by the server tests: a temporary directory, calls over a real loopback
// socket, and reading the JSON answers.

#include <simdjson.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vnd::server::testing {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct HttpAnswer {
    int status = 0;  // 0: no answer (connection failed)
    std::string body;
};

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// POSTs a raw body to /rdm/{module}/{method}; an empty token sends no Authorization header, an
// empty content type no Content-Type header; `headers` go with them.
HttpAnswer postCall(int port, std::string_view token, std::string_view module,
                    std::string_view method, std::string_view body,
                    std::string_view contentType = "application/json",
                    const HeaderList& headers = {});

// A parsed answer body; keeps the document alive while its elements are read.
class JsonAnswer {
public:
    explicit JsonAnswer(const std::string& body);
    simdjson::dom::element root() const { return root_; }
    bool ok() const;
    std::string error() const;  // the error text, empty when there is none

private:
    simdjson::dom::parser parser_;
    simdjson::dom::element root_;
};

// {"args": [...]} around argument texts already in JSON form.
std::string argsBody(std::initializer_list<std::string_view> jsonArguments);
std::string jsonString(std::string_view text);

}  // namespace vnd::server::testing
