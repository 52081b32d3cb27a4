#pragma once
// One parsed JSON document. The parse uses a simdjson parser kept per thread, so that its
// buffers are reused from call to call; a document parsed while that parser is still in use
// on the same thread gets a parser of its own. The element tree lives as long as the object.

#include <simdjson.h>

#include <cstddef>
#include <memory>
#include <string_view>

namespace vnd {

class JsonDocument {
public:
    explicit JsonDocument(std::string_view json);
    // Parses in place when the text has simdjson's padding after it, else copies it.
    explicit JsonDocument(const simdjson::padded_string_view& json);
    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    simdjson::error_code error() const { return error_; }
    simdjson::dom::element root() const { return root_; }

private:
    JsonDocument(const char* text, std::size_t length, bool copy);

    std::unique_ptr<simdjson::dom::parser> own_;
    simdjson::dom::parser* parser_;
    simdjson::dom::element root_;
    simdjson::error_code error_;
};

}  // namespace vnd
