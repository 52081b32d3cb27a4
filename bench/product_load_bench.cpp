// getPRODUTO of 100,000 products through the whole server (query with the branch's activity
// joined, JSON, HTTP, JSON decode into a DataPacket on the client) beside the raw SQLite read of
// the same joined rows into plain vectors, in one run on one SQLite file. Both figures are the
// best of several runs in CPU time of this process (server threads and client together), so
// that other work on a shared machine does not count. Target: at most 2.0 times the raw read.

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "db/database.h"
#include "gateway/remote_connection.h"
#include "server/dictionary/migrations.h"
#include "server/http/server_app.h"

namespace {

using namespace vnd;
using namespace vnd::server;

constexpr int kProducts = 100'000;
constexpr int kRuns = 5;
constexpr double kTarget = 2.0;

std::string padded(int number, int width) {
    std::string digits = std::to_string(number);
    return std::string(std::size_t(width) - std::min<std::size_t>(digits.size(), width), '0') +
           digits;
}

// The products of the last level with every sale column filled as a real catalogue fills it,
// and their activity in branch 0001 (every 13th inactive).
void fill(db::Connection& connection) {
    migrate(connection);
    db::Transaction transaction(connection);
    connection.execute("INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES ('0001', 'MATRIZ')");
    connection.execute(
        "INSERT INTO REGRAFISPDV (CDREGRAFISPDV, NMREGRAFISPDV) VALUES "
        "('0000000001', 'TRIBUTAÇÃO INTEGRAL')");
    auto product = connection.prepare(
        "INSERT INTO PRODUTO (CDPRODUTO, CDARVPROD, NMPRODUTO, CDNVPRODUTO, IDPRODATIVPR, "
        "CDREGRAFISPDV, SGUNIDADE, IDPESAPROD, QTTARAPROD, CDBARPRODUTO, NMPRODIMPFIS, "
        "IDCOBTXSERV, IDTIPOPROD, IDCONTROLAREFIL, IDTPPRODDEBCONS, VRMINCONSUMODEB, "
        "CDPROTECLADO, IDIMPPRODUTO, IDIMPRODUVEZ, IDSOLLOCIMP, DSDADOSFORNVND, QTDIAVALPRODVND, "
        "QTPORCAOVND, IDUNPORCAOVND, QTMEDCASVND, IDPADEMEDCASVND, IDTIPOMEDCASVND, "
        "IDORIGPRODPR, IDIMPQRCODECAT, IDIMPDTEMBALAGEM, QTMAXOBSERV, DSPRODVENDA) VALUES "
        "(:A, :B, :C, '03', 'S', '0000000001', 'UN', :D, :E, :F, :G, 'S', :H, 'N', 'N', :I, :J, "
        "'1', 'S', 'N', 'FORNECEDOR DE ALIMENTOS LTDA', '180', '200', '0', '1', '0', '05', 'T', "
        "'N', '0', :K, :L)");
    auto active = connection.prepare(
        "INSERT INTO PRODFILIAL (CDFILIAL, CDPRODUTO, IDPRODATIV) VALUES ('0001', :A, :B)");
    for (int i = 0; i < kProducts; ++i) {
        const std::string code = padded(i + 1, 10);
        const std::string name = "PÃO DE QUEIJO RECHEADO Nº " + std::to_string(i);
        product->bind("A", code);
        product->bind(
            "B", std::to_string(1 + i / 10'000) + padded(i / 100 % 100, 2) + padded(i % 100, 2));
        product->bind("C", name);
        product->bind("D", std::string(i % 5 == 0 ? "S" : "N"));
        product->bind("E", i % 5 == 0 ? Value{0.015} : Value{});
        product->bind("F", "789" + padded(i, 10));
        product->bind("G", name.substr(0, 20));
        product->bind("H", std::to_string(i % 10));
        product->bind("I", i % 7 == 0 ? Value{5.0} : Value{});
        product->bind("J", std::to_string(i + 1));
        product->bind("K", i % 3 == 0 ? Value{3.0} : Value{});
        product->bind("L", i % 4 == 0 ? Value{name + ", assado na hora."} : Value{});
        product->step();
        product->reset();
        active->bind("A", code);
        active->bind("B", std::string(i % 13 == 12 ? "I" : "A"));
        active->step();
        active->reset();
    }
    transaction.commit();
}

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

// The raw reference: the server's query (every column of the product, the branch's activity
// joined, last level, tree-code order) read with the SQLite C API into one vector per column.
std::size_t rawLoad(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT P.*, (SELECT X.IDPRODATIV FROM PRODFILIAL X WHERE X.CDFILIAL = "
                       "'0001' AND X.CDPRODUTO = P.CDPRODUTO) AS IDPRODATIV FROM PRODUTO P "
                       "WHERE CAST(P.CDNVPRODUTO AS INTEGER) = 3 ORDER BY P.CDARVPROD",
                       -1, &statement, nullptr);
    const int columns = sqlite3_column_count(statement);
    std::vector<std::vector<std::string>> texts(static_cast<std::size_t>(columns));
    std::vector<std::vector<double>> reals(static_cast<std::size_t>(columns));
    std::size_t rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(statement, c)) {
                case SQLITE_NULL:
                    break;
                case SQLITE_FLOAT:
                case SQLITE_INTEGER:
                    reals[std::size_t(c)].push_back(sqlite3_column_double(statement, c));
                    break;
                default:
                    texts[std::size_t(c)].emplace_back(
                        reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                        std::size_t(sqlite3_column_bytes(statement, c)));
            }
        }
        ++rows;
    }
    sqlite3_finalize(statement);
    return rows;
}

}  // namespace

int main() {
    const auto dir =
        std::filesystem::temp_directory_path() / ("vnd-product-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "bench.db").string();
    fill(*db::open("sqlite:" + file));

    sqlite3* raw = nullptr;
    sqlite3_open(file.c_str(), &raw);
    std::size_t rawRows = 0;
    const double rawMs = bestMs([&] { rawRows = rawLoad(raw); });
    sqlite3_close(raw);

    ServerApp app(ServerConfig{.databaseUrl = "sqlite:" + file,
                               .dataDir = dir / "data",
                               .http = HttpOptions{},
                               .demo = false});
    RemoteConnection client("vnd08600.rdmParGEral", "127.0.0.1", app.port(), app.token());
    client.connect();
    std::string filter;
    std::string mark = "T";
    std::size_t serverRows = 0;
    bool refused = false;
    const double serverMs = bestMs([&] {
        ResultPacket answer = client.call("getPRODUTO", {byRef(filter), byRef(mark), "3", "0001"});
        refused = refused || !answer.ok;
        if (answer.ok) serverRows = std::move(answer.result).packet().rows.size();
    });
    client.disconnect();
    app.stop();
    std::filesystem::remove_all(dir);

    if (refused || serverRows != std::size_t(kProducts) || rawRows != serverRows) {
        std::fprintf(stderr, "carga de produtos falhou: %zu linhas do servidor, %zu do SQLite\n",
                     serverRows, rawRows);
        return 1;
    }
    std::printf("getPRODUTO de %d produtos (tempo de CPU, melhor de %d)\n", kProducts, kRuns);
    std::printf("%-30s %10.1f ms\n", "servidor", serverMs);
    std::printf("%-30s %10.1f ms\n", "SQLite puro", rawMs);
    std::printf("%-30s %10.2fx (meta %.1fx)\n", "razão", serverMs / rawMs, kTarget);
    return 0;
}
