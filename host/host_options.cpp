#include "host/host_options.h"

#include <CLI/CLI.hpp>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "version/version.h"

namespace vnd::host {
namespace {

// A value given on the command line, or else read from the config file under the same key.
struct Setting {
    std::string key;
    std::string value;
    CLI::Option* option = nullptr;
};

class OptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QString text(const std::string& value) { return QString::fromStdString(value); }

// "HOST:PORT", with the host possibly in brackets ("[::1]:8600").
void parseServer(const QString& address, HostOptions& options) {
    const qsizetype colon = address.lastIndexOf(u':');
    QString host = address.left(colon);
    if (host.startsWith(u'[') && host.endsWith(u']')) host = host.mid(1, host.size() - 2);
    bool numeric = false;
    const int port = address.mid(colon + 1).toInt(&numeric);
    if (colon <= 0 || host.isEmpty() || !numeric || port < 1 || port > 65535) {
        throw OptionError("Endereço do servidor inválido: \"" + address.toStdString() +
                          "\". Use HOST:PORTA, por exemplo 127.0.0.1:8600.");
    }
    options.serverHost = host;
    options.serverPort = port;
}

// Paths in the config file are read from the config file's folder.
QString pathFromConfig(const QString& path, const QString& configFile) {
    if (path.isEmpty() || QDir::isAbsolutePath(path)) return path;
    return QFileInfo(configFile).absoluteDir().filePath(path);
}

HostOptions merge(std::vector<Setting>& settings, bool restrictOnCommandLine,
                  const std::string& configFile) {
    std::optional<QSettings> config;
    if (!configFile.empty()) {
        if (!QFileInfo(text(configFile)).isReadable()) {
            throw OptionError("Não foi possível ler o arquivo de configuração \"" + configFile +
                              "\".");
        }
        config.emplace(text(configFile), QSettings::IniFormat);
    }
    auto value = [&](const std::string& key) -> QString {
        for (const Setting& setting : settings) {
            if (setting.key != key) continue;
            if (setting.option && setting.option->count() > 0) return text(setting.value);
            if (!config) return {};
            const QString configured = config->value(text(key)).toString().trimmed();
            const bool isPath = key == "token-file" || key == "module" || key == "reports";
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
    options.restrictBranch =
        restrictOnCommandLine || (config && config->value("restrict-branch", false).toBool());
    if (config) options.cipherKey = config->value("cipher-key").toString().toUtf8();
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
                                  {"reports", {}},  {"snapshot", {}}};
    const std::map<std::string, std::string> descriptions{
        {"server", "HOST:PORTA do vnd-server"},
        {"token-file", "arquivo com o token de acesso do vnd-server"},
        {"db", "banco do sistema: sqlite:ARQUIVO ou postgresql://..."},
        {"operator", "código do operador"},
        {"branch", "código da filial processada"},
        {"module", "caminho de libvnd08600.so (padrão: o módulo instalado com o programa)"},
        {"reports", "pasta das definições de relatório (padrão: relatorios na pasta de dados)"},
        {"snapshot", "grava uma imagem de cada aba da tela principal nesta pasta e termina"}};
    app.add_option("--config", configFile, "arquivo de configuração (ini) com as mesmas chaves");
    for (Setting& setting : settings) {
        setting.option =
            app.add_option("--" + setting.key, setting.value, descriptions.at(setting.key));
    }
    app.set_version_flag("--version", "vnd-host " + vnd::versionText());
    bool restrictBranch = false;
    app.add_flag("--restrict-branch", restrictBranch, "o operador trabalha só nesta filial");
    try {
        app.parse(argc, argv);
        return merge(settings, restrictBranch, configFile);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    } catch (const OptionError& error) {
        std::cerr << "vnd-host: " << error.what() << '\n';
        return 2;
    }
}

}  // namespace vnd::host
