/*
 * Converts a remote call's JSON body into the typed argument list of a method's signature.
 * parseArguments parses with the caller's parser and requires an object whose "args" array has
 * exactly as many elements as the signature. argumentFrom then converts each element by its kind.
 * Any mismatch throws BadRequest in Portuguese, naming the 1-based position and the expected kind,
 * so no method runs on a partly valid body. Strings are copied out of the parsed document into
 * std::string, so the results stay usable after the parser is reused.
 */
#include "server/http/request_arguments.h"

#include <string>

#include "gateway/packet_json_dom.h"

namespace vnd::server {

namespace {

std::string_view kindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::Text:
            return "texto";
        case ArgKind::TextRef:
            return "texto por referência ({\"ref\": texto})";
        case ArgKind::Boolean:
            return "booleano";
        case ArgKind::Number:
            return "número";
        case ArgKind::DataPacket:
            return "pacote de dados";
        case ArgKind::ChangeLog:
            return "registro de alterações";
        case ArgKind::TextOrRef:
            return "texto ou texto por referência";
        case ArgKind::NumberOrNull:
            return "número ou null";
    }
    return "";
}

// The position is 0-based, so the third element (position 2) is reported as "Argumento 3".
[[noreturn]] void wrongKind(std::size_t position, ArgKind kind) {
    throw BadRequest("Argumento " + std::to_string(position + 1) + " inválido: esperado " +
                     std::string(kindName(kind)) + ".");
}

Argument argumentFrom(simdjson::dom::element element, ArgKind kind, std::size_t position) {
    switch (kind) {
        case ArgKind::Text: {
            std::string_view text;
            if (element.get_string().get(text)) wrongKind(position, kind);
            return std::string(text);
        }
        // Accepts only an object with exactly one member, "ref", holding a string. {"ref": "a"}
        // passes, but {"ref": "a", "x": 1} fails the size check. The result is a plain string.
        case ArgKind::TextRef: {
            simdjson::dom::object object;
            std::string_view text;
            if (element.get_object().get(object) || object.size() != 1 ||
                object["ref"].get_string().get(text)) {
                wrongKind(position, kind);
            }
            return std::string(text);
        }
        // A bare string stays a plain string. Anything else must pass the TextRef rules and is
        // wrapped in ReferencedText, so callers can tell the two forms apart. Its errors name the
        // TextRef kind.
        case ArgKind::TextOrRef: {
            std::string_view text;
            if (!element.get_string().get(text)) return std::string(text);
            return ReferencedText{std::get<std::string>(argumentFrom(element, ArgKind::TextRef,
                                                                     position))};
        }
        // Null becomes std::monostate. Any other value goes through the Number rules, whose error
        // names "número" rather than this kind.
        case ArgKind::NumberOrNull:
            if (element.is_null()) return std::monostate{};
            return argumentFrom(element, ArgKind::Number, position);
        case ArgKind::Boolean: {
            bool value = false;
            if (element.get_bool().get(value)) wrongKind(position, kind);
            return value;
        }
        case ArgKind::Number: {
            double value = 0;
            if (!element.is_number() || element.get_double().get(value)) {
                wrongKind(position, kind);
            }
            return value;
        }
        case ArgKind::DataPacket:
        case ArgKind::ChangeLog: {
            // Non-objects are rejected here with the kind's name. A PacketError from the packet
            // readers keeps its own text after the argument position.
            if (!element.is_object()) wrongKind(position, kind);
            try {
                if (kind == ArgKind::DataPacket) return dataPacketFrom(element);
                return changeLogFrom(element);
            } catch (const PacketError& error) {
                throw BadRequest("Argumento " + std::to_string(position + 1) +
                                 " inválido: " + error.what());
            }
        }
    }
    wrongKind(position, kind);
}

}  // namespace

// The argument count is checked before any element is converted. For example, two elements for a
// three-kind signature report "esperados 3, recebidos 2".
std::vector<Argument> parseArguments(simdjson::dom::parser& parser, std::string_view body,
                                     const std::vector<ArgKind>& signature) {
    simdjson::dom::element document;
    if (parser.parse(body.data(), body.size()).get(document)) {
        throw BadRequest("Corpo da requisição inválido: o texto não é um JSON válido.");
    }
    simdjson::dom::object object;
    simdjson::dom::array args;
    if (document.get_object().get(object) || object["args"].get_array().get(args)) {
        throw BadRequest(
            "Corpo da requisição inválido: esperado um objeto com a lista de argumentos "
            "\"args\".");
    }
    if (args.size() != signature.size()) {
        throw BadRequest("Número de argumentos inválido: esperados " +
                         std::to_string(signature.size()) + ", recebidos " +
                         std::to_string(args.size()) + ".");
    }
    std::vector<Argument> values;
    values.reserve(signature.size());
    std::size_t position = 0;
    // Conversion stops at the first bad element. Values already built are dropped with the thrown
    // exception.
    for (simdjson::dom::element element : args) {
        values.push_back(argumentFrom(element, signature[position], position));
        ++position;
    }
    return values;
}

}  // namespace vnd::server
