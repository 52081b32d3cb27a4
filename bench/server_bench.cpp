// End-to-end figures of vnd-server beside the raw database client, in one run: on SQLite, and
// on PostgreSQL too when VND_TEST_POSTGRES names a server (the throwaway cluster of ./test):
//   load  - 100,000 rows through the server (query written as JSON, HTTP, JSON decode into
//           a DataPacket on the client) against the same rows read with the raw client (SQLite
//           C API, libpq) into plain vectors;
//   save  - a change log of 1,000 updated rows through the server (JSON, HTTP, decode,
//           conflict checks, change history, one transaction) against the same updates and the
//           same history rows as one raw transaction; and both again without the history, so
//           that what the history costs the server and the database alone shows;
//   branch load - getPARAVEND of one branch of the demo company, median of 1,000 calls, per
//           engine: the cost of a small call.
// Load and save figures are the best of several runs in CPU time: of this process on SQLite,
// of this process and of the PostgreSQL backends serving it on PostgreSQL (the cluster runs on
// this machine), so that other work on a shared machine does not count. The branch loads are
// elapsed times. The ratios are printed at the end.

#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "db/database.h"
#include "gateway/packet_json.h"
#include "gateway/remote_connection.h"
#include "server/dictionary/column_builders.h"
#include "server/dictionary/migrations.h"
#include "server/dictionary/schema_ddl.h"
#include "server/http/rdm_http_server.h"
#include "server/http/server_app.h"
#include "server/methods/method_builders.h"
#include "server/store/table_store.h"

