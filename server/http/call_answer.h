#pragma once
// The JSON answer of a remote call:
//   {"ok": true, "result": PAYLOAD, "refs": [final by-reference texts, in argument order]}
//   {"ok": false, "error": "texto para o usuário"}
// A success answer comes in pieces sent one after the other, so that a large packet goes out
// as the method wrote it instead of being copied into one string with the rest.

#include <string>
#include <string_view>
#include <vector>

#include "server/methods/call_arguments.h"
#include "server/methods/payload.h"

namespace vnd::server {

using AnswerPieces = std::vector<std::string>;

AnswerPieces successAnswer(Payload payload, const std::vector<ArgKind>& signature,
                           const CallArguments& arguments);
std::string errorAnswer(std::string_view text);

}  // namespace vnd::server
