// Encoder of data packets and change logs. Hand-written because it runs over every value of
// every packet the server sends; it checks the structure it relies on (row widths, value kinds,
// finite numbers, UTF-8 text) and leaves the output as it was when it refuses a packet.

#include <simdjson.h>

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>

#include "gateway/packet_json.h"

namespace vnd {

namespace {

// For every byte: 0 when it is copied as is, otherwise the letter of its short escape, or 'u'
// for the \u00XX form.
constexpr std::array<char, 256> escapeTable() {
    std::array<char, 256> table{};
    for (int c = 0; c < 0x20; ++c) table[std::size_t(c)] = 'u';
    table['\b'] = 'b';
    table['\f'] = 'f';
    table['\n'] = 'n';
    table['\r'] = 'r';
    table['\t'] = 't';
    table['"'] = '"';
    table['\\'] = '\\';
    return table;
}
constexpr std::array<char, 256> kEscape = escapeTable();

constexpr std::string_view kPacket = "Pacote de dados inválido: ";
constexpr std::string_view kChangeLog = "Registro de alterações inválido: ";

// Where a row sits, for the messages: "linha 3" or "alteração 2 (valores novos)".
struct RowPlace {
    std::string_view document;  // kPacket or kChangeLog
    std::string_view container;
    std::size_t index;
    std::string_view detail = {};

    std::string text() const {
        std::string s = std::string(container) + " " + std::to_string(index + 1);
        if (!detail.empty()) s += " (" + std::string(detail) + ")";
        return s;
    }
    std::string at(const FieldDef& field) const {
        return std::string(document) + text() + ", campo " + field.name + ": ";
    }
};

void appendInteger(std::string& out, std::int64_t value) {
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end);
}

void appendDouble(std::string& out, double value, const RowPlace& place, const FieldDef& field) {
    if (!std::isfinite(value)) {
        throw PacketError(place.at(field) + "número não finito não pode ser enviado.");
    }
    if (value == 0 && std::signbit(value)) {
        out += "-0.0";  // "-0" would read back as the integer 0 and lose the sign
        return;
    }
    char buffer[32];
    // Shortest text that reads back as exactly the same double.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end);
}

void appendFields(std::string& out, const std::vector<FieldDef>& fields) {
    out += "\"fields\":[";
    bool first = true;
    for (const FieldDef& field : fields) {
        if (!first) out.push_back(',');
        first = false;
        out += "{\"name\":";
        appendJsonString(out, field.name);
        out += ",\"type\":\"";
        out += fieldTypeName(field.type);
        out.push_back('"');
        if (field.type == FieldType::String) {
            out += ",\"size\":";
            appendInteger(out, field.size);
        }
        out.push_back('}');
    }
    out.push_back(']');
}

[[noreturn]] void wrongKind(const RowPlace& place, const FieldDef& field, std::string_view held) {
    throw PacketError(place.at(field) + "um campo do tipo " +
                      std::string(fieldTypeName(field.type)) + " não aceita " + std::string(held) +
                      ".");
}

void appendRow(std::string& out, const Row& row, const std::vector<FieldDef>& fields,
               const RowPlace& place) {
    if (row.size() != fields.size()) {
        throw PacketError(std::string(place.document) + place.text() + " tem " +
                          std::to_string(row.size()) + " valores para " +
                          std::to_string(fields.size()) + " campos.");
    }
    out.push_back('[');
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i != 0) out.push_back(',');
        const FieldDef& field = fields[i];
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::monostate>) {
                    out += "null";
                } else if constexpr (std::is_same_v<T, std::int64_t>) {
                    if (field.type != FieldType::Integer && field.type != FieldType::Float) {
                        wrongKind(place, field, "um número");
                    }
                    appendInteger(out, value);
                } else if constexpr (std::is_same_v<T, double>) {
                    if (field.type != FieldType::Float) {
                        wrongKind(place, field, "um número com decimais");
                    }
                    appendDouble(out, value, place, field);
                } else {
                    if (field.type == FieldType::Integer || field.type == FieldType::Float) {
                        wrongKind(place, field, "texto");
                    }
                    try {
                        appendJsonString(out, value);
                    } catch (const PacketError&) {
                        throw PacketError(place.at(field) +
                                          "texto com codificação inválida (não é UTF-8).");
                    }
                }
            },
            row[i]);
    }
    out.push_back(']');
}

