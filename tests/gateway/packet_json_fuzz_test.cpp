// Feeds deterministic mutations of valid packets to both decoders, and of a valid answer to
// the reader of answers. Every input must either decode (a packet into something that encodes
// and decodes back to itself) or be refused with the reader's own error; nothing else (a
// crash, a sanitizer report, another exception) is acceptable.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gateway/packet_json.h"
#include "gateway/remote_errors.h"
#include "gateway/result_packet.h"

namespace vnd {
namespace {

// splitmix64: a small generator whose sequence is the same on every platform.
class Random {
public:
    // The seed is the whole state, so equal seeds give equal sequences, and a failing input can be
    // produced again.
    explicit Random(std::uint64_t seed) : state_(seed) {}
    // Each call advances the state by a fixed odd step and then scrambles it, so consecutive
    // outputs look unrelated.
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Returns a value in [0, n); when n is zero it returns 0 instead of dividing by zero.
    std::size_t below(std::size_t n) { return n == 0 ? 0 : std::size_t(next() % n); }

private:
    std::uint64_t state_;
};

// The packet has one field of each of the seven types. Its texts hold accents, a quote, a
// backslash and a newline, and its values include a leap day, milliseconds, a huge float and
// nulls, so mutations start from a valid document that reaches every value check.
std::string seedPacket() {
    DataPacket p;
    p.fields = {{"CDFILIAL", FieldType::String, 4}, {"NMFILIAL", FieldType::String, 30},
                {"DSOBS", FieldType::Memo, 0},      {"NRSEQ", FieldType::Integer, 0},
                {"VRALIQ", FieldType::Float, 0},    {"DTINI", FieldType::Date, 0},
                {"DTALT", FieldType::DateTime, 0},  {"HRABE", FieldType::Time, 0}};
    p.rows = {{std::string("0001"), std::string("Razão Social Ação Ltda"), std::string("a\"b\\c\n"),
               std::int64_t{-12}, 0.25, std::string("2024-02-29"),
               std::string("2026-12-12T16:58:00.125"), std::string("08:30:00")},
              {std::string("0002"), std::string("São João"), Value{}, std::int64_t{7}, 1e300,
               Value{}, Value{}, Value{}}};
    return toJson(p);
}

// Holds one change of each operation: the insert has no old values and the delete has no new ones,
// matching the wire rules.
std::string seedChangeLog() {
    ChangeLog log;
    log.fields = {{"CDFILIAL", FieldType::String, 4},
                  {"VR", FieldType::Float, 0},
                  {"DT", FieldType::Date, 0}};
    log.changes = {{ChangeOp::Insert, {}, {std::string("0003"), 1.5, std::string("2020-01-01")}},
                   {ChangeOp::Update,
                    {std::string("0001"), Value{}, Value{}},
                    {std::string("0001"), 2.0, std::string("2021-12-31")}},
                   {ChangeOp::Delete, {std::string("0002"), 0.0, Value{}}, {}}};
    return toJson(log);
}

// Fragments that tend to break parsers. They include JSON punctuation and literals, numbers out of
// range (1e999 overflows a double, 18446744073709551616 is 2^64), escapes for a NUL and for a lone
// surrogate, bytes that are not valid UTF-8 on their own, an impossible date and member names.
const std::vector<std::string> kTokens = {"\"",
                                          "{",
                                          "}",
                                          "[",
                                          "]",
                                          ",",
                                          ":",
                                          "null",
                                          "true",
                                          "-",
                                          "0",
                                          "1e999",
                                          "-0",
                                          "\\",
                                          "\\u0000",
                                          "\\ud800",
                                          "\xc3",
                                          "\xff",
                                          "\"2024-02-30\"",
                                          "\"op\"",
                                          "\"fields\"",
                                          "\"size\":",
                                          "9999999999",
                                          "18446744073709551616",
                                          "\"ção\"",
                                          "[[",
                                          "]]",
                                          " ",
                                          "\n"};

// Applies one to four edits, each picked from six kinds. at lies in [0, size], so an insert may
// land at the end and a truncation may leave nothing.
std::string mutate(const std::string& seed, Random& random) {
    std::string s = seed;
    const std::size_t steps = 1 + random.below(4);
    for (std::size_t step = 0; step < steps; ++step) {
        const std::size_t at = random.below(s.size() + 1);
        switch (random.below(6)) {
            case 0:  // flip one byte
                // An earlier truncation may already have emptied the string.
                if (!s.empty()) s[random.below(s.size())] = char(random.next());
                break;
            case 1:  // truncate
                s.resize(at);
                break;
            case 2:  // insert a random byte
                // Only the low byte of the random number is kept, so any of the 256 byte values,
                // NUL included, can be inserted.
                s.insert(s.begin() + std::ptrdiff_t(at), char(random.next()));
                break;
            case 3:  // insert a token
                s.insert(at, kTokens[random.below(kTokens.size())]);
                break;
            case 4:  // delete a span
                // erase clamps the count at the end of the string, so when at equals size nothing
                // is removed.
                s.erase(at, random.below(12));
                break;
            default:  // duplicate a span
                // The start may equal the size, which copies nothing; otherwise up to 39 bytes are
                // copied, clamped at the end of the string.
                s.insert(at, s.substr(random.below(s.size() + 1), random.below(40)));
                break;
        }
    }
    return s;
}

// A decoded value must re-encode and decode back to itself. A PacketError is the expected refusal
// and counts as neither a success nor a failure, while any other std::exception fails the test.
template <typename Parse>
void expectDecodedOrRefused(const std::string& input, Parse parse, int& accepted) {
    try {
        const auto decoded = parse(input);
        ++accepted;
        // The encoder must accept whatever the decoder returned, and the round trip must give an
        // equal value.
        EXPECT_EQ(parse(toJson(decoded)), decoded) << input;
    } catch (const PacketError&) {
    } catch (const std::exception& e) {
        ADD_FAILURE() << "unexpected " << e.what() << " for " << input;
    }
}

TEST(PacketJsonFuzz, MutatedDocumentsAreDecodedSoundlyOrRefused) {
    // With a fixed seed, the same 20000 inputs are produced on every run.
    Random random(20261212);
    int accepted = 0;
    // Every input goes to both decoders, so a mutated packet also checks that parseChangeLog
    // refuses it, and the reverse; accepted counts both decoders together.
    for (const std::string& seed : {seedPacket(), seedChangeLog()}) {
        for (int i = 0; i < 10000; ++i) {
            const std::string input = mutate(seed, random);
            expectDecodedOrRefused(
                input, [](std::string_view j) { return parseDataPacket(j); }, accepted);
            expectDecodedOrRefused(
                input, [](std::string_view j) { return parseChangeLog(j); }, accepted);
        }
    }
    // Some mutations (spaces, a changed letter inside a text) leave the document valid; if none
    // were accepted, the mutations would no longer reach the value checks.
    EXPECT_GT(accepted, 50);
}

// An answer wraps two packets and several scalars in "result". A refusal here is a ConnectionError
// rather than a PacketError.
TEST(PacketJsonFuzz, MutatedAnswersAreReadSoundlyOrRefused) {
    Random random(7);
    const std::string packet = seedPacket();
    // The seed has "ok", a mixed "result" list and "refs", so mutations reach the checks for each
    // of those members.
    const std::string seed = R"({"ok":true,"result":[)" + packet + "," + packet +
                             R"(,"série","",1.5,null,true],"refs":["_0001_","T"]})";
    int accepted = 0;
    for (int i = 0; i < 10000; ++i) {
        const std::string input = mutate(seed, random);
        try {
            parseResultPacket(input);
            ++accepted;
        } catch (const ConnectionError&) {
        } catch (const std::exception& e) {
            ADD_FAILURE() << "unexpected " << e.what() << " for " << input;
        }
    }
    // The same floor as for packets, for the same reason.
    EXPECT_GT(accepted, 50);
}

}  // namespace
}  // namespace vnd
