#include "gateway/remote_connection.h"

#include <httplib.h>
#include <simdjson.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "gateway/json_document.h"
#include "gateway/remote_errors.h"

namespace vnd {

namespace {

constexpr std::string_view kServer = "servidor de aplicação";

// A server on a reachable machine accepts a connection at once and answers its health route
// (which touches no database) at once; past this, connect() gives up.
constexpr auto kConnectTimeout = std::chrono::seconds(3);
constexpr const char* kHealthPath = "/health";
// A call waits for its answer as long as the server works on it: a bulk save may take
// minutes, and giving up earlier would report a failure for a save that is then applied.
constexpr auto kCallTimeout = std::chrono::hours(1);
// The application server closes a connection left idle for its idle time (five seconds unless
// set otherwise, one at least). One idle for half a second is not reused, so that a call never goes out on a connection the server is closing at that moment
// (the call would fail although the server is there).
constexpr auto kIdleReuseLimit = std::chrono::milliseconds(500);
// Socket buffers large enough for a change log or a packet of some megabytes to pass in a few
// steps instead of many small ones that wake sender and receiver each time.
constexpr int kSocketBuffer = 4 << 20;

// An answer's announced length is reserved up to this much at once; a longer one still
// arrives whole, by growing the buffer.
constexpr std::size_t kLargestReservation = std::size_t(256) << 20;

// Module and method names go into the request path: only letters, digits, '_' and '.'.
bool isPlainName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '.';
        if (!plain) return false;
    }
    return true;
}

constexpr std::string_view kHttps = "https://";
constexpr std::string_view kHttp = "http://";

std::string hostOf(std::string_view url) {
    if (url.starts_with(kHttps))
        url.remove_prefix(kHttps.size());
    else if (url.starts_with(kHttp))
        url.remove_prefix(kHttp.size());
    while (!url.empty() && url.back() == '/') url.remove_suffix(1);
    if (url.empty() || url.find_first_of("/ ") != std::string_view::npos) {
        throw ConnectionError("Endereço do " + std::string(kServer) + " inválido: \"" +
                              std::string(url) + "\".");
    }
    return std::string(url);
}

// "https://host:port" for the TLS client; an IPv6 address goes in brackets.
std::string httpsAddress(const std::string& host, int port) {
    const bool ipv6 = host.find(':') != std::string::npos;
    return std::string(kHttps) + (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

std::string_view transportFailure(httplib::Error error) {
    switch (error) {
        case httplib::Error::SSLConnection:
            return "a conexão segura (TLS) não foi estabelecida; o servidor não atende em https";
        case httplib::Error::SSLServerVerification:
            return "o certificado do servidor não foi verificado (autoridade certificadora "
                   "desconhecida, certificado vencido ou emitido para outro nome); informe o "
                   "arquivo da autoridade certificadora que o emitiu";
        case httplib::Error::SSLLoadingCerts:
            return "não foi possível ler o arquivo da autoridade certificadora";
        case httplib::Error::Connection:
            return "conexão recusada ou servidor inacessível";
        case httplib::Error::ConnectionTimeout:
            return "tempo de conexão esgotado";
        case httplib::Error::Read:
            return "falha ao receber a resposta";
        case httplib::Error::Write:
            return "falha ao enviar a chamada";
        default:
            return "falha de comunicação";
    }
}

// The server's text in a refusal {"ok": false, "error": "..."}, or empty.
std::string errorTextOf(std::string_view body) {
    const JsonDocument document(body);
    std::string_view text;
    if (document.error() != simdjson::SUCCESS ||
        document.root()["error"].get(text) != simdjson::SUCCESS) {
        return {};
    }
    return std::string(text);
}

}  // namespace

RemoteConnection::RemoteConnection(std::string serverName, std::string host, int port,
                                   std::string token, std::string caFile)
    : serverName_(std::move(serverName)),
      host_(hostOf(host)),
      secure_(host.starts_with(kHttps)),
      port_(port),
      token_(std::move(token)),
      caFile_(std::move(caFile)) {
    if (!isPlainName(serverName_)) {
        throw ConnectionError("Nome de módulo remoto inválido: \"" + serverName_ + "\".");
    }
    if (port_ < 1 || port_ > 65535) {
        throw ConnectionError("Porta do " + std::string(kServer) +
                              " inválida: " + std::to_string(port_) + ".");
    }
}

RemoteConnection::~RemoteConnection() = default;

std::string RemoteConnection::where() const {
    return std::string(kServer) + " em " + (secure_ ? std::string(kHttps) : std::string()) + host_ +
           ":" + std::to_string(port_);
}

void RemoteConnection::connect() {
    if (connected()) return;
    auto client = secure_ ? std::make_unique<httplib::Client>(httpsAddress(host_, port_))
                          : std::make_unique<httplib::Client>(host_, port_);
    if (secure_) {
        if (!caFile_.empty()) {
            if (std::FILE* readable = std::fopen(caFile_.c_str(), "r")) {
                std::fclose(readable);
            } else {
                throw ConnectionError(
                    "Não foi possível ler o arquivo da autoridade certificadora \"" + caFile_ +
                    "\".");
            }
            client->set_ca_cert_path(caFile_.c_str());
        }
        client->enable_server_certificate_verification(true);
    }
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);  // headers and body go out at once, not after a delayed ack
    client->set_bearer_token_auth(token_);
    client->set_connection_timeout(kConnectTimeout);
    client->set_socket_options([](socket_t socket) {
        setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &kSocketBuffer, sizeof kSocketBuffer);
        setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &kSocketBuffer, sizeof kSocketBuffer);
    });
    client->set_read_timeout(kConnectTimeout);
    // The health route shows that an application server is there; the token and the module
    // are checked by every call.
    const httplib::Result answer = client->Get(kHealthPath);
    if (!answer) {
        std::string reason(transportFailure(answer.error()));
        // A TLS server drops a plain request without an HTTP answer.
        if (!secure_ && answer.error() == httplib::Error::Read) {
            reason += "; se o servidor usa conexão segura, informe o endereço com https://";
        }
        throw ConnectionError("Não foi possível conectar ao " + where() + ": " + reason + ".");
    }
    if (answer->status != 200) {
        throw ConnectionError("O endereço " + host_ + ":" + std::to_string(port_) +
                              " não responde como " + std::string(kServer) + " (HTTP " +
                              std::to_string(answer->status) + ").");
    }
    client->set_read_timeout(kCallTimeout);
    client_ = std::move(client);
    lastAnswer_ = std::chrono::steady_clock::now();
}

