#pragma once
// The raw answer of a remote call, as read from the wire:
//   {"ok": true, "result": PAYLOAD, "refs": ["final by-reference texts", ...]}
//   {"ok": false, "error": "texto para o usuário"}
// CheckResultServ turns it into the payload or the server's error.

#include <string>
#include <string_view>
#include <vector>

#include "gateway/result_payload.h"

namespace simdjson {
class padded_string_view;
}

namespace vnd {

struct ResultPacket {
    bool ok = false;
    std::string error;  // the server's text, when !ok
    ResultPayload result;
    std::vector<std::string> refs;  // in the order of the by-reference arguments
};

// Reads and checks a whole answer (data packets included); throws ConnectionError with a
// Portuguese text when the answer is not a sound result packet.
ResultPacket parseResultPacket(std::string_view json);
// The same for an answer kept with simdjson's padding after it: it is read where it lies
// instead of being copied into the parser.
ResultPacket parseResultPacket(const simdjson::padded_string_view& json);

}  // namespace vnd
