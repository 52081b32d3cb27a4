// Encoder of data packets and change logs. Hand-written because it runs over every value of
// every packet the server sends; it checks the structure it relies on (row widths, value kinds,
// finite numbers, UTF-8 text) and leaves the output as it was when it refuses a packet.

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// Writes into the free end of a string: room is made once per value, then bytes are stored
// through a pointer, without a capacity check per byte. finish() trims the string to what
// was written.
class Sink {
public:
    explicit Sink(std::string& out) : out_(out), used_(out.size()) {}
    // Continues a sink whose output ends at `used` (the string may hold room beyond it).
    Sink(std::string& out, std::size_t used) : out_(out), used_(used) {}

    char* room(std::size_t bytes) {
        if (out_.size() - used_ < bytes)
            out_.resize(std::max(out_.size() * 2, used_ + bytes + 4096));
        return out_.data() + used_;
    }
    void advance(const char* to) { used_ = std::size_t(to - out_.data()); }
    void put(char c) {
        *room(1) = c;
        ++used_;
    }
    void put(std::string_view text) {
        std::memcpy(room(text.size()), text.data(), text.size());
        used_ += text.size();
    }
    void finish() { out_.resize(used_); }
    std::size_t used() const { return used_; }

private:
    std::string& out_;
    std::size_t used_;
};

// The longest start of `text`, in whole blocks of eight bytes, that needs no escape, and
// whether it holds bytes beyond ASCII. Most texts are copied whole by this scan alone.
struct PlainPrefix {
    std::size_t length = 0;
    bool beyondAscii = false;
};

PlainPrefix plainPrefix(std::string_view text) {
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    auto hasZeroByte = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
    PlainPrefix prefix;
    std::uint64_t high = 0;
    while (prefix.length + 8 <= text.size()) {
        std::uint64_t block;
        std::memcpy(&block, text.data() + prefix.length, 8);
        // Bytes below 0x20, '"' and '\\' need an escape; bytes from 0x80 are left out of the
        // below-0x20 test (their subtraction does not borrow into a clear high bit).
        const std::uint64_t control = (block - 0x20 * ones) & ~block & highs;
        const std::uint64_t quote = hasZeroByte(block ^ ('"' * ones));
        const std::uint64_t backslash = hasZeroByte(block ^ ('\\' * ones));
        if ((control | quote | backslash) != 0) break;
        high |= block & highs;
        prefix.length += 8;
    }
    prefix.beyondAscii = high != 0;
    return prefix;
}

// Writes `text` quoted and escaped; throws PacketError, having written nothing, when it is not
// UTF-8.
void writeString(Sink& sink, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    const PlainPrefix plain = plainPrefix(text);
    std::size_t tail = text.size() - plain.length;
    if (tail > 4096) {  // a long text with escapes: room for exactly what it needs
        for (std::size_t i = plain.length; i < text.size(); ++i) {
            const char escape = kEscape[static_cast<unsigned char>(text[i])];
            tail += escape == 0 ? 0 : escape == 'u' ? 5 : 1;
        }
    } else {
        tail *= 6;  // "\u00XX" is the longest escape
    }
    char* p = sink.room(plain.length + tail + 2);
    *p++ = '"';
    std::memcpy(p, text.data(), plain.length);
    p += plain.length;
    bool beyondAscii = plain.beyondAscii;
    for (std::size_t i = plain.length; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        beyondAscii |= byte >= 0x80;
        const char escape = kEscape[byte];
        if (escape == 0) {
            *p++ = char(byte);
            continue;
        }
        *p++ = '\\';
        *p++ = escape;
        if (escape == 'u') {
            *p++ = '0';
            *p++ = '0';
            *p++ = hex[byte >> 4];
            *p++ = hex[byte & 0xF];
        }
    }
    *p++ = '"';
    if (beyondAscii && !simdjson::validate_utf8(text.data(), text.size())) {
        throw PacketError("Texto com codificação inválida (não é UTF-8).");
    }
    sink.advance(p);
}

void writeInteger(Sink& sink, std::int64_t value) {
    char* p = sink.room(24);
    sink.advance(std::to_chars(p, p + 24, value).ptr);
}

