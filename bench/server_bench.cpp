// End-to-end figures of vnd-server beside raw SQLite, in one run:
//   load  - 100,000 rows through the server (query written as JSON, HTTP, JSON decode into
//           a DataPacket on the client) against the same rows read with the SQLite C API into
//           plain vectors;
//   save  - a change log of 1,000 updated rows through the server (JSON, HTTP, decode,
//           conflict checks, one transaction) against the same updates as one raw SQLite
//           transaction.
// Each figure is the best of several runs in CPU time of the process; the ratios are printed
// at the end.

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "db/database.h"
#include "gateway/packet_json.h"
#include "gateway/remote_connection.h"
#include "server/dictionary/column_builders.h"
#include "server/dictionary/schema_ddl.h"
#include "server/http/rdm_http_server.h"
#include "server/methods/method_builders.h"
#include "server/store/table_store.h"

namespace {

using namespace vnd;
using namespace vnd::server;

constexpr int kRows = 100'000;
constexpr int kChangedRows = 1'000;
constexpr int kRuns = 5;
constexpr int kSaveRuns = 15;
constexpr std::string_view kModule = "bench.rdmBench";

// A product-sale table of realistic shape: codes, names, flags, numbers, dates.
TableDef benchTable() {
    using namespace columns;
    TableDef t{"BENCHPROD",
               {
                   key(text("CDPRODUTO", 10)), text("CDARVPROD", 20),    text("NMPRODUTO", 50),
                   text("NMPRODABREV", 20),    text("CDBARPRODUTO", 14), text("CDNCM", 8),
                   text("CDCEST", 7),          text("CDGRUPPROD", 10),   text("CDSETOR", 4),
                   text("IDATIVO", 1),         text("IDPESAVEL", 1),     text("IDCONTROLAEST", 1),
                   text("IDVENDAPDV", 1),      text("DSOBSERV", 100),    real("QTTARAPROD"),
                   integer("QTMAXOBSERV"),     real("VRPRECO"),          real("VRCUSTO"),
                   real("VRALIQICMS"),         integer("NRORDEM"),       date("DTCADASTRO"),
                   dateTime("DTALTERACAO"),
               },
               {"CDPRODUTO"}};
    return t;
}

std::string code(int n, int width) {
    std::string digits = std::to_string(n);
    return std::string(std::size_t(width) - std::min<std::size_t>(digits.size(), width), '0') +
           digits;
}

void fill(db::Connection& connection, const TableDef& table) {
    connection.execute(createTableSql(table, db::Engine::SQLite));
    db::Transaction transaction(connection);
    auto insert = connection.prepare(
        "INSERT INTO BENCHPROD VALUES (:A, :B, :C, :D, :E, :F, :G, :H, :I, :J, :K, :L, :M, :N, "
        ":O, :P, :Q, :R, :S, :T, :U, :V)");
    for (int i = 0; i < kRows; ++i) {
        const std::vector<Value> values{
            code(i, 10),
            "01." + code(i / 1000, 3) + "." + code(i % 1000, 4),
            "Pão de queijo recheado nº " + std::to_string(i),
            "Pão queijo " + std::to_string(i % 100),
            "789" + code(i, 10),
            code(19059090 + i % 7, 8),
            (i % 3 == 0) ? Value{} : Value{code(1700100 + i % 50, 7)},
            code(i % 40, 10),
            code(i % 12, 4),
            std::string(i % 9 == 0 ? "N" : "S"),
            std::string(i % 5 == 0 ? "S" : "N"),
            std::string("S"),
            std::string("S"),
            (i % 4 == 0) ? Value{std::string("Produto de fabricação própria, validade 3 dias")}
                         : Value{},
            double(i % 10) / 100.0,
            std::int64_t(i % 5),
            9.9 + double(i % 1000) / 10.0,
            4.2 + double(i % 700) / 10.0,
            18.0,
            std::int64_t(i),
            std::string("2026-0" + std::to_string(1 + i % 9) + "-1" + std::to_string(i % 10)),
            (i % 2 == 0) ? Value{} : Value{std::string("2026-12-01T10:30:00")},
        };
        static const char* const names[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K",
                                            "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V"};
        for (std::size_t c = 0; c < values.size(); ++c) insert->bind(names[c], values[c]);
        insert->step();
        insert->reset();
    }
    transaction.commit();
}

// CPU time of the whole process (server threads and client together), so that other work on
// a shared machine does not count.
double cpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double bestMs(const std::function<void()>& run) {
    double best = 1e300;
    for (int i = 0; i < kRuns; ++i) {
        const double start = cpuMs();
        run();
        best = std::min(best, cpuMs() - start);
    }
    return best;
}

// The raw reference: every row into one plain vector per column.
struct RawColumns {
    std::vector<std::vector<std::string>> texts;
    std::vector<std::vector<std::int64_t>> integers;
    std::vector<std::vector<double>> reals;
};

std::size_t rawLoad(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM BENCHPROD", -1, &statement, nullptr);
    const int columns = sqlite3_column_count(statement);
    RawColumns raw;
    raw.texts.resize(std::size_t(columns));
    raw.integers.resize(std::size_t(columns));
    raw.reals.resize(std::size_t(columns));
    std::size_t rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(statement, c)) {
                case SQLITE_INTEGER:
                    raw.integers[std::size_t(c)].push_back(sqlite3_column_int64(statement, c));
                    break;
                case SQLITE_FLOAT:
                    raw.reals[std::size_t(c)].push_back(sqlite3_column_double(statement, c));
                    break;
                case SQLITE_NULL:
                    break;
                default:
                    raw.texts[std::size_t(c)].emplace_back(
                        reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                        std::size_t(sqlite3_column_bytes(statement, c)));
            }
        }
        ++rows;
    }
    sqlite3_finalize(statement);
    return rows;
}

