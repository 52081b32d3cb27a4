/*
 * Tests the JSON form of data packets and change logs. It covers exact round trips of every field
 * type, the compact wire text, refusal of malformed input with a message naming the reason, the
 * encoder's own checks, the streaming writer, and decoding from part of a larger document.
 * Refusals are PacketError, whose text starts with a prefix naming the kind of document. Messages
 * are matched by substring, so each case pins only the words that explain its fault.
 */
#include "gateway/packet_json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "gateway/packet_json_dom.h"

namespace vnd {
namespace {

using ::testing::HasSubstr;

std::vector<FieldDef> everyType() {
    return {{"CDFILIAL", FieldType::String, 4},  {"NMFILIAL", FieldType::String, 22},
            {"DSOBSERV", FieldType::Memo, 0},    {"NRSEQ", FieldType::Integer, 0},
            {"VRALIQ", FieldType::Float, 0},     {"DTINICIO", FieldType::Date, 0},
            {"DTALTER", FieldType::DateTime, 0}, {"HRABERT", FieldType::Time, 0}};
}

// The rows test edges. "Razão Social Ação Ltda" is exactly 22 characters but 25 bytes, filling
// NMFILIAL. "São " fills the size-4 code with a trailing space that must survive. There are
// control characters, characters outside the basic plane, the int64 limits, the largest double and
// the smallest subnormal, the earliest and latest dates, and both an empty string and a null.
DataPacket samplePacket() {
    DataPacket p;
    p.fields = everyType();
    p.rows = {
        {std::string("0001"), std::string("Razão Social Ação Ltda"),
         std::string("linha 1\nlinha 2\t\"aspas\" \\ barra \x01 fim"), std::int64_t{42}, 0.1,
         std::string("2024-02-29"), std::string("2026-12-12T16:58:00.125"),
         std::string("23:59:59")},
        {std::string("São "), Value{}, Value{}, std::numeric_limits<std::int64_t>::min(),
         1.7976931348623157e308, Value{}, std::string("2026-01-01T00:00:00"),
         std::string("00:00:00")},
        {Value{}, std::string(""), std::string("€ 𝄞 emoji 😀"),
         std::numeric_limits<std::int64_t>::max(), 5e-324, std::string("0001-01-01"), Value{},
         Value{}},
        {std::string("0002"), std::string("São João"), std::string(), std::int64_t{-7}, -2.5e-7,
         std::string("9999-12-31"), Value{}, Value{}},
    };
    return p;
}

TEST(PacketJson, DataPacketRoundTripsEveryTypeExactly) {
    const DataPacket packet = samplePacket();
    const DataPacket back = parseDataPacket(toJson(packet));
    EXPECT_EQ(back, packet);
    // Re-encoding the decoded packet must give the same text, so encoding is deterministic for
    // equal packets.
    EXPECT_EQ(toJson(back), toJson(packet));
}

// The fixed values include negative zero, the smallest normal double, 0.1 + 0.2 (which differs
// from 0.3) and amounts whose shortest decimal form has many digits.
TEST(PacketJson, DoublesReadBackBitForBit) {
    DataPacket p;
    p.fields = {{"VR", FieldType::Float, 0}};
    for (double d :
         {0.1, 1.0 / 3.0, 123456.789, -0.0, 1e21, 4.35, 2.2250738585072014e-308, 0.1 + 0.2, -1.65,
          1e-4, 9.99e-5, 123.4567, 99999999999999.99, 1e14, 7.0, -12345678.9}) {
        p.rows.push_back({d});
    }
    // Random bit patterns, and amounts with up to four decimals as prices and rates have.
    std::uint64_t state = 12345;
    auto next = [&state] {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    };
    for (int i = 0; i < 20000; ++i) {
        double d;
        const std::uint64_t bits = next();
        std::memcpy(&d, &bits, sizeof d);
        // The 64 random bits are read as a double. NaN and infinities are skipped because the
        // encoder refuses non-finite numbers.
        if (std::isfinite(d)) p.rows.push_back({d});
        const double scale[] = {1, 10, 100, 1000, 10000};
        // An integer in [-1e9, 1e9) is divided by 10^(i % 5). For example, when i is 3 the draw
        // -123456789 becomes -123456.789, the kind of decimal a double cannot hold exactly.
        p.rows.push_back({double(std::int64_t(next() % 2000000000) - 1000000000) / scale[i % 5]});
    }
    const DataPacket back = parseDataPacket(toJson(p));
    ASSERT_EQ(back.rows.size(), p.rows.size());
    for (std::size_t i = 0; i < p.rows.size(); ++i) {
        const double want = std::get<double>(p.rows[i][0]);
        const double got = std::get<double>(back.rows[i][0]);
        EXPECT_EQ(got, want);
        // EXPECT_EQ treats 0.0 and -0.0 as equal, so the sign is compared separately.
        EXPECT_EQ(std::signbit(got), std::signbit(want)) << i;
    }
}

TEST(PacketJson, LongTextsRoundTripWhateverTheirEscapes) {
    DataPacket p;
    p.fields = {{"TX", FieldType::Memo, 0}};
    std::string mixed;
    for (int i = 0; i < 2000; ++i) mixed += "linha \"ç\"\n\t\x01 \\";
    // The long texts are: 2000 repeats that mix characters needing escapes with plain ones, 9000
    // newlines that all need escaping, and one control character at the very end of a long plain
    // run.
    p.rows = {{mixed}, {std::string(9000, '\n')}, {std::string(9000, 'a') + "\x1f"}};
    EXPECT_EQ(parseDataPacket(toJson(p)), p);
}

TEST(PacketJson, WireFormIsCompactAndEscaped) {
    DataPacket p;
    p.fields = {{"CDFILIAL", FieldType::String, 4},
                {"NR", FieldType::Integer, 0},
                {"VR", FieldType::Float, 0},
                {"DS", FieldType::Memo, 0}};
    p.rows = {{std::string("0001"), std::int64_t{-3}, 2.5, std::string("a\"b\\c\n\x1f/é")},
              {Value{}, Value{}, std::int64_t{7}, Value{}}};
    EXPECT_EQ(toJson(p), R"({"fields":[{"name":"CDFILIAL","type":"string","size":4},)"
                         R"({"name":"NR","type":"integer"},{"name":"VR","type":"float"},)"
                         R"({"name":"DS","type":"memo"}],)"
                         R"("rows":[["0001",-3,2.5,"a\"b\\c\n\u001f/é"],[null,null,7,null]]})");
}

