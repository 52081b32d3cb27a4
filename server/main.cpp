// vnd-server: the application server of the sales parameters. Serves the remote data modules
// over HTTP on one database (SQLite file or PostgreSQL) until SIGTERM or SIGINT.

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "db/sqlite_backup.h"
#include "server/command_line_texts.h"
#include "server/http/connection_limit.h"
#include "server/http/server_app.h"
#include "server/listen_address.h"
#include "server/option_checks.h"
#include "server/plain_http_policy.h"
#include "version/version.h"

namespace {

// Each piece of the server's state (database, journals, token, backups) is its owner's alone,
// whatever the umask of the shell or service that starts it.
constexpr mode_t kOwnerOnly = 077;

// This only warns; the server goes on running as root.
void warnWhenRoot() {
    if (::geteuid() != 0) return;
    std::fprintf(stderr,
                 "vnd-server: atenção: rodando como root; rode-o com a conta de serviço "
                 "(runuser -u vnd-server -- vnd-server ...), dona do diretório de dados.\n");
}

}  // namespace

int main(int argc, char** argv) {
    ::umask(kOwnerOnly);
    CLI::App cli{"vnd-server: servidor de aplicação dos parâmetros de vendas"};
    vnd::server::usePortugueseTexts(cli);
    std::string database;
    // The default listens only on loopback.
    std::string listen = "127.0.0.1:8600";
    std::string dataDir;
    std::size_t maxBodyMiB = 64;
    int threads = 8;
    cli.add_option("--db", database, "Banco de dados: sqlite:ARQUIVO ou postgresql://...")
        ->required();
    cli.add_option("--listen", listen, "Endereço e porta (porta 0: qualquer porta livre)")
        ->capture_default_str();
    cli.add_option("--data-dir", dataDir,
                   "Diretório de dados (token de acesso); obrigatória, exceto com --backup");
    cli.add_option("--max-body-mib", maxBodyMiB, "Tamanho máximo do corpo de uma chamada, em MiB")
        ->capture_default_str()
        ->check(vnd::server::wholeNumberFrom(1, 4096));
    cli.add_option("--threads", threads, "Chamadas atendidas ao mesmo tempo")
        ->capture_default_str()
        ->check(vnd::server::wholeNumberFrom(1, 256));
    int requestSeconds = 30;
    int idleSeconds = 5;
    int perAddress = 64;
    cli.add_option("--request-timeout", requestSeconds,
                   "Tempo máximo, em segundos, para uma chamada chegar inteira (cabeçalhos e "
                   "corpo) e para cada parte da resposta sair")
        ->capture_default_str()
        ->check(vnd::server::wholeNumberFrom(1, 3600));
    cli.add_option("--idle-timeout", idleSeconds,
                   "Segundos que uma conexão mantida aberta espera pela próxima chamada")
        ->capture_default_str()
        ->check(vnd::server::wholeNumberFrom(1, 3600));
    cli.add_option("--max-connections-per-address", perAddress,
                   "Conexões abertas ao mesmo tempo por endereço de cliente")
        ->capture_default_str()
        ->check(vnd::server::wholeNumberFrom(1, 100000));
    std::string trustedProxies;
    // Zero is passed to checkedMaxConnections along with the thread count; the option's help says
    // zero means the descriptor limit less a reserve.
    int maxConnections = 0;
    cli.add_option("--trusted-proxy", trustedProxies,
                   "Balanceadores ou proxies reversos à frente do servidor (endereços ou faixas "
                   "CIDR, separados por vírgula): sem limite por endereço, e o cliente de cada "
                   "chamada é o último endereço de X-Forwarded-For");
    cli.add_option("--max-connections", maxConnections,
                   "Conexões de clientes abertas ao mesmo tempo; na falta, o limite de "
                   "descritores (RLIMIT_NOFILE) menos uma reserva. Cheio, fecha a conexão "
                   "ociosa há mais tempo")
        ->check(vnd::server::wholeNumberFrom(0, 100000000));
    std::string tlsCert;
    std::string tlsKey;
    auto* certOption =
        cli.add_option("--tls-cert", tlsCert, "Certificado TLS (PEM): serve HTTPS em vez de HTTP");
    auto* keyOption =
        cli.add_option("--tls-key", tlsKey, "Chave privada do certificado TLS (PEM, sem senha)");
    // The requirement goes both ways, so the parser refuses a certificate without a key and a key
    // without a certificate.
    certOption->needs(keyOption);
    keyOption->needs(certOption);
    bool plainHttp = false;
    cli.add_flag("--plain-http", plainHttp,
                 "Aceita HTTP sem TLS num endereço além de loopback (atrás de um balanceador "
                 "que cuida do TLS numa rede privada)");
    bool demo = false;
    cli.add_flag("--demo", demo, "Inclui a empresa de demonstração num banco sem filiais");
    cli.set_version_flag("--version", "vnd-server " + vnd::versionText(),
                         "Mostra a versão e termina");
    // The service reads its options from a file with the same keys ("db = ...").
    cli.set_config("--config", "",
                   "Arquivo de opções (chave = valor, as chaves das opções longas)");
    std::string backupFile;
    cli.add_option("--backup", backupFile,
                   "Grava uma cópia consistente do banco SQLite neste arquivo e termina");
    // Unknown keys of the options file are refused by checkOptionsFile, naming the line.
    cli.allow_config_extras(CLI::config_extras_mode::ignore);
    try {
        cli.parse(argc, argv);
        // These checks run only after a parse that succeeded.
        vnd::server::checkOptionsFile(cli);
        vnd::server::checkNoEmptyValues(cli);
    } catch (const CLI::Success& done) {
        // CLI::Success is thrown for --help and --version; exit prints that output and returns its
        // code.
        return cli.exit(done);
    } catch (const CLI::ParseError& error) {
        // A slip in the options file explains the parser's complaint best (a misspelt
        // tls-cert leaves tls-key alone): it is told first.
        try {
            // The options file is checked again on a parse error, and its message, if any,
            // replaces the parser's.
            vnd::server::checkOptionsFile(cli);
        } catch (const std::exception& fileError) {
            std::fprintf(stderr, "vnd-server: %s\n", fileError.what());
            return 1;
        }
        std::fprintf(stderr, "vnd-server: %s\n", vnd::server::portugueseMessage(error).c_str());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vnd-server: %s\n", error.what());
        return 1;
    }

    // Backup mode is handled before the --data-dir check, so a backup needs only --db.
    if (!backupFile.empty()) {
        try {
            vnd::db::backupSqlite(database, backupFile);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "vnd-server: %s\n", error.what());
            return 1;
        }
        std::printf("Cópia do banco gravada em %s\n", backupFile.c_str());
        return 0;
    }
    if (dataDir.empty()) {
        std::fprintf(stderr, "vnd-server: falta a opção --data-dir (diretório do token)\n");
        return 1;
    }

    vnd::server::ServerConfig config;
    config.databaseUrl = database;
    config.dataDir = dataDir;
    // MiB to bytes: the default 64 << 20 is 67,108,864, and the largest allowed, 4096, gives 4
    // GiB.
    config.http.bodyLimit = maxBodyMiB << 20;
    config.http.threads = threads;
    config.http.requestTimeout = std::chrono::seconds(requestSeconds);
    config.http.idleTimeout = std::chrono::seconds(idleSeconds);
    config.http.connectionsPerAddress = perAddress;
    try {
        // An empty option keeps the default empty set; parse("") would throw on its one empty
        // entry.
        if (!trustedProxies.empty()) {
            config.http.trustedProxies = vnd::server::TrustedProxies::parse(trustedProxies);
        }
        config.http.maxConnections =
            vnd::server::checkedMaxConnections(std::size_t(maxConnections), threads);
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "vnd-server: %s\n", error.what());
        return 1;
    }
    config.demo = demo;
    config.http.tlsCertFile = tlsCert;
    config.http.tlsKeyFile = tlsKey;
    // The listen address is checked after every other option, so an option error is reported
    // before it.
    const auto address = vnd::server::parseListenAddress(listen);
    if (!address) {
        std::fprintf(stderr,
                     "vnd-server: endereço inválido em --listen: %s (use HOST:PORTA, por exemplo "
                     "127.0.0.1:8600 ou [::1]:8600)\n",
                     listen.c_str());
        return 1;
    }
    config.http.host = address->host;
    config.http.port = address->port;
    try {
        // Takes the parsed address, whether TLS is on and the --plain-http flag, and refuses the
        // start by throwing.
        vnd::server::checkPlainHttp(*address, !tlsCert.empty(), plainHttp);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vnd-server: %s\n", error.what());
        return 1;
    }
    warnWhenRoot();

    // The stop signals are taken synchronously by this thread; worker threads inherit the mask.
    sigset_t stopSignals;
    // The signals are blocked before ServerApp starts its threads, so each thread inherits the
    // mask. SIGTERM and SIGINT then reach only sigwait instead of ending the process before stop
    // runs.
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        vnd::server::ServerApp server(config);
        // A colon in the host means IPv6, which needs brackets in the printed address.
        const bool v6 = config.http.host.find(':') != std::string::npos;
        std::printf("vnd-server escutando em %s%s%s%s:%d\n", tlsCert.empty() ? "" : "https://",
                    v6 ? "[" : "", config.http.host.c_str(), v6 ? "]" : "", server.port());
        // stdout is fully buffered when it is not a terminal, so the line is flushed for a process
        // that reads it from a pipe.
        std::fflush(stdout);
        int received = 0;
        // Blocks until SIGTERM or SIGINT arrives; received holds which one.
        sigwait(&stopSignals, &received);
        std::fprintf(stderr, "vnd-server: encerrando (sinal %d)\n", received);
        // The server is stopped explicitly before it goes out of scope at the end of the try
        // block.
        server.stop();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vnd-server: %s\n", error.what());
        return 1;
    }
    return 0;
}