// The updates of one save: three columns of every hundredth row.
struct Update {
    std::string key;
    std::string name;
    double price;
    std::string flag;
};

std::vector<Update> updatesFor(int round) {
    std::vector<Update> updates;
    for (int i = 0; i < kChangedRows; ++i) {
        const int row = i * (kRows / kChangedRows);
        updates.push_back(Update{code(row, 10), "Nome alterado " + std::to_string(round),
                                 1.0 + round, round % 2 == 0 ? "N" : "S"});
    }
    return updates;
}

void rawSave(sqlite3* db, const std::vector<Update>& updates) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db,
                       "UPDATE BENCHPROD SET NMPRODUTO = ?1, VRPRECO = ?2, IDATIVO = ?3 "
                       "WHERE CDPRODUTO = ?4",
                       -1, &statement, nullptr);
    for (const Update& u : updates) {
        sqlite3_bind_text(statement, 1, u.name.data(), int(u.name.size()), SQLITE_STATIC);
        sqlite3_bind_double(statement, 2, u.price);
        sqlite3_bind_text(statement, 3, u.flag.data(), int(u.flag.size()), SQLITE_STATIC);
        sqlite3_bind_text(statement, 4, u.key.data(), int(u.key.size()), SQLITE_STATIC);
        sqlite3_step(statement);
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// The rows of the loaded packet that the updates change, as the client holds them after the
// save: old values for the change log, then the new ones merged in.
void applyTo(DataPacket& loaded, const std::vector<Update>& updates) {
    const auto name = std::size_t(loaded.fieldIndex("NMPRODUTO"));
    const auto price = std::size_t(loaded.fieldIndex("VRPRECO"));
    const auto flag = std::size_t(loaded.fieldIndex("IDATIVO"));
    for (int i = 0; i < kChangedRows; ++i) {
        Row& row = loaded.rows[std::size_t(i * (kRows / kChangedRows))];
        row[name] = updates[std::size_t(i)].name;
        row[price] = updates[std::size_t(i)].price;
        row[flag] = updates[std::size_t(i)].flag;
    }
}

// The client's change log for the same updates, old values taken from the loaded packet.
ChangeLog changeLogFor(const DataPacket& loaded, const std::vector<Update>& updates) {
    DataPacket changed = loaded;
    applyTo(changed, updates);
    ChangeLog log{loaded.fields, {}};
    for (int i = 0; i < kChangedRows; ++i) {
        const auto row = std::size_t(i * (kRows / kChangedRows));
        log.changes.push_back(Change{ChangeOp::Update, loaded.rows[row], changed.rows[row]});
    }
    return log;
}

}  // namespace