std::string_view opName(ChangeOp op) {
    switch (op) {
        case ChangeOp::Insert:
            return "insert";
        case ChangeOp::Update:
            return "update";
        case ChangeOp::Delete:
            return "delete";
    }
    return "update";
}

void appendChange(std::string& out, const Change& change, const std::vector<FieldDef>& fields,
                  std::size_t index) {
    const bool wantsOld = change.op != ChangeOp::Insert;
    const bool wantsNew = change.op != ChangeOp::Delete;
    if ((!wantsOld && !change.oldValues.empty()) || (!wantsNew && !change.newValues.empty())) {
        throw PacketError(std::string(kChangeLog) + "a alteração " + std::to_string(index + 1) +
                          " (" + std::string(opName(change.op)) +
                          ") traz valores que essa operação não usa.");
    }
    out += "{\"op\":\"";
    out += opName(change.op);
    out.push_back('"');
    if (wantsOld) {
        out += ",\"old\":";
        appendRow(out, change.oldValues, fields,
                  {kChangeLog, "alteração", index, "valores antigos"});
    }
    if (wantsNew) {
        out += ",\"new\":";
        appendRow(out, change.newValues, fields, {kChangeLog, "alteração", index, "valores novos"});
    }
    out.push_back('}');
}

// Runs an encoder and, when it refuses its input, leaves `out` as it was before.
template <typename Encode>
void appendAllOrNothing(std::string& out, Encode encode) {
    const std::size_t before = out.size();
    try {
        encode();
    } catch (...) {
        out.resize(before);
        throw;
    }
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
    const std::size_t before = out.size();
    out.reserve(out.size() + text.size() + 2);
    out.push_back('"');
    bool beyondAscii = false;
    std::size_t copied = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        beyondAscii |= byte >= 0x80;
        const char escape = kEscape[byte];
        if (escape == 0) continue;
        out.append(text.data() + copied, i - copied);
        copied = i + 1;
        out.push_back('\\');
        out.push_back(escape);
        if (escape == 'u') {
            static constexpr char hex[] = "0123456789abcdef";
            out += "00";
            out.push_back(hex[byte >> 4]);
            out.push_back(hex[byte & 0xF]);
        }
    }
    out.append(text.data() + copied, text.size() - copied);
    out.push_back('"');
    if (beyondAscii && !simdjson::validate_utf8(text.data(), text.size())) {
        out.resize(before);
        throw PacketError("Texto com codificação inválida (não é UTF-8).");
    }
}

void appendJson(std::string& out, const DataPacket& packet) {
    appendAllOrNothing(out, [&] {
        out.push_back('{');
        appendFields(out, packet.fields);
        out += ",\"rows\":[";
        for (std::size_t r = 0; r < packet.rows.size(); ++r) {
            if (r != 0) out.push_back(',');
            appendRow(out, packet.rows[r], packet.fields, {kPacket, "linha", r});
        }
        out += "]}";
    });
}

void appendJson(std::string& out, const ChangeLog& changes) {
    appendAllOrNothing(out, [&] {
        out.push_back('{');
        appendFields(out, changes.fields);
        out += ",\"changes\":[";
        for (std::size_t c = 0; c < changes.changes.size(); ++c) {
            if (c != 0) out.push_back(',');
            appendChange(out, changes.changes[c], changes.fields, c);
        }
        out += "]}";
    });
}

}  // namespace vnd
