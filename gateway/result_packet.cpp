/*
 * Parses the answer envelope of a remote call into a ResultPacket. Every malformed shape becomes a
 * ConnectionError through invalid(). A refusal needs only a false "ok" and a text "error". A
 * success needs a "result", converted recursively by payloadFrom, and may carry a "refs" list of
 * texts. A PacketError raised while reading a data packet is rethrown as a ConnectionError as
 * well.
 */
#include "gateway/result_packet.h"

#include <simdjson.h>

#include "gateway/json_document.h"
#include "gateway/packet_json_dom.h"
#include "gateway/remote_errors.h"

namespace vnd {

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

[[noreturn]] void invalid(std::string_view detail) {
    throw ConnectionError("Resposta inválida do servidor de aplicação: " + std::string(detail));
}

// All three JSON number kinds become a double, an object is read as a data packet, and an array is
// converted element by element through this same function.
ResultPayload payloadFrom(element value) {
    switch (value.type()) {
        case element_type::NULL_VALUE:
            return ResultPayload();
        case element_type::OBJECT:
            return ResultPayload(dataPacketFrom(value));
        case element_type::STRING:
            return ResultPayload(std::string(std::string_view(value)));
        case element_type::BOOL:
            return ResultPayload(bool(value));
        case element_type::INT64:
        case element_type::UINT64:
        case element_type::DOUBLE:
            return ResultPayload(double(value));
        case element_type::ARRAY: {
            std::vector<ResultPayload> items;
            for (element item : simdjson::dom::array(value)) items.push_back(payloadFrom(item));
            return ResultPayload(std::move(items));
        }
    }
    // Reached only when the element's type matched none of the cases above.
    invalid("resultado de tipo desconhecido.");
}

}  // namespace

ResultPacket parseResultPacket(std::string_view json) {
    // The view's capacity is set equal to the text's length, so it declares no padding after the
    // text.
    return parseResultPacket(simdjson::padded_string_view(json, json.size()));
}

ResultPacket parseResultPacket(const simdjson::padded_string_view& json) {
    const JsonDocument document(json);
    if (document.error() != simdjson::SUCCESS) invalid("o texto não é um JSON válido.");
    simdjson::dom::object envelope;
    if (document.root().get(envelope) != simdjson::SUCCESS) invalid("a resposta não é um objeto.");
    ResultPacket packet;
    if (envelope["ok"].get(packet.ok) != simdjson::SUCCESS) {
        invalid("falta o indicador \"ok\" da resposta.");
    }
    // A refusal returns here without reading "result" or "refs".
    if (!packet.ok) {
        std::string_view error;
        if (envelope["error"].get(error) != simdjson::SUCCESS) {
            invalid("a resposta de erro não traz o texto do erro.");
        }
        // The text is copied into the packet's own string.
        packet.error = error;
        return packet;
    }
    element result;
    if (envelope["result"].get(result) != simdjson::SUCCESS) invalid("falta o resultado.");
    try {
        packet.result = payloadFrom(result);
    } catch (const PacketError& error) {
        invalid(error.what());
    }
    simdjson::dom::array refs;
    auto refsField = envelope["refs"];
    // A missing "refs" field means no by-reference values; RemoteConnection::call then accepts the
    // answer only if the call had no by-reference arguments.
    if (refsField.error() == simdjson::NO_SUCH_FIELD) return packet;
    if (refsField.get(refs) != simdjson::SUCCESS) invalid("\"refs\" deve ser uma lista.");
    for (element ref : refs) {
        std::string_view text;
        // Any element that is not a string rejects the whole answer.
        if (ref.get(text) != simdjson::SUCCESS) invalid("\"refs\" deve conter apenas textos.");
        packet.refs.emplace_back(text);
    }
    return packet;
}

}  // namespace vnd
