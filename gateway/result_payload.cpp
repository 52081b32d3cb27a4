/*
 * Implements the typed accessors of ResultPayload. Each one goes through held, which throws a
 * ServerError naming the expected kind in Portuguese whenever the variant holds another
 * alternative.
 */
#include "gateway/result_payload.h"

#include "gateway/remote_errors.h"

namespace vnd {

namespace {

[[noreturn]] void unexpected(std::string_view expected) {
    throw ServerError("Resposta inesperada do servidor de aplicação: esperado " +
                      std::string(expected) + ".");
}

template <typename T>
const T& held(const auto& value, std::string_view expected) {
    if (!std::holds_alternative<T>(value)) unexpected(expected);
    return std::get<T>(value);
}

}  // namespace

const DataPacket& ResultPayload::packet() const& {
    return held<DataPacket>(value_, "um pacote de dados");
}
// The check runs first; only then is the packet moved out, which leaves this payload holding a
// moved-from packet.
DataPacket ResultPayload::packet() && {
    held<DataPacket>(value_, "um pacote de dados");
    return std::move(std::get<DataPacket>(value_));
}
const std::string& ResultPayload::text() const { return held<std::string>(value_, "um texto"); }
double ResultPayload::number() const { return held<double>(value_, "um número"); }
bool ResultPayload::flag() const { return held<bool>(value_, "um valor lógico"); }
const std::vector<ResultPayload>& ResultPayload::items() const {
    return held<std::vector<ResultPayload>>(value_, "uma lista");
}
// items() already throws when the payload is not a list. For index 2 on a list of two items, the
// message asks for at least 3 elements.
const ResultPayload& ResultPayload::operator[](std::size_t index) const {
    const auto& list = items();
    if (index >= list.size()) {
        unexpected("uma lista com pelo menos " + std::to_string(index + 1) + " elementos");
    }
    return list[index];
}

}  // namespace vnd