// On the wire, an insert has only "new", a delete only "old" and an update both; a missing side is
// left out rather than written as null.
TEST(PacketJson, ChangeLogRoundTripsWithItsWireForm) {
    ChangeLog log;
    log.fields = {{"CDFILIAL", FieldType::String, 4}, {"NMFILIAL", FieldType::String, 40}};
    log.changes = {
        {ChangeOp::Insert, {}, {std::string("0003"), std::string("Ação")}},
        {ChangeOp::Update, {std::string("0001"), Value{}}, {std::string("0001"), std::string("X")}},
        {ChangeOp::Delete, {std::string("0002"), std::string("Y")}, {}},
    };
    const std::string json = toJson(log);
    EXPECT_EQ(json, R"({"fields":[{"name":"CDFILIAL","type":"string","size":4},)"
                    R"({"name":"NMFILIAL","type":"string","size":40}],"changes":[)"
                    R"({"op":"insert","new":["0003","Ação"]},)"
                    R"({"op":"update","old":["0001",null],"new":["0001","X"]},)"
                    R"({"op":"delete","old":["0002","Y"]}]})");
    EXPECT_EQ(parseChangeLog(json), log);
}

// With size 8, "São João" is 8 characters (10 bytes) and is accepted, while "São Joãos" is 9
// characters and is refused, so the limit counts characters.
TEST(PacketJson, StringSizeCountsCharactersNotBytes) {
    const std::string head = R"({"fields":[{"name":"NM","type":"string","size":8}],"rows":[[")";
    EXPECT_EQ(std::get<std::string>(parseDataPacket(head + "São João\"]]}").rows[0][0]),
              "São João");
    EXPECT_THAT([&] { parseDataPacket(head + "São Joãos\"]]}"); },
                ::testing::ThrowsMessage<PacketError>(
                    HasSubstr("texto com 9 caracteres excede o tamanho 8")));
}

// Members may come in any order ("rows" before "fields"). The integer 3 in a float field decodes
// as the double 3.0. A non-string field may give size 0, while a nonzero size is refused, as a
// case below shows.
TEST(PacketJson, IntegersAcceptedAsFloatsAndNonStringSizesMayBeZero) {
    const DataPacket p = parseDataPacket(R"({"rows":[[3,4]],"fields":[{"name":"A","type":"float"},)"
                                         R"({"name":"B","type":"integer","size":0}]})");
    EXPECT_EQ(p.rows[0][0], Value{3.0});
    EXPECT_EQ(p.rows[0][1], Value{std::int64_t{4}});
}

struct Malformed {
    const char* json;
    const char* message;
};