// Most stored numbers (prices, rates, quantities) have a few decimals: their text is the
// nearest number with that many decimals when it denotes the same double. The test is exact:
// with m and 10^d exactly representable, the division m / 10^d rounds the same rational to the
// nearest double as reading the text back does. Other numbers take the costly general
// conversion. Returns the end of the text, or null.
char* writeFewDecimals(char* p, double value) {
    static constexpr double kScale[] = {1, 10, 100, 1000, 10000};
    constexpr double kExactIntegers = 9007199254740992.0;  // 2^53
    const double magnitude = std::fabs(value);
    for (int decimals = 0; decimals <= 4; ++decimals) {
        const double scaled = magnitude * kScale[decimals];
        if (scaled >= kExactIntegers) return nullptr;
        const auto m = std::uint64_t(scaled + 0.5);
        if (double(m) / kScale[decimals] != magnitude) continue;
        char digits[24];
        const auto count = int(std::to_chars(digits, digits + sizeof digits, m).ptr - digits);
        if (value < 0) *p++ = '-';
        if (count <= decimals) {  // 0.0xy: zeros between the point and the digits
            *p++ = '0';
            *p++ = '.';
            for (int i = count; i < decimals; ++i) *p++ = '0';
            std::memcpy(p, digits, std::size_t(count));
            return p + count;
        }
        const int whole = count - decimals;
        std::memcpy(p, digits, std::size_t(whole));
        p += whole;
        if (decimals == 0) return p;
        *p++ = '.';
        std::memcpy(p, digits + whole, std::size_t(decimals));
        return p + decimals;
    }
    return nullptr;
}

// `value` is finite.
void writeFiniteDouble(Sink& sink, double value) {
    if (value == 0) {
        sink.put(std::signbit(value) ? "-0.0" : "0");  // "-0" would read back as the integer 0
        return;
    }
    char* p = sink.room(32);
    char* end = writeFewDecimals(p, value);
    if (end == nullptr) {
        // The shortest text that reads back as exactly the same double, in exponent form when
        // it would be a long run of digits: readers take those as integers, which overflow.
        const auto format = std::fabs(value) < 9007199254740992.0 ? std::chars_format::general
                                                                  : std::chars_format::scientific;
        end = std::to_chars(p, p + 32, value, format).ptr;
    }
    sink.advance(end);
}

void writeDouble(Sink& sink, double value, const RowPlace& place, const FieldDef& field) {
    if (!std::isfinite(value)) {
        throw PacketError(place.at(field) + "número não finito não pode ser enviado.");
    }
    writeFiniteDouble(sink, value);
}

void writeFields(Sink& sink, const std::vector<FieldDef>& fields) {
    sink.put("\"fields\":[");
    bool first = true;
    for (const FieldDef& field : fields) {
        if (!first) sink.put(',');
        first = false;
        sink.put("{\"name\":");
        writeString(sink, field.name);
        sink.put(",\"type\":\"");
        sink.put(fieldTypeName(field.type));
        sink.put('"');
        if (field.type == FieldType::String) {
            sink.put(",\"size\":");
            writeInteger(sink, field.size);
        }
        sink.put('}');
    }
    sink.put(']');
}

[[noreturn]] void wrongKind(const RowPlace& place, const FieldDef& field, std::string_view held) {
    throw PacketError(place.at(field) + "um campo do tipo " +
                      std::string(fieldTypeName(field.type)) + " não aceita " + std::string(held) +
                      ".");
}

// One value of a row, a Value or a ValueView, checked against its field's type.
template <typename AnyValue>
void writeValue(Sink& sink, const AnyValue& value, const FieldDef& field, const RowPlace& place) {
    using Text = std::conditional_t<std::is_same_v<AnyValue, Value>, std::string, std::string_view>;
    const bool numeric = field.type == FieldType::Integer || field.type == FieldType::Float;
    if (const auto* text = std::get_if<Text>(&value)) {
        if (numeric) wrongKind(place, field, "texto");
        try {
            writeString(sink, *text);
        } catch (const PacketError&) {
            throw PacketError(place.at(field) + "texto com codificação inválida (não é UTF-8).");
        }
    } else if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        if (!numeric) wrongKind(place, field, "um número");
        writeInteger(sink, *integer);
    } else if (const auto* number = std::get_if<double>(&value)) {
        if (field.type != FieldType::Float) wrongKind(place, field, "um número com decimais");
        writeDouble(sink, *number, place, field);
    } else {
        sink.put("null");
    }
}

[[noreturn]] void wrongWidth(const RowPlace& place, std::size_t values, std::size_t fields) {
    throw PacketError(std::string(place.document) + place.text() + " tem " +
                      std::to_string(values) + " valores para " + std::to_string(fields) +
                      " campos.");
}

