// Encoding and decoding of a large data packet: 100,000 rows of 30 fields of every type, with
// the kind of text a product table holds. Reports bytes of JSON per second.

#include <benchmark/benchmark.h>

#include <string>

#include "gateway/packet_json.h"

namespace vnd {
namespace {

// Every row of the packet below is built from its index r in 0..99,999, so each run builds the
// same data.
constexpr std::size_t kRows = 100'000;

// A text in some rows and null in the others.
void nullOr(Row& row, bool present, const char* text) {
    // A default-constructed value stands for null; when the text is present it replaces that null
    // in place, so each call adds exactly one value to the row.
    row.emplace_back();
    if (present) row.back() = std::string(text);
}

// The rows must hold their values in the order of the 30 fields added below, one value per field;
// each nullOr call and each emplace_back adds one, so row r fills fields in that order.
DataPacket largePacket() {
    static const char* kNames[] = {"Razão Social Ação Ltda",
                                   "Pão de Queijo Tradicional 500g",
                                   "Café Torrado e Moído Extra Forte",
                                   "Refrigerante Guaraná 2L",
                                   "Açúcar Cristal 5kg",
                                   "Feijão Carioca Tipo 1"};
    static const char* kShort[] = {"Razão Social", "Pão de Queijo", "Café Extra Forte",
                                   "Guaraná 2L",   "Açúcar 5kg",    "Feijão Carioca"};
    DataPacket p;
    auto add = [&](const char* name, FieldType type, int size = 0) {
        p.fields.push_back({name, type, size});
    };
    add("CDFILIAL", FieldType::String, 4);
    add("CDPRODUTO", FieldType::String, 20);
    add("CDARVPROD", FieldType::String, 20);
    add("NMPRODUTO", FieldType::String, 60);
    add("NMPRODABREV", FieldType::String, 30);
    add("CDBARPRODUTO", FieldType::String, 14);
    add("CDNCM", FieldType::String, 8);
    add("IDATIVO", FieldType::String, 1);
    add("IDPESAVEL", FieldType::String, 1);
    add("CDSETOR", FieldType::String, 4);
    add("DSOBSERV", FieldType::Memo);
    add("DSINFADIC", FieldType::Memo);
    add("TXRECEITA", FieldType::Memo);
    add("NRSEQUENCIA", FieldType::Integer);
    add("QTESTOQUE", FieldType::Integer);
    add("QTMINIMA", FieldType::Integer);
    add("NRORDEM", FieldType::Integer);
    add("QTTARAPROD", FieldType::Integer);
    add("QTMAXOBSERV", FieldType::Integer);
    add("VRPRECO", FieldType::Float);
    add("VRCUSTO", FieldType::Float);
    add("VRALIQICMS", FieldType::Float);
    add("VRALIQPIS", FieldType::Float);
    add("VRALIQCOFINS", FieldType::Float);
    add("VRPESO", FieldType::Float);
    add("DTINCLUSAO", FieldType::Date);
    add("DTVALIDADE", FieldType::Date);
    add("DTULTALTER", FieldType::DateTime);
    add("DTULTVENDA", FieldType::DateTime);
    add("HRLIMITE", FieldType::Time);
    p.rows.reserve(kRows);
    for (std::size_t r = 0; r < kRows; ++r) {
        const auto n = std::int64_t(r);
        const std::string code = std::to_string(100000 + r);
        // The names cycle every six rows, e.g. r = 7 takes kNames[1] and gives "Pão de Queijo
        // Tradicional 500g 100007".
        const char* name = kNames[r % 6];
        Row row;
        row.reserve(p.fields.size());
        row.emplace_back(std::string("0001"));
        row.emplace_back(code);
        row.emplace_back("01.02." + code);
        row.emplace_back(std::string(name) + " " + code);
        row.emplace_back(std::string(kShort[r % 6]));
        row.emplace_back("789" + std::to_string(1000000000 + r));
        row.emplace_back(std::string("21069090"));
        // IDATIVO is "N" only on rows 0, 7, 14, and so on, and "S" elsewhere.
        row.emplace_back(std::string(r % 7 ? "S" : "N"));
        row.emplace_back(std::string("N"));
        row.emplace_back(std::string("0012"));
        // DSOBSERV holds a line break on every third row; a JSON string must carry that character
        // escaped.
        nullOr(row, r % 3 == 0, "Não contém glúten.\nManter refrigerado.");
        row.emplace_back(std::string("Informação adicional do item"));
        // TXRECEITA and QTTARAPROD are null on every row.
        row.emplace_back();
        row.emplace_back(n);
        row.emplace_back(n % 500);
        row.emplace_back(std::int64_t{10});
        row.emplace_back(n * 3);
        row.emplace_back();
        row.emplace_back(std::int64_t{2});
        // Prices vary with the row, e.g. r = 1234 gives 234.99; the weight below steps by 0.125,
        // e.g. r = 3 gives 0.375.
        row.emplace_back(double(r % 1000) + 0.99);
        row.emplace_back(double(r % 700) * 0.37);
        row.emplace_back(18.0);
        row.emplace_back(1.65);
        row.emplace_back(7.6);
        row.emplace_back(0.125 * double(r % 40));
        row.emplace_back(std::string("2024-03-15"));
        // DTVALIDADE is present on even rows only.
        nullOr(row, r % 2 == 0, "2027-01-31");
        row.emplace_back(std::string("2026-12-12T16:58:00"));
        row.emplace_back(std::string("2026-12-11T09:15:42.250"));
        row.emplace_back(std::string("22:30:00"));
        p.rows.push_back(std::move(row));
    }
    return p;
}

// The packet is built on the first call, and both benchmarks then share the same static copy.
const DataPacket& packet() {
    static const DataPacket p = largePacket();
    return p;
}

void BM_EncodePacket(benchmark::State& state) {
    std::string out;
    for (auto _ : state) {
        // Emptied each round so that after the loop out holds exactly one encoding, whose size the
        // byte figures below use.
        out.clear();
        appendJson(out, packet());
        benchmark::DoNotOptimize(out.data());
    }
    // Bytes processed are iterations times the size of one encoding, so the report reads as JSON
    // bytes per second; json_MB counts millions of bytes.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(out.size()));
    state.counters["json_MB"] = double(out.size()) / 1e6;
}
BENCHMARK(BM_EncodePacket)->Unit(benchmark::kMillisecond);

void BM_DecodePacket(benchmark::State& state) {
    // The JSON is made once, outside the loop, so only parsing and the destruction of each decoded
    // packet are timed.
    const std::string json = toJson(packet());
    for (auto _ : state) {
        DataPacket decoded = parseDataPacket(json);
        benchmark::DoNotOptimize(decoded.rows.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(json.size()));
    state.counters["json_MB"] = double(json.size()) / 1e6;
}
BENCHMARK(BM_DecodePacket)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vnd

// Supplies main, which runs every registered benchmark.
BENCHMARK_MAIN();