// A valid string field of size 4, reused by the cases that test rows.
const std::string kField = R"({"name":"CD","type":"string","size":4})";
// An unfinished prefix; each case completes it with a type name and a one-value row.
const std::string kTyped = R"({"fields":[{"name":"X","type":")";

TEST(PacketJson, MalformedDataPacketsAreRefusedWithTheirReason) {
    // The cases move from the outside in: an empty or broken document, then encoding, shape,
    // members, field definitions, row width, value kinds, and finally the formats of each type.
    // Notable refusals are 1e3 for an integer even though its value is whole, 2025-02-29 in a
    // non-leap year, year 0000, a one-digit month, and a fraction with no digits or with four
    // digits, while ".125" is accepted in samplePacket.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "o documento está vazio"},
        {R"({"fields":[)", "não é um JSON válido"},
        {"{\"fields\":[],\"rows\":[[\"\xff\"]]}", "não é UTF-8 válido"},
        {"[]", "o pacote deve ser um objeto, mas é uma lista"},
        {R"({"fields":[]})", "deve ter \"fields\" e \"rows\""},
        {R"({"fields":[],"rows":[],"extra":1})", "membro desconhecido \"extra\""},
        {R"({"fields":[],"fields":[],"rows":[]})", "repete o membro \"fields\""},
        {R"({"fields":{},"rows":[]})", "\"fields\" deve ser uma lista"},
        {R"({"fields":[],"rows":{}})", "\"rows\" deve ser uma lista"},
        {R"({"fields":[{"name":"CD"}],"rows":[]})", "deve ter \"name\" e \"type\""},
        {R"({"fields":[{"name":"","type":"memo"}],"rows":[]})", "nome em texto, não vazio"},
        {R"({"fields":[{"name":"CD","type":"blob"}],"rows":[]})", "tipo desconhecido \"blob\""},
        {R"({"fields":[{"name":"CD","type":"string"}],"rows":[]})", "deve ter um tamanho positivo"},
        {R"({"fields":[{"name":"CD","type":"string","size":0}],"rows":[]})", "tamanho positivo"},
        {R"({"fields":[{"name":"CD","type":"string","size":"4"}],"rows":[]})",
         "deve ser um número inteiro"},
        {R"({"fields":[{"name":"CD","type":"integer","size":4}],"rows":[]})", "não tem tamanho"},
        {"{\"fields\":[" + kField + "," + R"({"name":"cd","type":"memo"}],"rows":[]})",
         "o campo \"cd\" aparece duas vezes"},
        {"{\"fields\":[" + kField + "],\"rows\":[[\"1\",\"2\"]]}",
         "a linha 1 tem 2 valores para 1 campos"},
        {"{\"fields\":[" + kField + "],\"rows\":[[\"1\"],[]]}", "a linha 2 tem 0 valores"},
        {"{\"fields\":[" + kField + "],\"rows\":[\"1\"]}", "a linha 1 deve ser uma lista"},
        {"{\"fields\":[" + kField + "],\"rows\":[[12]]}",
         "a linha 1, campo CD: esperado um texto, mas veio um número"},
        {"{\"fields\":[" + kField + "],\"rows\":[[\"a\\u0000b\"]]}", "caractere nulo"},
        {kTyped + R"(integer"}],"rows":[[1.5]]})", "esperado um número inteiro"},
        {kTyped + R"(integer"}],"rows":[[1e3]]})", "esperado um número inteiro"},
        {kTyped + R"(integer"}],"rows":[[18446744073709551615]]})", "fora do intervalo"},
        {kTyped + R"(integer"}],"rows":[["1"]]})", "mas veio um texto"},
        {kTyped + R"(float"}],"rows":[[true]]})", "esperado um número, mas veio um valor lógico"},
        {kTyped + R"(memo"}],"rows":[[{}]]})", "esperado um texto, mas veio um objeto"},
        {kTyped + R"(date"}],"rows":[["2025-02-29"]]})", "data inválida (esperado AAAA-MM-DD)"},
        {kTyped + R"(date"}],"rows":[["2024-13-01"]]})", "data inválida"},
        {kTyped + R"(date"}],"rows":[["0000-01-01"]]})", "data inválida"},
        {kTyped + R"(date"}],"rows":[["2024-1-01"]]})", "data inválida"},
        {kTyped + R"(date"}],"rows":[["2024-04-31"]]})", "\"2024-04-31\""},
        {kTyped + R"(date"}],"rows":[["2024-01-01T00:00:00"]]})", "data inválida"},
        {kTyped + R"(time"}],"rows":[["24:00:00"]]})", "hora inválida (esperado HH:MM:SS)"},
        {kTyped + R"(time"}],"rows":[["12:60:00"]]})", "hora inválida"},
        {kTyped + R"(time"}],"rows":[["12:00"]]})", "hora inválida"},
        {kTyped + R"(datetime"}],"rows":[["2024-01-01 10:00:00"]]})", "data e hora inválidas"},
        {kTyped + R"(datetime"}],"rows":[["2024-01-01T10:00:00."]]})", "data e hora inválidas"},
        {kTyped + R"(datetime"}],"rows":[["2024-01-01T10:00:00.1234"]]})", "data e hora"},
        {kTyped + R"(datetime"}],"rows":[["2024-01-01T10:00:61"]]})", "data e hora inválidas"},
    };
    // An accepted input records a failure. A different exception type escapes the loop and fails
    // the test.
    for (const auto& [json, message] : cases) {
        try {
            parseDataPacket(json);
            ADD_FAILURE() << "accepted: " << json;
        } catch (const PacketError& e) {
            EXPECT_THAT(e.what(), HasSubstr(message)) << json;
            EXPECT_THAT(e.what(), ::testing::StartsWith("Pacote de dados inválido: ")) << json;
        }
    }
}

