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

JsonDocument::JsonDocument(std::string_view json)
    : JsonDocument(simdjson::padded_string_view(json, json.size())) {}

JsonDocument::JsonDocument(const simdjson::padded_string_view& json) {
    if (threadParser.inUse) {
        own_ = std::make_unique<simdjson::dom::parser>();
        parser_ = own_.get();
    } else {
        threadParser.inUse = true;
        parser_ = &threadParser.parser;
    }
    error_ = parser_->parse(json).get(root_);
}

JsonDocument::~JsonDocument() {
    if (own_) return;
    if (threadParser.parser.capacity() > kKeptCapacity) {
        threadParser.parser = simdjson::dom::parser{};
    }
    threadParser.inUse = false;
}

}  // namespace vnd
