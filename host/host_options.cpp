/*
 * Turns the command line and an optional INI config file into HostOptions. Each entry of the
 * settings list is registered as a --key option. merge takes the command-line value when one was
 * given, else the same key from the file, with relative paths in the file resolved against the
 * file's folder. The file is checked for bad keys before QSettings reads it, and the server
 * address is split and validated. Failures come back as an exit code instead of options: the CLI
 * library's own code for help, version and parse errors, and 2 for option errors.
 */
#include "host/host_options.h"

#include <CLI/CLI.hpp>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "options/options_file.h"
#include "version/version.h"

namespace vnd::host {
namespace {

// A value given on the command line, or else read from the config file under the same key.
struct Setting {
    // Serves both as the option name without its dashes and as the config-file key.
    std::string key;
    std::string value;
    // Set when the option is registered; its count tells whether the value came from the command
    // line.
    CLI::Option* option = nullptr;
};

class OptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QString text(const std::string& value) { return QString::fromStdString(value); }

// "HOST:PORT", with the host possibly in brackets ("[::1]:8600"), after "https://" for a
// server reached over TLS (or "http://", the default).
void parseServer(const QString& given, HostOptions& options) {
    QString scheme;
    QString address = given;
    for (const QString& prefix : {QStringLiteral("https://"), QStringLiteral("http://")}) {
        if (address.startsWith(prefix, Qt::CaseInsensitive)) {
            scheme = prefix.toLower();
            address = address.mid(prefix.size());
            break;
        }
    }
    while (address.endsWith(u'/')) address.chop(1);
    // The last colon splits host from port, so "[::1]:8600" gives host "::1" and port 8600; with
    // no colon at all the index is -1 and the check below rejects the address.
    const qsizetype colon = address.lastIndexOf(u':');
    QString host = address.left(colon);
    if (host.startsWith(u'[') && host.endsWith(u']')) host = host.mid(1, host.size() - 2);
    bool numeric = false;
    const int port = address.mid(colon + 1).toInt(&numeric);
    if (colon <= 0 || host.isEmpty() || host.contains(u'/') || !numeric || port < 1 ||
        port > 65535) {
        throw OptionError("Endereço do servidor inválido: \"" + given.toStdString() +
                          "\". Use HOST:PORTA, por exemplo 127.0.0.1:8600, ou "
                          "https://HOST:PORTA para conexão segura.");
    }
    options.serverHost = scheme == QStringLiteral("https://") ? scheme + host : host;
    options.serverPort = port;
}

// Paths in the config file are read from the config file's folder.
QString pathFromConfig(const QString& path, const QString& configFile) {
    // An empty value stays empty, so an unset key still reads as missing; "token" in
    // /etc/vnd-desktop/vnd-host.conf becomes /etc/vnd-desktop/token.
    if (path.isEmpty() || QDir::isAbsolutePath(path)) return path;
    return QFileInfo(configFile).absoluteDir().filePath(path);
}

// The config file read when none is given, so that the menu entry starts the host with no
// options: the user's own, else the machine's.
std::string defaultConfigFile() {
    // A non-empty XDG_CONFIG_HOME replaces ~/.config; the machine file is tried last, and an empty
    // result means no file is read.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    std::vector<std::string> candidates;
    if (xdg != nullptr && *xdg != '\0') {
        candidates.push_back(std::string(xdg) + "/vnd-desktop/vnd-host.conf");
    } else if (home != nullptr && *home != '\0') {
        candidates.push_back(std::string(home) + "/.config/vnd-desktop/vnd-host.conf");
    }
    candidates.push_back("/etc/vnd-desktop/vnd-host.conf");
    for (const std::string& candidate : candidates) {
        if (QFileInfo::exists(text(candidate))) return candidate;
    }
    return {};
}

// A slip in the file (an unknown, empty or repeated key) stops the start, naming the line,
// instead of leaving the host with a default the user did not mean.
void checkConfigFile(const std::vector<Setting>& settings, const std::string& configFile) {
    // The two keys that merge reads straight from the file are added to the setting keys, so the
    // check accepts them.
    std::set<std::string> keys{"restrict-branch", "cipher-key"};
    for (const Setting& setting : settings) keys.insert(setting.key);
    try {
        readOptionsFile(configFile, keys, {"General"});
    } catch (const OptionsFileError& error) {
        throw OptionError(error.what());
    }
}

HostOptions merge(std::vector<Setting>& settings, bool restrictOnCommandLine,
                  const std::string& configFile) {
    // With no file, every setting falls back to empty, and required settings report the missing
    // option.
    std::optional<QSettings> config;
    if (!configFile.empty()) {
        if (!QFileInfo(text(configFile)).isReadable()) {
            throw OptionError("Não foi possível ler o arquivo de configuração \"" + configFile +
                              "\".");
        }
        checkConfigFile(settings, configFile);
        config.emplace(text(configFile), QSettings::IniFormat);
    }
    auto value = [&](const std::string& key) -> QString {
        for (const Setting& setting : settings) {
            if (setting.key != key) continue;
            // A given command-line value wins, even when empty; an empty value then fails in
            // required rather than falling back to the file.
            if (setting.option && setting.option->count() > 0) return text(setting.value);
            if (!config) return {};
            const QString configured = config->value(text(key)).toString().trimmed();
            // Only these keys are resolved against the file's folder; the same paths given on the
            // command line are used as typed.
            const bool isPath =
                key == "token-file" || key == "module" || key == "reports" || key == "ca-file";
            return isPath ? pathFromConfig(configured, text(configFile)) : configured;
        }
        throw std::logic_error("unknown setting " + key);
    };
    auto required = [&](const std::string& key) {
        QString given = value(key);
        if (given.isEmpty()) {
            throw OptionError("Falta a opção --" + key + " (ou a chave " + key +
                              " do arquivo de configuração).");
        }
        return given;
    };

    HostOptions options;
    parseServer(required("server"), options);
    options.tokenFile = required("token-file");
    options.databaseUrl = required("db");
    options.operatorCode = required("operator");
    options.branchCode = required("branch");
    // The flag can only turn the restriction on; a true value in the file holds even when the flag
    // is absent.
    options.restrictBranch =
        restrictOnCommandLine || (config && config->value("restrict-branch", false).toBool());
    // Read only from the file, since no command-line option exists for this key; it is kept as
    // UTF-8 bytes.
    if (config) options.cipherKey = config->value("cipher-key").toString().toUtf8();
    options.caFile = value("ca-file");
    if (!options.caFile.isEmpty() && !options.serverHost.startsWith(QStringLiteral("https://"))) {
        throw OptionError(
            "A opção --ca-file vale só para servidor com conexão segura: informe o "
            "servidor como https://HOST:PORTA.");
    }
    options.modulePath = value("module");
    options.reportDir = value("reports");
    options.snapshotDir = value("snapshot");
    return options;
}

}  // namespace

std::variant<HostOptions, int> readHostOptions(int argc, const char* const* argv) {
    CLI::App app{"vnd-host: abre o módulo de Parâmetros de Vendas numa janela MDI."};
    std::string configFile;
    std::vector<Setting> settings{{"server", {}},   {"token-file", {}}, {"db", {}},
                                  {"operator", {}}, {"branch", {}},     {"module", {}},
                                  {"reports", {}},  {"snapshot", {}},   {"ca-file", {}}};
    const std::map<std::string, std::string> descriptions{
        {"server", "HOST:PORTA do vnd-server (https://HOST:PORTA: conexão segura)"},
        {"ca-file",
         "arquivo PEM da autoridade certificadora do servidor https (padrão: as do sistema)"},
        {"token-file", "arquivo com o token de acesso do vnd-server"},
        {"db", "banco do sistema: sqlite:ARQUIVO ou postgresql://..."},
        {"operator", "código do operador"},
        {"branch", "código da filial processada"},
        {"module", "caminho de libvnd08600.so (padrão: o módulo instalado com o programa)"},
        {"reports", "pasta das definições de relatório (padrão: relatorios na pasta de dados)"},
        {"snapshot",
         "grava nesta pasta uma imagem de cada aba da tela principal e do relatório de "
         "parâmetros e termina"}};
    app.add_option("--config", configFile,
                   "arquivo de configuração (ini) com as mesmas chaves (padrão: "
                   "~/.config/vnd-desktop/vnd-host.conf, senão /etc/vnd-desktop/vnd-host.conf)");
    for (Setting& setting : settings) {
        // descriptions.at throws for a key with no entry, so each setting needs a description.
        setting.option =
            app.add_option("--" + setting.key, setting.value, descriptions.at(setting.key));
    }
    app.set_version_flag("--version", "vnd-host " + vnd::versionText());
    bool restrictBranch = false;
    app.add_flag("--restrict-branch", restrictBranch, "o operador trabalha só nesta filial");
    try {
        app.parse(argc, argv);
        // The default file is used only when --config was not given.
        if (configFile.empty()) configFile = defaultConfigFile();
        return merge(settings, restrictBranch, configFile);
    } catch (const CLI::ParseError& error) {
        // app.exit prints the help, the version or the parse error and returns the exit code,
        // which the caller gets in place of options.
        return app.exit(error);
    } catch (const OptionError& error) {
        std::cerr << "vnd-host: " << error.what() << '\n';
        return 2;
    }
}

}  // namespace vnd::host