int main() {
    const auto dir = std::filesystem::temp_directory_path() / "vnd-server-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "bench.db").string();
    const std::string url = "sqlite:" + file;
    const TableDef table = benchTable();
    fill(*db::open(url), table);

    // The same builders as the catalogue's load and save methods.
    MethodCatalogue methods;
    methods.add(kModule, loadMethod("getBENCHPROD", table, "SELECT * FROM BENCHPROD", {}));
    methods.add(kModule, saveMethod("setBENCHPROD", table));
    const std::string token(64, 'b');
    RdmHttpServer server(methods, token, url, HttpOptions{});
    RemoteConnection client(std::string(kModule), "127.0.0.1", server.port(), token);
    client.connect();

    sqlite3* raw = nullptr;
    sqlite3_open(file.c_str(), &raw);
    sqlite3_exec(raw, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr,
                 nullptr);

    std::size_t rawRows = 0;
    const double rawLoadMs = bestMs([&] { rawRows = rawLoad(raw); });
    DataPacket loaded;
    const double serverLoadMs =
        bestMs([&] { loaded = std::move(client.call("getBENCHPROD", {}).result).packet(); });
    if (rawRows != std::size_t(kRows) || loaded.rows.size() != std::size_t(kRows)) {
        std::fprintf(stderr, "linhas inesperadas: %zu e %zu\n", rawRows, loaded.rows.size());
        return 1;
    }

    // Where the load goes: the table store's read straight into the packet's JSON on the
    // server, and the decoding on the client, each alone in this thread.
    const auto direct = db::open(url);
    std::string json;
    const double storeLoadMs = bestMs([&] {
        json.clear();
        loadTableJson(json, *direct, table, "SELECT * FROM BENCHPROD");
    });
    DataPacket decoded;
    const double decodeMs = bestMs([&] { decoded = parseDataPacket(json); });

    // Raw and server saves take turns on the same rows, so that both meet the same state of the
    // machine and of the database file; each builds on the values the previous one stored, as a
    // client does after merging its change log. Building the change log is the client's work,
    // outside the time. Saves are short, so they get more runs than the loads.
    loaded = std::move(client.call("getBENCHPROD", {}).result).packet();
    int round = 0;
    double rawSaveMs = 1e300;
    double serverSaveMs = 1e300;
    for (int i = 0; i < kSaveRuns; ++i) {
        const std::vector<Update> rawUpdates = updatesFor(++round);
        double start = cpuMs();
        rawSave(raw, rawUpdates);
        rawSaveMs = std::min(rawSaveMs, cpuMs() - start);
        applyTo(loaded, rawUpdates);

        const std::vector<Update> updates = updatesFor(++round);
        const ChangeLog log = changeLogFor(loaded, updates);
        start = cpuMs();
        const ResultPacket answer = client.call("setBENCHPROD", {log});
        serverSaveMs = std::min(serverSaveMs, cpuMs() - start);
        if (!answer.ok) {
            std::fprintf(stderr, "gravação recusada: %s\n", answer.error.c_str());
            return 1;
        }
        applyTo(loaded, updates);
    }
    sqlite3_close(raw);
    client.disconnect();
    server.stop();
    std::filesystem::remove_all(dir);

    std::printf("\n%-44s %10s %10s %7s %7s\n", "tempo de CPU (melhor de 5; gravação: de 15)",
                "servidor", "SQLite", "razão", "meta");
    std::printf("%-44s %8.1f ms %7.1f ms %6.2fx %6.1fx\n", "carga de 100.000 linhas (22 campos)",
                serverLoadMs, rawLoadMs, serverLoadMs / rawLoadMs, 2.0);
    std::printf("  %-42s %8.1f ms (%.1f MB)\n", "leitura em JSON pelo table store", storeLoadMs,
                double(json.size()) / 1e6);
    std::printf("  %-42s %8.1f ms\n", "JSON: decodificação no cliente", decodeMs);
    std::printf("%-44s %8.1f ms %7.1f ms %6.2fx %6.1fx\n", "gravação de 1.000 linhas alteradas",
                serverSaveMs, rawSaveMs, serverSaveMs / rawSaveMs, 1.5);
    return 0;
}
