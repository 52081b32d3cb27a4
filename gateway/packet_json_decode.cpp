// Decoder of data packets and change logs. simdjson parses and checks the JSON syntax and the
// UTF-8 of the text; this file checks everything the record sets and the server rely on: the
// shape of the document, the field definitions, the width of every row and the kind and form
// of every value. Nothing is returned unless the whole document is sound.

#include <simdjson.h>

#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_set>

#include "gateway/json_document.h"
#include "gateway/packet_json.h"
#include "gateway/packet_json_dom.h"

namespace vnd {

namespace {

using simdjson::dom::array;
using simdjson::dom::element;
using simdjson::dom::element_type;
using simdjson::dom::object;

// These are the prefixes of every PacketError text and say which kind of document was being read.
constexpr std::string_view kPacket = "Pacote de dados inválido: ";
constexpr std::string_view kChangeLog = "Registro de alterações inválido: ";

// Values echoed in messages are cut so that a huge or binary value cannot flood the message.
std::string excerpt(std::string_view text) {
    constexpr std::size_t kMax = 40;
    if (text.size() > kMax) {
        std::size_t cut = kMax;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        return "\"" + std::string(text.substr(0, cut)) + "...\"";
    }
    return "\"" + std::string(text) + "\"";
}

std::string_view kindName(element_type type) {
    switch (type) {
        case element_type::ARRAY:
            return "uma lista";
        case element_type::OBJECT:
            return "um objeto";
        // simdjson types a number as INT64, UINT64 or DOUBLE by its form and size; all three are
        // named alike in messages.
        case element_type::INT64:
        case element_type::UINT64:
        case element_type::DOUBLE:
            return "um número";
        case element_type::STRING:
            return "um texto";
        case element_type::BOOL:
            return "um valor lógico";
        case element_type::NULL_VALUE:
            return "null";
    }
    return "um valor";
}

std::size_t codePoints(std::string_view text) {
    std::size_t count = 0;
    // This is the same count as characterCount: every byte that is not a UTF-8 continuation byte.
    for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// Reads `count` decimal digits at `pos`; false when any of them is not a digit.
bool readDigits(std::string_view text, std::size_t pos, std::size_t count, int& value) {
    value = 0;
    // There is no bounds check; callers test the text's length before asking for digits.
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// 2000 is a leap year and 1900 is not.
bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// "YYYY-MM-DD", a real day of the years 0001 to 9999.
bool isDate(std::string_view text) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int year = 0, month = 0, day = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    if (!readDigits(text, 0, 4, year) || !readDigits(text, 5, 2, month) ||
        !readDigits(text, 8, 2, day)) {
        return false;
    }
    // Month and day are range-checked before kDays is indexed, and year 0 is refused. February
    // gets 29 days only in leap years: "2024-02-29" passes and "2023-02-29" fails.
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    const int last = kDays[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
    return day <= last;
}

// "HH:MM:SS" of a day.
bool isTime(std::string_view text) {
    int hour = 0, minute = 0, second = 0;
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') return false;
    if (!readDigits(text, 0, 2, hour) || !readDigits(text, 3, 2, minute) ||
        !readDigits(text, 6, 2, second)) {
        return false;
    }
    return hour <= 23 && minute <= 59 && second <= 59;
}

// "YYYY-MM-DDTHH:MM:SS" with an optional fraction of one to three digits.
bool isDateTime(std::string_view text) {
    if (text.size() < 19 || text[10] != 'T') return false;
    if (!isDate(text.substr(0, 10)) || !isTime(text.substr(11, 8))) return false;
    if (text.size() == 19) return true;
    std::string_view fraction = text.substr(19);
    int ignored = 0;
    // The fraction includes its point, so lengths 2 to 4 mean one to three digits; ".", ".1234"
    // and letters fail.
    return fraction.size() >= 2 && fraction.size() <= 4 && fraction[0] == '.' &&
           readDigits(fraction, 1, fraction.size() - 1, ignored);
}

std::string_view expectedForm(FieldType type) {
    switch (type) {
        case FieldType::Date:
            return "data inválida (esperado AAAA-MM-DD)";
        case FieldType::DateTime:
            return "data e hora inválidas (esperado AAAA-MM-DDTHH:MM:SS)";
        case FieldType::Time:
            return "hora inválida (esperado HH:MM:SS)";
        default:
            return "valor inválido";
    }
}

// Where a row sits: "a linha 3", "a alteração 2 (valores novos)". Built into text only for a
// message, so that decoding a large packet builds no text per row.
struct RowPlace {
    std::string_view container;
    std::size_t index;
    std::string_view detail = {};

    std::string text() const {
        // The index is zero-based and shown one-based: index 2 gives "a linha 3", and with a
        // detail "a alteração 1 (valores antigos)".
        std::string s = std::string(container) + " " + std::to_string(index + 1);
        if (!detail.empty()) s += " (" + std::string(detail) + ")";
        return s;
    }
};

// Decodes one document kind; every failure names the document, the row and the field.
class Decoder {
public:
    explicit Decoder(std::string_view document) : document_(document) {}

    [[noreturn]] void fail(const std::string& detail) const {
        throw PacketError(std::string(document_) + detail);
    }

    // The members of an object, each at most once and none but the allowed ones.
    template <std::size_t N>
    std::array<element, N> members(element value, const std::array<std::string_view, N>& names,
                                   std::array<bool, N>& present, std::string_view what) const {
        object obj;
        if (value.get(obj) != simdjson::SUCCESS) {
            fail(std::string(what) + " deve ser um objeto, mas é " +
                 std::string(kindName(value.type())) + ".");
        }
        // Absent members stay as default elements, so callers must test present before reading
        // them.
        std::array<element, N> found{};
        present.fill(false);
        for (auto member : obj) {
            std::size_t i = 0;
            while (i < N && names[i] != member.key) ++i;
            if (i == N) {
                fail(std::string(what) + " tem o membro desconhecido " + excerpt(member.key) + ".");
            }
            if (present[i]) {
                fail(std::string(what) + " repete o membro " + excerpt(member.key) + ".");
            }
            present[i] = true;
            found[i] = member.value;
        }
        return found;
    }

    std::vector<FieldDef> fields(element value) const {
        array list;
        if (value.get(list) != simdjson::SUCCESS) fail("\"fields\" deve ser uma lista.");
        std::vector<FieldDef> result;
        result.reserve(list.size());
        std::unordered_set<std::string> seen;
        for (element item : list) {
            FieldDef field = fieldDef(item, result.size());
            // Names are compared with ASCII letters folded to upper case, so "cdfilial" clashes
            // with "CDFILIAL". Other bytes, accented letters included, are compared as they are.
            std::string folded = field.name;
            for (char& c : folded) c = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
            if (!seen.insert(folded).second) {
                fail("o campo " + excerpt(field.name) + " aparece duas vezes.");
            }
            result.push_back(std::move(field));
        }
        return result;
    }

    // A row of values of `fields`; `place` says where it is for the messages.
    Row row(element value, const std::vector<FieldDef>& fields, const RowPlace& place) const {
        array list;
        if (value.get(list) != simdjson::SUCCESS) {
            fail(place.text() + " deve ser uma lista de valores, mas é " +
                 std::string(kindName(value.type())) + ".");
        }
        auto wrongWidth = [&](const std::string& count) {
            fail(place.text() + " tem " + count + " valores para " + std::to_string(fields.size()) +
                 " campos.");
        };
        // simdjson caps the size it reports at 2^24 - 1; the loop below counts past it.
        if (list.size() != fields.size()) wrongWidth(std::to_string(list.size()));
        Row result;
        result.reserve(fields.size());
        for (element item : list) {
            // Stops at the first value beyond the field count, before fields[result.size()] would
            // index past the end. This also catches a row whose reported size was capped.
            if (result.size() == fields.size()) {
                wrongWidth("mais de " + std::to_string(fields.size()));
            }
            result.push_back(fieldValue(item, fields[result.size()], place));
        }
        return result;
    }

private:
    FieldDef fieldDef(element value, std::size_t index) const {
        const std::string what = "a definição do campo " + std::to_string(index + 1);
        std::array<bool, 3> present{};
        auto [name, type, size] = members<3>(value, {"name", "type", "size"}, present, what);
        // Only "size" is optional.
        if (!present[0] || !present[1]) fail(what + " deve ter \"name\" e \"type\".");
        FieldDef field;
        std::string_view text;
        // Empty names and names containing a NUL byte are refused.
        if (name.get(text) != simdjson::SUCCESS || text.empty() ||
            text.find('\0') != std::string_view::npos) {
            fail(what + " deve ter um nome em texto, não vazio.");
        }
        field.name = text;
        if (type.get(text) != simdjson::SUCCESS)
            fail("o tipo do campo " + field.name + " deve ser texto.");
        try {
            // An unknown type name makes fieldTypeFromName throw invalid_argument, which becomes a
            // PacketError naming the field.
            field.type = fieldTypeFromName(text);
        } catch (const std::invalid_argument&) {
            fail("o campo " + field.name + " tem o tipo desconhecido " + excerpt(text) + ".");
        }
        std::int64_t width = 0;
        // Reading into int64 fails for a fraction, a text or a number past the int64 range.
        if (present[2] && size.get(width) != simdjson::SUCCESS) {
            fail("o tamanho do campo " + field.name + " deve ser um número inteiro.");
        }
        if (field.type == FieldType::String) {
            // A string field needs a size from 1 to INT_MAX so that it fits FieldDef::size.
            if (!present[2] || width < 1 || width > std::numeric_limits<int>::max()) {
                fail("o campo " + field.name + " do tipo string deve ter um tamanho positivo.");
            }
            field.size = int(width);
        } else if (width != 0) {
            fail("o campo " + field.name + " do tipo " + std::string(fieldTypeName(field.type)) +
                 " não tem tamanho.");
        }
        return field;
    }

    Value fieldValue(element value, const FieldDef& field, const RowPlace& place) const {
        const element_type kind = value.type();
        // Null is accepted for every field type.
        if (kind == element_type::NULL_VALUE) return {};
        auto refuse = [&](std::string_view detail) {
            fail(place.text() + ", campo " + field.name + ": " + std::string(detail) + ".");
        };
        auto refuseKind = [&](std::string_view expected) {
            refuse("esperado " + std::string(expected) + ", mas veio " +
                   std::string(kindName(kind)));
        };
        switch (field.type) {
            case FieldType::Integer: {
                std::int64_t number = 0;
                // simdjson uses UINT64 only for integers above the int64 range, so such a value is
                // reported as out of range rather than as the wrong kind.
                if (kind == element_type::UINT64) refuse("número inteiro fora do intervalo");
                // A number with a fraction or an exponent, even 12.0, is a DOUBLE and fails here.
                if (value.get(number) != simdjson::SUCCESS) refuseKind("um número inteiro");
                return number;
            }
            case FieldType::Float: {
                double number = 0;
                if (value.get(number) != simdjson::SUCCESS) refuseKind("um número");
                return number;
            }
            default:
                break;
        }
        std::string_view text;
        if (value.get(text) != simdjson::SUCCESS) refuseKind("um texto");
        // A NUL byte inside text is refused for every text type.
        if (std::memchr(text.data(), 0, text.size()) != nullptr) {
            refuse("texto com caractere nulo");
        }
        switch (field.type) {
            case FieldType::String: {
                // A character is at least one byte: short texts need no counting.
                if (text.size() > std::size_t(field.size)) {
                    // Only texts longer in bytes than the size are counted. With size 4, "ação"
                    // has six bytes but four characters, so it passes.
                    const std::size_t length = codePoints(text);
                    if (length > std::size_t(field.size)) {
                        refuse("texto com " + std::to_string(length) +
                               " caracteres excede o tamanho " + std::to_string(field.size));
                    }
                }
                break;
            }
            case FieldType::Date:
                if (!isDate(text))
                    refuse(std::string(expectedForm(field.type)) + ": " + excerpt(text));
                break;
            case FieldType::DateTime:
                if (!isDateTime(text))
                    refuse(std::string(expectedForm(field.type)) + ": " + excerpt(text));
                break;
            case FieldType::Time:
                if (!isTime(text))
                    refuse(std::string(expectedForm(field.type)) + ": " + excerpt(text));
                break;
            default:
                break;
        }
        // The text is copied out because the element tree belongs to the parser, which is released
        // once parseWith returns.
        return std::string(text);
    }

    std::string_view document_;
};

// Anything other than the three operation texts fails, including an "op" that is not text.
ChangeOp changeOp(const Decoder& decoder, element value, std::size_t index) {
    std::string_view text;
    if (value.get(text) == simdjson::SUCCESS) {
        if (text == "insert") return ChangeOp::Insert;
        if (text == "update") return ChangeOp::Update;
        if (text == "delete") return ChangeOp::Delete;
    }
    decoder.fail("a alteração " + std::to_string(index + 1) +
                 " tem uma operação desconhecida (esperado insert, update ou delete).");
}

std::string_view parseErrorText(simdjson::error_code error) {
    // Each simdjson error that has a message of its own maps to it; any other error is reported as
    // invalid JSON.
    switch (error) {
        case simdjson::UTF8_ERROR:
            return "o texto não é UTF-8 válido.";
        case simdjson::EMPTY:
            return "o documento está vazio.";
        case simdjson::DEPTH_ERROR:
            return "o documento tem aninhamento profundo demais.";
        case simdjson::NUMBER_ERROR:
        case simdjson::NUMBER_OUT_OF_RANGE:
            return "o documento tem um número inválido.";
        case simdjson::CAPACITY:
        case simdjson::MEMALLOC:
            return "o documento é grande demais.";
        default:
            return "o documento não é um JSON válido.";
    }
}

// Parses `json` and hands the root to `convert`.
template <typename Convert>
auto parseWith(std::string_view json, std::string_view document, Convert convert) {
    // The parsed tree lives only until parseWith returns, so convert must copy everything it
    // keeps.
    const JsonDocument parsed(json);
    if (parsed.error() != simdjson::SUCCESS) {
        throw PacketError(std::string(document) + std::string(parseErrorText(parsed.error())));
    }
    return convert(parsed.root());
}

}  // namespace

DataPacket dataPacketFrom(element value) {
    const Decoder decoder(kPacket);
    std::array<bool, 2> present{};
    auto [fields, rows] = decoder.members<2>(value, {"fields", "rows"}, present, "o pacote");
    if (!present[0] || !present[1]) decoder.fail("o pacote deve ter \"fields\" e \"rows\".");
    DataPacket packet;
    // Fields are decoded before rows because each row is checked against them.
    packet.fields = decoder.fields(fields);
    array list;
    if (rows.get(list) != simdjson::SUCCESS) decoder.fail("\"rows\" deve ser uma lista.");
    // list.size() serves only to reserve space; the loop still reads every row.
    packet.rows.reserve(list.size());
    for (element item : list) {
        packet.rows.push_back(
            decoder.row(item, packet.fields, RowPlace{"a linha", packet.rows.size()}));
    }
    return packet;
}

ChangeLog changeLogFrom(element value) {
    const Decoder decoder(kChangeLog);
    std::array<bool, 2> present{};
    auto [fields, changes] =
        decoder.members<2>(value, {"fields", "changes"}, present, "o registro de alterações");
    if (!present[0] || !present[1]) {
        decoder.fail("o registro de alterações deve ter \"fields\" e \"changes\".");
    }
    ChangeLog log;
    log.fields = decoder.fields(fields);
    array list;
    if (changes.get(list) != simdjson::SUCCESS) decoder.fail("\"changes\" deve ser uma lista.");
    log.changes.reserve(list.size());
    for (element item : list) {
        const std::size_t index = log.changes.size();
        // Unlike a packet's rows, each change builds its place text up front, because members and
        // the messages take it as text.
        const std::string place = RowPlace{"a alteração", index}.text();
        std::array<bool, 3> has{};
        auto [op, oldRow, newRow] = decoder.members<3>(item, {"op", "old", "new"}, has, place);
        if (!has[0]) decoder.fail(place + " não tem \"op\".");
        Change change;
        change.op = changeOp(decoder, op, index);
        // An insert carries only new values, a delete only old ones and an update both; a missing
        // or extra member fails.
        const bool wantsOld = change.op != ChangeOp::Insert;
        const bool wantsNew = change.op != ChangeOp::Delete;
        if (has[1] != wantsOld || has[2] != wantsNew) {
            // kRule is indexed by int(change.op), so its entries must keep the order insert,
            // update, delete of ChangeOp's values.
            static constexpr std::string_view kRule[] = {"uma inclusão traz só \"new\"",
                                                         "uma alteração traz \"old\" e \"new\"",
                                                         "uma exclusão traz só \"old\""};
            decoder.fail(place + ": " + std::string(kRule[int(change.op)]) + ".");
        }
        if (wantsOld) {
            // The old and new values of a change are each checked against the log's fields, just
            // like packet rows.
            change.oldValues =
                decoder.row(oldRow, log.fields, {"a alteração", index, "valores antigos"});
        }
        if (wantsNew) {
            change.newValues =
                decoder.row(newRow, log.fields, {"a alteração", index, "valores novos"});
        }
        log.changes.push_back(std::move(change));
    }
    return log;
}

DataPacket parseDataPacket(std::string_view json) {
    // Both entry points throw PacketError, whether the JSON fails to parse or fails a check.
    return parseWith(json, kPacket, [](element root) { return dataPacketFrom(root); });
}

ChangeLog parseChangeLog(std::string_view json) {
    return parseWith(json, kChangeLog, [](element root) { return changeLogFrom(root); });
}

}  // namespace vnd
