/*
 * Builds a call's JSON answer. On success it gives three pieces: the prefix, the payload's JSON
 * moved in as it is, and the refs tail. On failure it gives one string.
 */
#include "server/http/call_answer.h"

#include "gateway/packet_json.h"

namespace vnd::server {

AnswerPieces successAnswer(Payload payload, const std::vector<ArgKind>& signature,
                           const CallArguments& arguments) {
    std::string refs = ",\"refs\":[";
    bool first = true;
    for (std::size_t i = 0; i < signature.size(); ++i) {
        const Argument& value = arguments.values()[i];
        const auto* referenced = std::get_if<ReferencedText>(&value);
        // An argument enters refs when its signature kind is TextRef or its value holds a
        // ReferencedText. For example, with two arguments and only the second, "abc", passed by
        // reference, the tail is ,"refs":["abc"]}.
        if (signature[i] != ArgKind::TextRef && referenced == nullptr) continue;
        if (!first) refs += ',';
        first = false;
        appendJsonString(refs, referenced ? referenced->text : std::get<std::string>(value));
    }
    refs += "]}";
    return {"{\"ok\":true,\"result\":", std::move(payload).takeJson(), std::move(refs)};
}

std::string errorAnswer(std::string_view text) {
    std::string out = "{\"ok\":false,\"error\":";
    appendJsonString(out, text);
    out += '}';
    return out;
}

}  // namespace vnd::server