void RemoteConnection::declareCaller(std::string operatorCode, std::string workstation,
                                     std::string branchCode) {
    const auto control = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; };
    std::erase_if(operatorCode, control);
    std::erase_if(workstation, control);
    std::erase_if(branchCode, control);
    operatorCode_ = std::move(operatorCode);
    workstation_ = std::move(workstation);
    branchCode_ = std::move(branchCode);
}

void RemoteConnection::disconnect() {
    if (client_) client_->stop();
    client_.reset();
}

void RemoteConnection::refuse(std::string_view method, int status, std::string_view body) const {
    const std::string call = "\"" + std::string(method) + "\"";
    const std::string serverText = errorTextOf(body);
    switch (status) {
        case 401:
            throw ConnectionError("Acesso negado pelo " + std::string(kServer) +
                                  ": token de acesso ausente ou inválido.");
        case 404:
            throw ConnectionError("O " + std::string(kServer) + " não conhece o método " + call +
                                  " do módulo \"" + serverName_ + "\".");
        case 413:
            throw ConnectionError("A chamada de " + call + " excede o tamanho máximo aceito pelo " +
                                  std::string(kServer) + ".");
        case 400:
            throw ConnectionError("O " + std::string(kServer) + " recusou a chamada de " + call +
                                  (serverText.empty() ? "." : ": " + serverText));
        default:
            throw ConnectionError("O " + std::string(kServer) + " respondeu à chamada de " + call +
                                  " com o código HTTP " + std::to_string(status) + ".");
    }
}

ResultPacket RemoteConnection::call(std::string_view method,
                                    const std::vector<RemoteArgument>& args) {
    if (!connected()) {
        throw ConnectionError("A conexão com o " + std::string(kServer) + " (" + serverName_ +
                              ") não está aberta.");
    }
    if (!isPlainName(method)) {
        throw ConnectionError("Nome de método remoto inválido: \"" + std::string(method) + "\".");
    }
    httplib::Request request;
    request.method = "POST";
    request.path = "/rdm/" + serverName_ + "/" + std::string(method);
    request.body = requestBody(args);
    request.set_header("Content-Type", "application/json; charset=utf-8");
    if (!operatorCode_.empty()) request.set_header("X-Operator", operatorCode_);
    if (!workstation_.empty()) request.set_header("X-Workstation", workstation_);
    if (!branchCode_.empty()) request.set_header("X-Branch", branchCode_);
    // The answer is read into one buffer sized from its Content-Length, with the parser's
    // padding after it, so that it is neither regrown while it arrives nor copied to be parsed.
    std::string body;
    request.response_handler = [&body](const httplib::Response& response) {
        const std::size_t length = response.get_header_value<std::uint64_t>("Content-Length", 0);
        body.reserve(std::min(length, kLargestReservation) + simdjson::SIMDJSON_PADDING);
        return true;
    };
    request.content_receiver = [&body](const char* data, std::size_t size, std::uint64_t,
                                       std::uint64_t) {
        body.append(data, size);
        return true;
    };
    httplib::Response response;
    httplib::Error error = httplib::Error::Success;
    if (std::chrono::steady_clock::now() - lastAnswer_ > kIdleReuseLimit) client_->stop();
    const bool sent = client_->send(request, response, error);
    lastAnswer_ = std::chrono::steady_clock::now();
    if (!sent) {
        throw ConnectionError("Falha na chamada de \"" + std::string(method) + "\" ao " + where() +
                              ": " + std::string(transportFailure(error)) + ".");
    }
    if (response.status != 200) refuse(method, response.status, body);

    // The padding becomes part of the string (zeros, within the room reserved above), so the
    // parser reads only memory the string owns.
    const std::size_t length = body.size();
    body.resize(length + simdjson::SIMDJSON_PADDING);
    ResultPacket result =
        parseResultPacket(simdjson::padded_string_view(body.data(), length, body.size()));
    if (result.ok) {
        std::vector<std::string*> variables;
        for (const RemoteArgument& arg : args) {
            if (arg.isReference()) variables.push_back(&arg.referencedText());
        }
        if (result.refs.size() != variables.size()) {
            throw ConnectionError("Resposta inválida do " + std::string(kServer) + ": " +
                                  std::to_string(result.refs.size()) +
                                  " valores por referência para " +
                                  std::to_string(variables.size()) + " argumentos.");
        }
        for (std::size_t i = 0; i < variables.size(); ++i) *variables[i] = result.refs[i];
    }
    return result;
}

}  // namespace vnd