TEST(PacketJson, MalformedChangeLogsAreRefusedWithTheirReason) {
    const std::string head = "{\"fields\":[" + kField + "],\"changes\":[";
    // The first case shows that a data packet is refused as a change log, because "rows" is
    // unknown there. Changes are numbered from 1, and a message names which side, old or new, is
    // at fault. A "new" given as null still counts as present, so the delete case with it is
    // refused.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"fields":[],"rows":[]})", "membro desconhecido \"rows\""},
        {head + R"({"new":["1"]}]})", "a alteração 1 não tem \"op\""},
        {head + R"({"op":"upsert","new":["1"]}]})", "operação desconhecida"},
        {head + R"({"op":1,"new":["1"]}]})", "operação desconhecida"},
        {head + R"({"op":"insert","old":["1"],"new":["1"]}]})", "uma inclusão traz só \"new\""},
        {head + R"({"op":"update","new":["1"]}]})", "uma alteração traz \"old\" e \"new\""},
        {head + R"({"op":"delete","old":["1"],"new":null}]})", "uma exclusão traz só \"old\""},
        {head + R"({"op":"delete"}]})", "uma exclusão traz só \"old\""},
        {head + R"({"op":"insert","new":["1"]},{"op":"update","old":["1"],"new":[]}]})",
         "a alteração 2 (valores novos) tem 0 valores para 1 campos"},
        {head + R"({"op":"update","old":["12345"],"new":["1"]}]})",
         "a alteração 1 (valores antigos), campo CD: texto com 5 caracteres"},
        {head + R"({"op":"insert","new":["1"],"op":"insert"}]})", "repete o membro \"op\""},
        {head + R"(["insert"]]})", "a alteração 1 deve ser um objeto"},
    };
    for (const auto& [json, message] : cases) {
        try {
            parseChangeLog(json);
            ADD_FAILURE() << "accepted: " << json;
        } catch (const PacketError& e) {
            EXPECT_THAT(e.what(), HasSubstr(message)) << json;
            EXPECT_THAT(e.what(), ::testing::StartsWith("Registro de alterações inválido: "))
                << json;
        }
    }
}

