// The record set with a large table: load of a 100,000-row, 30-field data packet, export of a
// change log of 1,000 modified rows, and the memory the loaded record set takes beside the raw
// size of its data (texts' bytes plus 8 bytes per number; nulls count nothing).
// Memory is counted by replacing the global allocation functions of this program.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <new>
#include <string>

#include "gateway/record_set.h"

namespace {

// Bytes currently held and the highest level reached, both measured as the allocator's usable
// sizes; the memory benchmark resets the peak before each load.
std::size_t allocatedNow = 0;
std::size_t allocatedPeak = 0;

// A zero-byte request still gets a real block of one byte, so new never returns null and a failure
// throws as operator new must. The count adds malloc_usable_size, the size the allocator actually
// gave, which can exceed the request.
void* allocate(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    allocatedNow += malloc_usable_size(p);
    if (allocatedNow > allocatedPeak) allocatedPeak = allocatedNow;
    return p;
}

// Subtracts the same usable size that allocate added for this block, so every allocate and release
// pair nets to zero; deleting null changes nothing.
void release(void* p) {
    if (!p) return;
    allocatedNow -= malloc_usable_size(p);
    std::free(p);
}

}  // namespace

// Replacing these routes every new and delete of the program, the standard containers' included,
// through the counters above.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
// The sized forms ignore the size they are given and use the usable size, so they match what
// allocate counted.
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }

namespace vnd {
namespace {

constexpr std::size_t kRows = 100'000;

// 30 fields as a product table has them: codes, names, flags, a memo, integers, floats, dates.
DataPacket largePacket() {
    // 7 codes, 6 flags, a memo, 5 integers, 7 floats and 4 dates make the 30 fields; each row adds
    // its values in this same order.
    static const char* kNames[] = {"Pão de Queijo Tradicional 500g", "Café Torrado e Moído",
                                   "Refrigerante Guaraná 2L", "Açúcar Cristal 5kg",
                                   "Feijão Carioca Tipo 1"};
    DataPacket p;
    auto add = [&](const char* name, FieldType type, int size = 0) {
        p.fields.push_back({name, type, size});
    };
    add("CDFILIAL", FieldType::String, 4);
    add("CDPRODUTO", FieldType::String, 20);
    add("CDARVPROD", FieldType::String, 20);
    add("NMPRODUTO", FieldType::String, 60);
    add("CDBARPRODUTO", FieldType::String, 14);
    add("CDNCM", FieldType::String, 8);
    add("CDSETOR", FieldType::String, 4);
    for (const char* flag :
         {"IDATIVO", "IDPESAVEL", "IDIMPCOZINHA", "IDCONTROLAESTQ", "IDVENDAFRAC", "IDSERVICO"}) {
        add(flag, FieldType::String, 1);
    }
    add("DSOBSERV", FieldType::Memo);
    for (const char* n : {"NRSEQUENCIA", "QTESTOQUE", "QTMINIMA", "NRORDEM", "QTTARAPROD"}) {
        add(n, FieldType::Integer);
    }
    for (const char* f : {"VRPRECO", "VRCUSTO", "VRALIQICMS", "VRALIQPIS", "VRALIQCOFINS", "VRPESO",
                          "VRDESCONTO"}) {
        add(f, FieldType::Float);
    }
    add("DTINCLUSAO", FieldType::Date);
    add("DTVALIDADE", FieldType::Date);
    add("DTULTALTER", FieldType::DateTime);
    add("HRLIMITE", FieldType::Time);

    p.rows.reserve(kRows);
    for (std::size_t r = 0; r < kRows; ++r) {
        const std::string code = std::to_string(100000 + r);
        Row row;
        row.reserve(p.fields.size());
        row.emplace_back(std::string("0001"));
        row.emplace_back(code);
        row.emplace_back("01.02." + code);
        row.emplace_back(std::string(kNames[r % 5]) + " " + code);
        row.emplace_back("789" + std::to_string(1000000000 + r));
        row.emplace_back(std::string("21069090"));
        row.emplace_back(std::string("0012"));
        // The six flags depend on r + f, e.g. row 0 gives N, S, S, N, S, S.
        for (int f = 0; f < 6; ++f) row.emplace_back(std::string((r + f) % 3 ? "S" : "N"));
        if (r % 3 == 0) {
            row.emplace_back(std::string("Manter refrigerado."));
        } else {
            row.emplace_back();
        }
        row.emplace_back(std::int64_t(r));
        row.emplace_back(std::int64_t(r % 500));
        row.emplace_back(std::int64_t{10});
        // NRORDEM is null on rows 0, 4, 8, and so on; VRDESCONTO below is null on every row.
        if (r % 4) {
            row.emplace_back(std::int64_t(r * 3));
        } else {
            row.emplace_back();
        }
        row.emplace_back(std::int64_t{2});
        row.emplace_back(double(r % 1000) + 0.99);
        row.emplace_back(double(r % 700) * 0.37);
        row.emplace_back(18.0);
        row.emplace_back(1.65);
        row.emplace_back(7.6);
        row.emplace_back(0.125 * double(r % 40));
        row.emplace_back();
        row.emplace_back(std::string("2024-03-15"));
        // DTVALIDADE is present on odd rows only.
        if (r % 2) {
            row.emplace_back(std::string("2027-01-31"));
        } else {
            row.emplace_back();
        }
        row.emplace_back(std::string("2026-12-12T16:58:00"));
        row.emplace_back(std::string("22:30:00"));
        p.rows.push_back(std::move(row));
    }
    return p;
}

const DataPacket& packet() {
    static const DataPacket p = largePacket();
    return p;
}

// Texts count their byte length, any other non-null value counts 8 bytes, and nulls count nothing.
std::size_t rawSize(const DataPacket& p) {
    std::size_t bytes = 0;
    for (const Row& row : p.rows) {
        for (const Value& v : row) {
            if (auto* s = std::get_if<std::string>(&v)) {
                bytes += s->size();
            } else if (!isNull(v)) {
                bytes += 8;
            }
        }
    }
    return bytes;
}

// The record set is created and destroyed in every iteration, so its destruction is part of the
// time.
void BM_LoadRecordSet(benchmark::State& state) {
    const DataPacket& p = packet();
    for (auto _ : state) {
        RecordSet rs;
        rs.loadFromPacket(p);
        benchmark::DoNotOptimize(rs.rowCount());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations() * kRows));
}
BENCHMARK(BM_LoadRecordSet)->Unit(benchmark::kMillisecond);

// The baseline of the load: a plain copy of the packet's rows (vectors of variants).
void BM_CopyPacketRows(benchmark::State& state) {
    const DataPacket& p = packet();
    for (auto _ : state) {
        // The vector copy copies every row and every value in it.
        std::vector<Row> rows = p.rows;
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations() * kRows));
}
BENCHMARK(BM_CopyPacketRows)->Unit(benchmark::kMillisecond);

