#pragma once
// The JSON answer of a remote call:
//   {"ok": true, "result": PAYLOAD, "refs": [final by-reference texts, in argument order]}
//   {"ok": false, "error": "texto para o usuário"}

#include <string>
#include <string_view>
#include <vector>

#include "server/methods/call_arguments.h"
#include "server/methods/remote_method.h"

namespace vnd::server {

std::string successAnswer(const Payload& payload, const std::vector<ArgKind>& signature,
                          const CallArguments& arguments);
std::string errorAnswer(std::string_view text);

}  // namespace vnd::server
