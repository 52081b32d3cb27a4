#pragma once
// The server result check: the payload of a successful answer, or the server's error.

#include "gateway/result_packet.h"

namespace vnd {

// Returns the payload of `result`. A refused call throws ServerError with the server's text
// when `raiseOnError` is set, and yields a null payload otherwise. `index` names the result
// of the answer; answers carry one result, so it is 0 (any other value is a programming
// error and throws std::out_of_range).
ResultPayload CheckResultServ(ResultPacket result, bool raiseOnError, int index);

}  // namespace vnd
