#include "server/http/call_answer.h"

#include "gateway/packet_json.h"

namespace vnd::server {

std::string successAnswer(const Payload& payload, const std::vector<ArgKind>& signature,
                          const CallArguments& arguments) {
    std::string out = "{\"ok\":true,\"result\":";
    if (payload) {
        appendJson(out, *payload);
    } else {
        out += "null";
    }
    out += ",\"refs\":[";
    bool first = true;
    for (std::size_t i = 0; i < signature.size(); ++i) {
        if (signature[i] != ArgKind::TextRef) continue;
        if (!first) out += ',';
        first = false;
        appendJsonString(out, std::get<std::string>(arguments.values()[i]));
    }
    out += "]}";
    return out;
}

std::string errorAnswer(std::string_view text) {
    std::string out = "{\"ok\":false,\"error\":";
    appendJsonString(out, text);
    out += '}';
    return out;
}

}  // namespace vnd::server