void BM_ExportChangeLogOf1000ModifiedRows(benchmark::State& state) {
    // Outside the timed loop: rows 0, 100, …, 99,900, i.e. 1,000 rows, each get two fields changed
    // and are posted.
    RecordSet rs;
    rs.loadFromPacket(packet());
    for (int r = 0; r < 100'000; r += 100) {
        rs.moveTo(r);
        rs.edit();
        rs.field("VRPRECO").setFloat(12.5);
        rs.field("NMPRODUTO").setString("Produto alterado " + std::to_string(r));
        rs.post();
    }
    for (auto _ : state) {
        ChangeLog log = rs.changeLog();
        benchmark::DoNotOptimize(log.changes.data());
    }
    // Items are iterations times the pending changes, so the rate reads as changes exported per
    // second.
    state.SetItemsProcessed(std::int64_t(state.iterations()) * rs.pendingChangeCount());
}
BENCHMARK(BM_ExportChangeLogOf1000ModifiedRows)->Unit(benchmark::kMicrosecond);

// Peak memory while loading (everything the load allocates, the record set included) and what
// stays allocated afterwards, against the raw data size.
void BM_LoadedRecordSetMemory(benchmark::State& state) {
    const DataPacket& p = packet();
    const double raw = double(rawSize(p));
    std::size_t peak = 0;
    std::size_t kept = 0;
    for (auto _ : state) {
        RecordSet rs;
        // Taken after the record set exists, so its constructor's allocations are left out;
        // resetting the peak to the current level makes the peak below cover this load alone.
        const std::size_t before = allocatedNow;
        allocatedPeak = allocatedNow;
        rs.loadFromPacket(p);
        peak = allocatedPeak - before;
        // Measured while rs is still alive, so it is what the loaded record set keeps.
        kept = allocatedNow - before;
        benchmark::DoNotOptimize(rs.rowCount());
    }
    state.counters["raw_MB"] = raw / 1e6;
    state.counters["peak_MB"] = double(peak) / 1e6;
    state.counters["kept_MB"] = double(kept) / 1e6;
    // For example, a 60 MB peak over 20 MB of raw data gives 3.0.
    state.counters["peak_ratio"] = double(peak) / raw;
}
// A single iteration: the figures come from the counters, and further iterations would only
// overwrite them.
BENCHMARK(BM_LoadedRecordSetMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace vnd

BENCHMARK_MAIN();