namespace {

using namespace vnd;
using namespace vnd::server;

constexpr int kRows = 100'000;
constexpr int kChangedRows = 1'000;
constexpr int kRuns = 5;
constexpr int kSaveRuns = 15;
constexpr int kBranchLoads = 1'000;
constexpr std::string_view kModule = "bench.rdmBench";

// A product-sale table of realistic shape: codes, names, flags, numbers, dates.
TableDef benchTable() {
    using namespace columns;
    // Codes that name rows, as product columns do: the updates below leave them alone, so the
    // save checks none of them.
    const ColumnDef groupCode = references(text("CDGRUPPROD", 10), "GRUPPROD", "CDGRUPPROD",
                                           "Grupo de Produto não cadastrado.");
    const ColumnDef sectorCode =
        references(text("CDSETOR", 4), "SETOR", "CDSETOR", "Setor não cadastrado.");
    TableDef t{"BENCHPROD",
               {
                   key(text("CDPRODUTO", 10)), text("CDARVPROD", 20),    text("NMPRODUTO", 50),
                   text("NMPRODABREV", 20),    text("CDBARPRODUTO", 14), text("CDNCM", 8),
                   text("CDCEST", 7),          groupCode,                 sectorCode,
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

// The bench table beside the server's own schema, which holds the change history.
void fill(db::Connection& connection, const TableDef& table) {
    migrate(connection);
    connection.execute(createTableSql(table, connection.engine()));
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

double wallMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

using Clock = std::function<double()>;

// Nanoseconds a local process has spent on a CPU, in milliseconds; 0 when it is gone.
double processCpuMs(const std::string& pid) {
    std::ifstream schedstat("/proc/" + pid + "/schedstat");
    double nanoseconds = 0;
    schedstat >> nanoseconds;
    return nanoseconds / 1e6;
}

double bestMs(Clock clock, const std::function<void()>& run) {
    double best = 1e300;
    for (int i = 0; i < kRuns; ++i) {
        const double start = clock();
        run();
        best = std::min(best, clock() - start);
    }
    return best;
}

// The raw reference: every row into one plain vector per column.
struct RawColumns {
    std::vector<std::vector<std::string>> texts;
    std::vector<std::vector<std::int64_t>> integers;
    std::vector<std::vector<double>> reals;
};

std::size_t rawSqliteLoad(sqlite3* db) {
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

// The history rows of one save as the server writes them: one per changed column, the old and
// new values as text. The old values are those of the previous save, which the rows held.
struct HistoryRow {
    std::string key;
    std::string column;
    std::string before;
    std::string after;
};

std::string priceText(double price) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", price);
    return text;
}

std::vector<HistoryRow> historyRowsFor(const std::vector<Update>& updates,
                                       const std::vector<Update>& previous) {
    std::vector<HistoryRow> rows;
    for (std::size_t i = 0; i < updates.size(); ++i) {
        const Update& u = updates[i];
        const Update& p = previous[i];
        rows.push_back({u.key, "NMPRODUTO", p.name, u.name});
        rows.push_back({u.key, "VRPRECO", priceText(p.price), priceText(u.price)});
        if (u.flag != p.flag) rows.push_back({u.key, "IDATIVO", p.flag, u.flag});
    }
    return rows;
}

const char* const kHistoryColumns =
    "INSERT INTO HISTALTERACAO (DTHRALTERACAO, CDOPERADOR, NMESTACAO, NMMETODO, NMTABELA, "
    "DSCHAVE, NMCOLUNA, DSVALORANTERIOR, DSVALORNOVO) ";
const char* const kHistoryTime = "2026-12-13T10:00:00.000";

void rawSqliteSave(sqlite3* db, const std::vector<Update>& updates,
                   const std::vector<HistoryRow>& history) {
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
    if (!history.empty()) {
        const std::string sql = std::string(kHistoryColumns) +
                                "VALUES (?1, '', '', 'setBENCHPROD', 'BENCHPROD', ?2, ?3, ?4, ?5)";
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
        for (const HistoryRow& h : history) {
            sqlite3_bind_text(statement, 1, kHistoryTime, -1, SQLITE_STATIC);
            int parameter = 2;
            for (const std::string* text : {&h.key, &h.column, &h.before, &h.after}) {
                sqlite3_bind_text(statement, parameter++, text->data(), int(text->size()),
                                  SQLITE_STATIC);
            }
            sqlite3_step(statement);
            sqlite3_reset(statement);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

constexpr const char* kRawUpdate = "raw_update";
constexpr const char* kRawHistory = "raw_history";

// The raw reference must have done its work: a failed libpq call ends the program.
void mustSucceed(PGresult* result, PGconn* pg) {
    const ExecStatusType status = PQresultStatus(result);
    PQclear(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "libpq: %s\n", PQerrorMessage(pg));
        std::exit(1);
    }
}

// The same read through libpq: text results, numbers converted by their column type.
std::size_t rawPostgresLoad(PGconn* pg) {
    PGresult* result = PQexec(pg, "SELECT * FROM BENCHPROD");
    if (PQresultStatus(result) != PGRES_TUPLES_OK) mustSucceed(result, pg);
    const int columns = PQnfields(result);
    RawColumns raw;
    raw.texts.resize(std::size_t(columns));
    raw.integers.resize(std::size_t(columns));
    raw.reals.resize(std::size_t(columns));
    constexpr Oid kInt8 = 20, kInt4 = 23, kFloat8 = 701, kNumeric = 1700;
    std::vector<Oid> types;
    for (int c = 0; c < columns; ++c) types.push_back(PQftype(result, c));
    const int rows = PQntuples(result);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (PQgetisnull(result, r, c)) continue;
            const char* text = PQgetvalue(result, r, c);
            const char* end = text + PQgetlength(result, r, c);
            const auto column = std::size_t(c);
            if (types[column] == kInt8 || types[column] == kInt4) {
                std::int64_t number = 0;
                std::from_chars(text, end, number);
                raw.integers[column].push_back(number);
            } else if (types[column] == kFloat8 || types[column] == kNumeric) {
                double number = 0;
                std::from_chars(text, end, number);
                raw.reals[column].push_back(number);
            } else {
                raw.texts[column].emplace_back(text, end);
            }
        }
    }
    PQclear(result);
    return std::size_t(rows);
}

// The history rows go in as the server writes them: one statement reading four arrays. The
// bench's texts hold no quotes or backslashes to escape.
void rawPostgresSave(PGconn* pg, const std::vector<Update>& updates,
                     const std::vector<HistoryRow>& history) {
    mustSucceed(PQexec(pg, "BEGIN"), pg);
    for (const Update& u : updates) {
        const std::string price = std::to_string(u.price);
        const char* values[] = {u.name.c_str(), price.c_str(), u.flag.c_str(), u.key.c_str()};
        mustSucceed(PQexecPrepared(pg, kRawUpdate, 4, values, nullptr, nullptr, 0), pg);
    }
    if (!history.empty()) {
        std::string arrays[4];
        for (const HistoryRow& h : history) {
            int array = 0;
            for (const std::string* text : {&h.key, &h.column, &h.before, &h.after}) {
                std::string& elements = arrays[array++];
                elements += elements.empty() ? "{\"" : ",\"";
                elements += *text + "\"";
            }
        }
        for (std::string& elements : arrays) elements += '}';
        const char* values[] = {kHistoryTime, arrays[0].c_str(), arrays[1].c_str(),
                                arrays[2].c_str(), arrays[3].c_str()};
        mustSucceed(PQexecPrepared(pg, kRawHistory, 5, values, nullptr, nullptr, 0), pg);
    }
    mustSucceed(PQexec(pg, "COMMIT"), pg);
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

// One engine's figures, in milliseconds.
struct Figures {
    double serverLoad = 0;
    double rawLoad = 0;
    double storeLoad = 0;  // the table store's read into JSON alone
    double decode = 0;     // the client's decode of that JSON alone
    double jsonMb = 0;
    double serverSave = 0;
    double rawSave = 0;
    double withoutHistorySave = 0;  // the same server save without its change history
    double rawHistorySave = 0;      // the raw save with the same history rows written
};

// The raw client of an engine on the filled table: its read of every row, and the updates of
// one save as one transaction, with the given history rows (none: without history).
struct RawClient {
    std::function<std::size_t()> load;
    std::function<void(const std::vector<Update>&, const std::vector<HistoryRow>&)> save;
};

// The load and save figures on a database whose BENCHPROD table is filled.
std::optional<Figures> measure(const std::string& url, const TableDef& table, Clock clock,
                               const RawClient& raw) {
    // The same builders as the catalogue's load and save methods.
    MethodCatalogue methods;
    methods.add(kModule, loadMethod("getBENCHPROD", table, "SELECT * FROM BENCHPROD", {}));
    methods.add(kModule, saveMethod("setBENCHPROD", table));
    TableDef withoutHistory = table;
    withoutHistory.keepsHistory = false;
    methods.add(kModule, saveMethod("setBENCHPRODSEMHIST", withoutHistory));
    const std::string token(64, 'b');
    RdmHttpServer server(methods, token, url, HttpOptions{});
    RemoteConnection client(std::string(kModule), "127.0.0.1", server.port(), token);
    client.connect();

    Figures figures;
    std::size_t rawRows = 0;
    figures.rawLoad = bestMs(clock, [&] { rawRows = raw.load(); });
    DataPacket loaded;
    figures.serverLoad =
        bestMs(clock, [&] { loaded = std::move(client.call("getBENCHPROD", {}).result).packet(); });
    if (rawRows != std::size_t(kRows) || loaded.rows.size() != std::size_t(kRows)) {
        std::fprintf(stderr, "linhas inesperadas: %zu e %zu\n", rawRows, loaded.rows.size());
        return std::nullopt;
    }

    // Where the load goes: the table store's read straight into the packet's JSON on the
    // server, and the decoding on the client, each alone in this thread.
    const auto direct = db::open(url);
    std::string json;
    figures.storeLoad = bestMs(clock, [&] {
        json.clear();
        loadTableJson(json, *direct, table, "SELECT * FROM BENCHPROD");
    });
    figures.jsonMb = double(json.size()) / 1e6;
    DataPacket decoded;
    figures.decode = bestMs(clock, [&] { decoded = parseDataPacket(json); });

    // Raw and server saves take turns on the same rows, so that both meet the same state of the
    // machine and of the database; each builds on the values the previous one stored, as a
    // client does after merging its change log. Building the change log is the client's work,
    // outside the time. Saves are short, so they get more runs than the loads.
    loaded = std::move(client.call("getBENCHPROD", {}).result).packet();
    // The updates address rows by position in code order; a query without ORDER BY promises no
    // order (PostgreSQL may start a large scan in the middle of the table).
    const auto key = std::size_t(loaded.fieldIndex("CDPRODUTO"));
    std::sort(loaded.rows.begin(), loaded.rows.end(), [key](const Row& a, const Row& b) {
        return std::get<std::string>(a[key]) < std::get<std::string>(b[key]);
    });
    int round = 0;
    figures.rawSave = 1e300;
    figures.serverSave = 1e300;
    figures.withoutHistorySave = 1e300;
    figures.rawHistorySave = 1e300;
    const auto rawSave = [&](bool withHistory, double& bestMs) {
        const std::vector<Update> updates = updatesFor(++round);
        const std::vector<HistoryRow> history =
            withHistory ? historyRowsFor(updates, updatesFor(round - 1)) : std::vector<HistoryRow>{};
        const double start = clock();
        raw.save(updates, history);
        bestMs = std::min(bestMs, clock() - start);
        applyTo(loaded, updates);
    };
    const auto serverSave = [&](const char* method, double& bestMs) {
        const std::vector<Update> updates = updatesFor(++round);
        const ChangeLog log = changeLogFor(loaded, updates);
        const double start = clock();
        const ResultPacket answer = client.call(method, {log});
        bestMs = std::min(bestMs, clock() - start);
        if (!answer.ok) {
            std::fprintf(stderr, "gravação recusada: %s\n", answer.error.c_str());
            return false;
        }
        applyTo(loaded, updates);
        return true;
    };
    for (int i = 0; i < kSaveRuns; ++i) {
        rawSave(false, figures.rawSave);
        rawSave(true, figures.rawHistorySave);
        if (!serverSave("setBENCHPRODSEMHIST", figures.withoutHistorySave) ||
            !serverSave("setBENCHPROD", figures.serverSave)) {
            return std::nullopt;
        }
    }
    client.disconnect();
    server.stop();
    return figures;
}

// The small call: the branch parameters of one branch of the demo company through the whole
// server (its 29 joined names included), median of elapsed times per call.
std::optional<double> branchLoadMedianMs(const std::string& url,
                                         const std::filesystem::path& dataDir) {
    ServerApp app(
        ServerConfig{.databaseUrl = url, .dataDir = dataDir, .http = HttpOptions{}, .demo = true});
    RemoteConnection client("vnd08600.rdmParGEral", "127.0.0.1", app.port(), app.token());
    client.connect();
    // The first calls of a connection prepare the statements (and PostgreSQL plans them).
    constexpr int kWarmUp = 10;
    std::vector<double> times;
    for (int i = 0; i < kWarmUp + kBranchLoads; ++i) {
        const double start = wallMs();
        const ResultPacket answer = client.call("getPARAVEND", {"0001"});
        const double elapsed = wallMs() - start;
        if (!answer.ok || answer.result.packet().rows.size() != 1) {
            std::fprintf(stderr, "carga da filial falhou: %s\n", answer.error.c_str());
            return std::nullopt;
        }
        if (i >= kWarmUp) times.push_back(elapsed);
    }
    client.disconnect();
    app.stop();
    std::nth_element(times.begin(), times.begin() + long(times.size() / 2), times.end());
    return times[times.size() / 2];
}

// A fresh schema of the PostgreSQL server, dropped at the end.
class PostgresSchema {
public:
    PostgresSchema(std::string serverUrl, const std::string& name)
        : serverUrl_(std::move(serverUrl)), name_(name + "_" + std::to_string(getpid())) {
        db::open(serverUrl_)->execute("CREATE SCHEMA " + name_);
    }
    PostgresSchema(const PostgresSchema&) = delete;
    PostgresSchema& operator=(const PostgresSchema&) = delete;
    ~PostgresSchema() {
        try {
            db::open(serverUrl_)->execute("DROP SCHEMA " + name_ + " CASCADE");
        } catch (const db::DbError&) {
        }
    }
    // Connections through this URL work in the schema and carry its name as application_name.
    std::string url() const {
        return serverUrl_ + (serverUrl_.find('?') == std::string::npos ? "?" : "&") +
               "options=-csearch_path%3D" + name_ + "&application_name=" + name_;
    }

    // CPU time of this program and of the PostgreSQL backends of the schema's connections (the
    // server's pool, the raw client), so that, as on SQLite, all the work counts and the other
    // work of a shared machine does not. The cluster must run on this machine.
    Clock cpuClock() const {
        auto admin = std::shared_ptr<db::Connection>(db::open(serverUrl_));
        return [admin, name = name_] {
            auto backends =
                admin->prepare("SELECT pid FROM pg_stat_activity WHERE application_name = :NAME");
            backends->bind("NAME", name);
            double ms = cpuMs();
            while (backends->step()) {
                ms += processCpuMs(std::to_string(std::get<std::int64_t>(backends->column(0))));
            }
            return ms;
        };
    }

private:
    std::string serverUrl_;
    std::string name_;
};

struct EngineFigures {
    std::optional<Figures> bulk;
    std::optional<double> branchLoad;
};

EngineFigures runSqlite(const std::filesystem::path& dir, const TableDef& table) {
    const std::string file = (dir / "bench.db").string();
    const std::string url = "sqlite:" + file;
    fill(*db::open(url), table);
    sqlite3* raw = nullptr;
    sqlite3_open(file.c_str(), &raw);
    sqlite3_exec(raw, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr,
                 nullptr);
    EngineFigures figures;
    figures.bulk = measure(url, table, cpuMs,
                           RawClient{[&] { return rawSqliteLoad(raw); },
                                     [&](const std::vector<Update>& u,
                                         const std::vector<HistoryRow>& h) {
                                         rawSqliteSave(raw, u, h);
                                     }});
    sqlite3_close(raw);
    figures.branchLoad = branchLoadMedianMs("sqlite:" + (dir / "demo.db").string(), dir / "data");
    return figures;
}

EngineFigures runPostgres(const std::string& serverUrl, const std::filesystem::path& dir,
                          const TableDef& table) {
    EngineFigures figures;
    {
        const PostgresSchema schema(serverUrl, "vnd_bench");
        fill(*db::open(schema.url()), table);
        PGconn* raw = PQconnectdb(schema.url().c_str());
        mustSucceed(PQprepare(raw, kRawUpdate,
                              "UPDATE BENCHPROD SET NMPRODUTO = $1, VRPRECO = $2, IDATIVO = $3 "
                              "WHERE CDPRODUTO = $4",
                              4, nullptr),
                    raw);
        mustSucceed(PQprepare(raw, kRawHistory,
                              (std::string(kHistoryColumns) +
                               "SELECT CAST($1 AS TIMESTAMP), '', '', 'setBENCHPROD', 'BENCHPROD', "
                               "E.K, E.C, E.O, E.N FROM unnest(CAST($2 AS TEXT[]), "
                               "CAST($3 AS TEXT[]), CAST($4 AS TEXT[]), CAST($5 AS TEXT[])) "
                               "WITH ORDINALITY AS E(K, C, O, N, I) ORDER BY E.I")
                                  .c_str(),
                              5, nullptr),
                    raw);
        figures.bulk =
            measure(schema.url(), table, schema.cpuClock(),
                    RawClient{[&] { return rawPostgresLoad(raw); },
                              [&](const std::vector<Update>& u, const std::vector<HistoryRow>& h) {
                                  rawPostgresSave(raw, u, h);
                              }});
        PQfinish(raw);
    }
    const PostgresSchema demo(serverUrl, "vnd_bench_demo");
    figures.branchLoad = branchLoadMedianMs(demo.url(), dir / "data");
    return figures;
}

void printRatio(const char* what, double server, double raw, double target) {
    std::printf("%-40s %8.1f ms %8.1f ms %6.2fx %6.1fx\n", what, server, raw, server / raw, target);
}

void printBulk(const char* engine, const char* rawName, const char* clock, const Figures& f) {
    std::printf("\n%s (%s, melhor de 5; gravação: de 15)\n", engine, clock);
    std::printf("%-40s %11s %11s %7s %7s\n", "", "servidor", rawName, "razão", "meta");
    printRatio("carga de 100.000 linhas (22 campos)", f.serverLoad, f.rawLoad, 2.0);
    std::printf("  %-38s %8.1f ms (%.1f MB)\n", "leitura em JSON pelo table store", f.storeLoad,
                f.jsonMb);
    std::printf("  %-38s %8.1f ms\n", "JSON: decodificação no cliente", f.decode);
    // The same work on both sides: the raw client writes the history rows too.
    printRatio("gravação de 1.000 linhas alteradas", f.serverSave, f.rawHistorySave, 1.5);
    printRatio("  a mesma sem histórico", f.withoutHistorySave, f.rawSave, 1.5);
    printRatio("  histórico: servidor, com e sem", f.serverSave, f.withoutHistorySave, 1.2);
    std::printf("%-40s %8.1f ms %8.1f ms %6.2fx\n", "  histórico: cliente puro, com e sem",
                f.rawHistorySave, f.rawSave, f.rawHistorySave / f.rawSave);
}

}  // namespace

int main() {
    const auto dir =
        std::filesystem::temp_directory_path() / ("vnd-server-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const TableDef table = benchTable();

    const EngineFigures sqlite = runSqlite(dir, table);
    std::optional<EngineFigures> postgres;
    const char* postgresUrl = std::getenv("VND_TEST_POSTGRES");
    if (postgresUrl != nullptr && *postgresUrl != '\0') {
        postgres = runPostgres(postgresUrl, dir, table);
    }
    std::filesystem::remove_all(dir);

    if (!sqlite.bulk || !sqlite.branchLoad ||
        (postgres && (!postgres->bulk || !postgres->branchLoad))) {
        return 1;
    }
    printBulk("SQLite", "SQLite", "tempo de CPU", *sqlite.bulk);
    if (postgres)
        printBulk("PostgreSQL", "libpq", "tempo de CPU com o do PostgreSQL", *postgres->bulk);
    std::printf("\ncarga da filial (getPARAVEND, mediana de %d chamadas, tempo decorrido)\n",
                kBranchLoads);
    std::printf("  %-38s %8.2f ms\n", "SQLite", *sqlite.branchLoad);
    if (postgres) {
        std::printf("  %-38s %8.2f ms %6.2fx do SQLite (meta 2.0x)\n", "PostgreSQL",
                    *postgres->branchLoad, *postgres->branchLoad / *sqlite.branchLoad);
    }
    return 0;
}