void writeRow(Sink& sink, const Row& row, const std::vector<FieldDef>& fields,
              const RowPlace& place) {
    if (row.size() != fields.size()) wrongWidth(place, row.size(), fields.size());
    sink.put('[');
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i != 0) sink.put(',');
        writeValue(sink, row[i], fields[i], place);
    }
    sink.put(']');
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

void writeChange(Sink& sink, const Change& change, const std::vector<FieldDef>& fields,
                 std::size_t index) {
    const bool wantsOld = change.op != ChangeOp::Insert;
    const bool wantsNew = change.op != ChangeOp::Delete;
    if ((!wantsOld && !change.oldValues.empty()) || (!wantsNew && !change.newValues.empty())) {
        throw PacketError(std::string(kChangeLog) + "a alteração " + std::to_string(index + 1) +
                          " (" + std::string(opName(change.op)) +
                          ") traz valores que essa operação não usa.");
    }
    sink.put("{\"op\":\"");
    sink.put(opName(change.op));
    sink.put('"');
    if (wantsOld) {
        sink.put(",\"old\":");
        writeRow(sink, change.oldValues, fields,
                 {kChangeLog, "alteração", index, "valores antigos"});
    }
    if (wantsNew) {
        sink.put(",\"new\":");
        writeRow(sink, change.newValues, fields, {kChangeLog, "alteração", index, "valores novos"});
    }
    sink.put('}');
}

// Runs an encoder over a sink on `out`; when it refuses its input, `out` is left as it was.
template <typename Encode>
void appendAllOrNothing(std::string& out, Encode encode) {
    const std::size_t before = out.size();
    try {
        Sink sink(out);
        encode(sink);
        sink.finish();
    } catch (...) {
        out.resize(before);
        throw;
    }
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
    appendAllOrNothing(out, [&](Sink& sink) { writeString(sink, text); });
}

void appendJsonNumber(std::string& out, double number) {
    if (!std::isfinite(number)) throw PacketError("Número não finito não pode ser enviado.");
    appendAllOrNothing(out, [&](Sink& sink) { writeFiniteDouble(sink, number); });
}

void appendJson(std::string& out, const DataPacket& packet) {
    appendAllOrNothing(out, [&](Sink& sink) {
        sink.put('{');
        writeFields(sink, packet.fields);
        sink.put(",\"rows\":[");
        for (std::size_t r = 0; r < packet.rows.size(); ++r) {
            if (r != 0) sink.put(',');
            writeRow(sink, packet.rows[r], packet.fields, {kPacket, "linha", r});
        }
        sink.put("]}");
    });
}

PacketJsonWriter::PacketJsonWriter(std::string& out, std::vector<FieldDef> fields)
    : out_(out), used_(out.size()), fields_(std::move(fields)) {
    Sink sink(out_, used_);
    sink.put('{');
    writeFields(sink, fields_);
    sink.put(",\"rows\":[");
    used_ = sink.used();
}

void PacketJsonWriter::row(const Row& values) {
    Sink sink(out_, used_);
    if (rows_ != 0) sink.put(',');
    writeRow(sink, values, fields_, {kPacket, "linha", rows_});
    used_ = sink.used();
    ++rows_;
}

void PacketJsonWriter::beginRow() {
    Sink sink(out_, used_);
    sink.put(rows_ == 0 ? "[" : ",[");
    used_ = sink.used();
    column_ = 0;
}

void PacketJsonWriter::value(const ValueView& value) {
    const RowPlace place{kPacket, "linha", rows_};
    if (column_ == fields_.size()) wrongWidth(place, column_ + 1, fields_.size());
    Sink sink(out_, used_);
    if (column_ != 0) sink.put(',');
    writeValue(sink, value, fields_[column_], place);
    used_ = sink.used();
    ++column_;
}

void PacketJsonWriter::endRow() {
    if (column_ != fields_.size()) wrongWidth({kPacket, "linha", rows_}, column_, fields_.size());
    Sink sink(out_, used_);
    sink.put(']');
    used_ = sink.used();
    ++rows_;
}

void PacketJsonWriter::finish() {
    Sink sink(out_, used_);
    sink.put("]}");
    sink.finish();
}

void appendJson(std::string& out, const ChangeLog& changes) {
    appendAllOrNothing(out, [&](Sink& sink) {
        sink.put('{');
        writeFields(sink, changes.fields);
        sink.put(",\"changes\":[");
        for (std::size_t c = 0; c < changes.changes.size(); ++c) {
            if (c != 0) sink.put(',');
            writeChange(sink, changes.changes[c], changes.fields, c);
        }
        sink.put("]}");
    });
}

}  // namespace vnd
