/*
 * Unwraps a server result packet after checking that index 0 was asked for. A success gives its
 * payload; a failure throws ServerError or yields a null payload.
 */
#include "gateway/check_result.h"

#include <stdexcept>

#include "gateway/remote_errors.h"

namespace vnd {

ResultPayload CheckResultServ(ResultPacket result, bool raiseOnError, int index) {
    if (index != 0) {
        throw std::out_of_range("CheckResultServ: a resposta tem um único resultado (índice 0).");
    }
    if (!result.ok) {
        if (raiseOnError) throw ServerError(result.error);
        return ResultPayload();
    }
    return std::move(result.result);
}

}  // namespace vnd
