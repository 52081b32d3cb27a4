// How vnd-host reads its options: the command line over a config file, paths of the config
// file read from its folder, and the Portuguese texts of a refused start.

#include "host/host_options.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/screen_pictures.h"
#include "tests/support/temp_directory.h"

namespace vnd::host {
namespace {

// What readHostOptions returned, either the options or an exit status, together with everything it
// wrote to standard error.
struct Reading {
    std::variant<HostOptions, int> result;
    std::string errors;
};

// The user's config folder of the test: empty unless a test writes the default config file.
const testing::TempDirectory& userConfig() {
    // One folder serves the whole test program. Each call points XDG_CONFIG_HOME at it again, so
    // the default config file is looked for here and never in the real user's folder.
    static const testing::TempDirectory dir;
    ::setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    return dir;
}

// Adds the program name as argv[0]. The char pointers point into `args`, which lives and stays
// unchanged until readHostOptions returns. Standard error is captured only around that call.
Reading read(std::vector<std::string> args) {
    userConfig();
    args.insert(args.begin(), "vnd-host");
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    ::testing::internal::CaptureStderr();
    Reading run{readHostOptions(int(argv.size()), argv.data()), {}};
    run.errors = ::testing::internal::GetCapturedStderr();
    return run;
}

// A valid set of option and value pairs. Tests rely on each pair starting at an even index, and on
// the first pair being --server.
const std::vector<std::string> complete{"--server",     "10.0.0.5:8600",
                                        "--token-file", "/etc/token",
                                        "--db",         "sqlite:/x.db",
                                        "--operator",   "1",
                                        "--branch",     "2"};

TEST(HostOptions, CommandLineGivesEveryValue) {
    std::vector<std::string> args = complete;
    args.emplace_back("--restrict-branch");
    const Reading run = read(args);
    ASSERT_TRUE(std::holds_alternative<HostOptions>(run.result)) << run.errors;
    const auto& options = std::get<HostOptions>(run.result);
    EXPECT_EQ(options.serverHost, "10.0.0.5");
    EXPECT_EQ(options.serverPort, 8600);
    EXPECT_EQ(options.tokenFile, "/etc/token");
    EXPECT_EQ(options.databaseUrl, "sqlite:/x.db");
    EXPECT_EQ(options.operatorCode, "1");
    EXPECT_EQ(options.branchCode, "2");
    EXPECT_TRUE(options.restrictBranch);
    // No cipher key is given on the command line, so the options carry an empty one.
    EXPECT_TRUE(options.cipherKey.isEmpty());
}

TEST(HostOptions, ServerAddressTakesHttpOrHttpsAndTheCaFileOnlyWithHttps) {
    struct Case {
        std::vector<std::string> extra;
        QString host;
        int port;
        QString caFile;
    };
    const std::vector<Case> cases{
        {{"--server", "https://vendas.example:8443/"}, "https://vendas.example", 8443, ""},
        {{"--server", "HTTPS://[::1]:8443", "--ca-file", "/etc/ca.pem"},
         "https://::1",
         8443,
         "/etc/ca.pem"},
        {{"--server", "http://10.0.0.5:8600"}, "10.0.0.5", 8600, ""},
    };
    for (const Case& c : cases) {
        // Skips the first pair of `complete` (its --server), so the case's own --server is the
        // only one.
        std::vector<std::string> args(complete.begin() + 2, complete.end());
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const Reading run = read(args);
        ASSERT_TRUE(std::holds_alternative<HostOptions>(run.result)) << run.errors;
        const auto& options = std::get<HostOptions>(run.result);
        EXPECT_EQ(options.serverHost, c.host);
        EXPECT_EQ(options.serverPort, c.port);
        EXPECT_EQ(options.caFile, c.caFile);
    }
}

TEST(HostOptions, CommandLineOverridesTheConfigFileWhosePathsAreReadFromItsFolder) {
    testing::TempDirectory dir;
    const QString config = QDir(QString::fromStdString(dir.path().string())).filePath("h.ini");
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The keys sit at the top of the file with no section header. The file gives branch 0003 but
    // the command line gives 0001, so the command line wins. The relative token-file is resolved
    // against the config file's folder.
    file.write(
        "server=127.0.0.1:9000\ntoken-file=data/server.token\ndb=sqlite:/c.db\n"
        "operator=7\nbranch=0003\nrestrict-branch=true\ncipher-key=segredo\n");
    file.close();

    const Reading run = read({"--config", config.toStdString(), "--branch", "0001"});
    ASSERT_TRUE(std::holds_alternative<HostOptions>(run.result)) << run.errors;
    const auto& options = std::get<HostOptions>(run.result);
    EXPECT_EQ(options.serverPort, 9000);
    EXPECT_EQ(options.tokenFile,
              QString::fromStdString((dir.path() / "data/server.token").string()));
    EXPECT_EQ(options.operatorCode, "7");
    EXPECT_EQ(options.branchCode, "0001");
    EXPECT_TRUE(options.restrictBranch);
    EXPECT_EQ(options.cipherKey, "segredo");
}

TEST(HostOptions, WithoutConfigOptionTheUsersDefaultConfigFileIsRead) {
    // The default config file is <XDG_CONFIG_HOME>/vnd-desktop/vnd-host.conf.
    const auto file = userConfig().path() / "vnd-desktop" / "vnd-host.conf";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "server=https://vendas.example:8443\ntoken-file=token\n"
                           "ca-file=/etc/ca.pem\ndb=sqlite:/c.db\noperator=7\nbranch=0003\n";
    const Reading run = read({"--branch", "0001"});
    // The file is removed before any assertion can return early, so it never reaches later tests
    // that expect an empty config folder.
    std::filesystem::remove(file);
    ASSERT_TRUE(std::holds_alternative<HostOptions>(run.result)) << run.errors;
    const auto& options = std::get<HostOptions>(run.result);
    EXPECT_EQ(options.serverHost, "https://vendas.example");
    EXPECT_EQ(options.caFile, "/etc/ca.pem");
    EXPECT_EQ(options.tokenFile, QString::fromStdString((file.parent_path() / "token").string()));
    EXPECT_EQ(options.branchCode, "0001");
}

// A case with an empty value drops that option from the command line. A case with a value replaces
// the option, or adds it when `complete` lacks it. Examples of added options are --config and
// --ca-file, where --ca-file is refused next to a plain host:port server.
TEST(HostOptions, RefusesMissingOrMalformedValuesWithATextForTheUser) {
    struct Case {
        std::string option;
        std::string value;  // empty: the option is left out
        std::string text;
    };
    const std::vector<Case> cases{
        {"--db", "", "Falta a opção --db (ou a chave db do arquivo de configuração)."},
        {"--server", "localhost", "Endereço do servidor inválido: \"localhost\""},
        {"--server", "localhost:70000", "Endereço do servidor inválido"},
        {"--server", ":8600", "Endereço do servidor inválido"},
        {"--config", "/nao/existe.ini", "Não foi possível ler o arquivo de configuração"},
        {"--ca-file", "/etc/ca.pem", "A opção --ca-file vale só para servidor com conexão segura"},
        {"--server", "ftp://servidor:21", "Endereço do servidor inválido"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args;
        // Copies every pair of `complete` except the one the case names. For "--db", this leaves
        // the database out entirely.
        for (std::size_t i = 0; i < complete.size(); i += 2) {
            if (complete[i] != c.option) args.insert(args.end(), {complete[i], complete[i + 1]});
        }
        if (!c.value.empty()) args.insert(args.end(), {c.option, c.value});
        const Reading run = read(args);
        // A refused start comes back as a nonzero exit status rather than options, with the reason
        // on standard error.
        ASSERT_TRUE(std::holds_alternative<int>(run.result)) << c.option << ' ' << c.value;
        EXPECT_NE(std::get<int>(run.result), 0);
        EXPECT_NE(run.errors.find(c.text), std::string::npos) << run.errors;
    }
}

TEST(HostOptions, RefusesASlipInTheConfigFileNamingTheLineAndTheKey) {
    struct Case {
        std::string content;
        std::vector<std::string> texts;
    };
    const std::string base = "[General]\nserver=127.0.0.1:9000\ntoken-file=t\ndb=sqlite:/c.db\n";
    const std::vector<Case> cases{
        {base + "operator=7\nbrach=0003\n", {"linha 6", "\"brach\"", "quis dizer \"branch\""}},
        {base + "operator=7\nbranch=\"\"\n", {"linha 6", "\"branch\" está sem valor"}},
        {base + "operator=7\nbranch=1\nserver=127.0.0.1:9001\n",
         {"linha 7", "\"server\" já foi dada na linha 2"}},
        {"[Servidor]\n" + base, {"linha 1", "[Servidor]"}},
    };
    for (const Case& c : cases) {
        testing::TempDirectory dir;
        const std::string file = (dir.path() / "h.ini").string();
        std::ofstream(file) << c.content;
        const Reading run = read({"--config", file});
        ASSERT_TRUE(std::holds_alternative<int>(run.result)) << c.content;
        EXPECT_NE(std::get<int>(run.result), 0);
        // Each message also names the config file's path.
        EXPECT_NE(run.errors.find(file), std::string::npos) << run.errors;
        for (const std::string& text : c.texts) {
            EXPECT_NE(run.errors.find(text), std::string::npos) << text << " in: " << run.errors;
        }
    }
}

// The cases show the rules. Mnemonic '&' is removed and accents are stripped. Runs of spaces and
// punctuation become one underscore, and leading or trailing ones are dropped. For example, "Cód.
// Fiscal / ICMS" becomes "Cod_Fiscal_ICMS".
TEST(ScreenPictures, TabTitlesBecomeFileNameParts) {
    const std::vector<std::pair<QString, QString>> cases{
        {"Geral (1)", "Geral_1"},
        {"&Filial", "Filial"},
        {"Cód. Fiscal / ICMS", "Cod_Fiscal_ICMS"},
        {"  NFC-e e SAT  ", "NFC_e_e_SAT"},
        {"Ações", "Acoes"},
    };
    for (const auto& [title, part] : cases)
        EXPECT_EQ(fileNamePart(title), part) << title.toStdString();
}

}  // namespace
}  // namespace vnd::host
