#include "gateway/json_document.h"

namespace vnd {

namespace {

struct ThreadParser {
    simdjson::dom::parser parser;
    bool inUse = false;
};

thread_local ThreadParser threadParser;

// Buffers grown beyond this by one large document are given back rather than kept.
constexpr std::size_t kKeptCapacity = std::size_t(64) << 20;

}  // namespace

JsonDocument::JsonDocument(std::string_view json) : JsonDocument(json.data(), json.size(), true) {}

JsonDocument::JsonDocument(const simdjson::padded_string_view& json)
    : JsonDocument(json.data(), json.length(),
                   json.capacity() - json.length() < simdjson::SIMDJSON_PADDING) {}

JsonDocument::JsonDocument(const char* text, std::size_t length, bool copy) {
    if (threadParser.inUse) {
        own_ = std::make_unique<simdjson::dom::parser>();
        parser_ = own_.get();
    } else {
        threadParser.inUse = true;
        parser_ = &threadParser.parser;
    }
    // simdjson reads up to its padding past the end: text without that room is copied first.
    error_ = parser_->parse(text, length, copy).get(root_);
}

JsonDocument::~JsonDocument() {
    if (own_) return;
    if (threadParser.parser.capacity() > kKeptCapacity) {
        threadParser.parser = simdjson::dom::parser{};
    }
    threadParser.inUse = false;
}

}  // namespace vnd