TEST(PacketJson, EncoderRefusesUnsoundPacketsAndLeavesTheOutputAsItWas) {
    // For Integer, String and Memo the first row holds a value the field accepts, so the first
    // message can name row 2.
    auto packetWith = [](FieldType type, Value value) {
        DataPacket p;
        p.fields = {{"CD", type, type == FieldType::String ? 4 : 0}};
        p.rows = {{std::string("1")}};
        if (type != FieldType::String && type != FieldType::Memo) p.rows[0][0] = std::int64_t{1};
        p.rows.push_back({std::move(value)});
        return p;
    };
    const std::vector<std::pair<DataPacket, std::string>> cases = {
        {packetWith(FieldType::Integer, std::string("12")),
         "linha 2, campo CD: um campo do tipo integer não aceita texto"},
        {packetWith(FieldType::Integer, 1.5), "integer não aceita um número com decimais"},
        {packetWith(FieldType::Date, std::int64_t{20240101}), "date não aceita um número"},
        {packetWith(FieldType::Float, std::numeric_limits<double>::quiet_NaN()),
         "número não finito"},
        {packetWith(FieldType::Float, std::numeric_limits<double>::infinity()),
         "número não finito"},
        {packetWith(FieldType::Memo, std::string("Jo\xe3o")), "não é UTF-8"},
        {packetWith(FieldType::String, std::string("\xc3")), "não é UTF-8"},
    };
    for (const auto& [packet, message] : cases) {
        // appendJson appends to out; on a refusal out must keep exactly its previous text, with no
        // partial JSON left behind.
        std::string out = "prefixo";
        EXPECT_THAT([&] { appendJson(out, packet); },
                    ::testing::ThrowsMessage<PacketError>(HasSubstr(message)));
        EXPECT_EQ(out, "prefixo");
    }

    DataPacket narrow;
    // The encoder checks row width as the decoder does: one value for two fields is refused.
    narrow.fields = {{"A", FieldType::Integer, 0}, {"B", FieldType::Integer, 0}};
    narrow.rows = {{std::int64_t{1}}};
    EXPECT_THAT([&] { toJson(narrow); },
                ::testing::ThrowsMessage<PacketError>(HasSubstr("linha 1 tem 1 valores para 2")));

    ChangeLog log;
    log.fields = {{"A", FieldType::Integer, 0}};
    // A delete that carries new values is refused, and so is an update without new values.
    log.changes = {{ChangeOp::Delete, {std::int64_t{1}}, {std::int64_t{2}}}};
    EXPECT_THAT([&] { toJson(log); },
                ::testing::ThrowsMessage<PacketError>(HasSubstr("valores que essa operação")));
    log.changes = {{ChangeOp::Update, {std::int64_t{1}}, {}}};
    EXPECT_THAT([&] { toJson(log); }, ::testing::ThrowsMessage<PacketError>(
                                          HasSubstr("alteração 1 (valores novos) tem 0 valores")));
}

// Rows are written alternately whole and value by value. After finish, the appended text must
// equal toJson of the same packet.
TEST(PacketJson, WriterTakesRowsWholeOrValueByValueAndChecksTheirWidth) {
    const DataPacket packet = samplePacket();
    std::string out = "prefixo";
    PacketJsonWriter writer(out, packet.fields);
    for (std::size_t r = 0; r < packet.rows.size(); ++r) {
        if (r % 2 == 0) {
            writer.row(packet.rows[r]);
            continue;
        }
        writer.beginRow();
        for (const Value& value : packet.rows[r]) writer.value(viewOf(value));
        writer.endRow();
    }
    writer.finish();
    EXPECT_EQ(out, "prefixo" + toJson(packet));

    const std::vector<FieldDef> fields = {{"A", FieldType::Integer, 0}, {"B", FieldType::String, 4}};
    std::string shortRow;
    PacketJsonWriter shortWriter(shortRow, fields);
    shortWriter.beginRow();
    shortWriter.value(std::int64_t{1});
    EXPECT_THAT([&] { shortWriter.endRow(); },
                ::testing::ThrowsMessage<PacketError>(HasSubstr("linha 1 tem 1 valores para 2")));
    std::string longRow;
    PacketJsonWriter longWriter(longRow, fields);
    longWriter.row({std::int64_t{1}, std::string("a")});
    longWriter.beginRow();
    longWriter.value(std::int64_t{2});
    longWriter.value(std::string_view("b"));
    // A value past the row's width is refused at once, before endRow, and the message counts the
    // extra value: row 2 has 3 values for 2 fields.
    EXPECT_THAT([&] { longWriter.value(ValueView{}); },
                ::testing::ThrowsMessage<PacketError>(HasSubstr("linha 2 tem 3 valores para 2")));
    std::string wrongKind;
    PacketJsonWriter kindWriter(wrongKind, fields);
    kindWriter.beginRow();
    // The kind of each value is checked as it is written, against its field's type.
    EXPECT_THAT([&] { kindWriter.value(std::string_view("12")); },
                ::testing::ThrowsMessage<PacketError>(HasSubstr("integer não aceita texto")));
}

// The decoders take a simdjson element, so a packet nested inside another document decodes without
// being extracted as text. A packet is refused as a change log, and a boolean is refused as a
// packet.
TEST(PacketJson, DecodesPacketsInsideALargerDocument) {
    simdjson::dom::parser parser;
    const std::string doc = R"({"ok":true,"result":)" + toJson(samplePacket()) + "}";
    simdjson::dom::element root = parser.parse(doc);
    EXPECT_EQ(dataPacketFrom(root["result"]), samplePacket());
    EXPECT_THROW(changeLogFrom(root["result"]), PacketError);
    EXPECT_THROW(dataPacketFrom(root["ok"]), PacketError);
}

}  // namespace
}  // namespace vnd
