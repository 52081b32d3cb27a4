#include "server/http/rdm_http_server.h"

#include <httplib.h>
#include <simdjson.h>
#include <sys/socket.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>

#include "server/http/access_token.h"
#include "server/http/call_answer.h"
#include "server/http/call_log.h"
#include "server/http/request_arguments.h"
#include "server/store/table_store.h"

namespace vnd::server {

namespace {

constexpr std::size_t kLargeBody = std::size_t(1) << 20;
// Socket buffers large enough for a packet of some megabytes to leave in a few steps instead
// of many small ones that wake the server and the client each time.
constexpr int kSocketBuffer = 4 << 20;
constexpr const char* kJson = "application/json; charset=utf-8";
constexpr std::string_view kDeniedText = "Acesso negado: token de acesso ausente ou inválido.";
constexpr std::string_view kDatabaseFailureText =
    "Falha ao acessar o banco de dados. A operação não foi concluída.";
constexpr std::string_view kInternalFailureText =
    "Erro interno do servidor. A operação não foi concluída.";

// Sends the pieces one after the other, from `offset` on, with their total as Content-Length.
void setBody(httplib::Response& response, AnswerPieces pieces) {
    std::size_t length = 0;
    for (const std::string& piece : pieces) length += piece.size();
    auto shared = std::make_shared<const AnswerPieces>(std::move(pieces));
    response.set_content_provider(
        length, kJson, [shared](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            for (const std::string& piece : *shared) {
                if (offset >= piece.size()) {
                    offset -= piece.size();
                    continue;
                }
                if (!sink.write(piece.data() + offset, piece.size() - offset)) return false;
                offset = 0;
            }
            return true;
        });
}

}  // namespace

RdmHttpServer::RdmHttpServer(const MethodCatalogue& methods, std::string token,
                             std::string databaseUrl, const HttpOptions& options)
    : methods_(methods),
      token_(std::move(token)),
      pool_(std::move(databaseUrl)),
      http_(std::make_unique<httplib::Server>()) {
    const int threads = options.threads;
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(std::size_t(threads)); };
    http_->set_payload_max_length(options.bodyLimit);
    // A kept-alive connection holds a worker while it waits for its next request: a short
    // wait gives idle desktop clients' workers back quickly, so a few open screens cannot
    // keep a new client waiting. The clients reconnect on their next call.
    http_->set_keep_alive_timeout(1);
    // An answer goes out in several writes (headers, then its pieces): without TCP_NODELAY
    // the last small write waits for the client's delayed acknowledgement, 40 ms on Linux,
    // longer than a small call itself.
    http_->set_tcp_nodelay(true);
    // Accepted connections take the listening socket's buffer sizes.
    http_->set_socket_options([](socket_t socket) {
        httplib::default_socket_options(socket);
        setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &kSocketBuffer, sizeof kSocketBuffer);
        setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &kSocketBuffer, sizeof kSocketBuffer);
    });
    // The body is read through a content reader, so it is taken as it is whatever type the
    // caller declares: the library's own reading would refuse a form-typed body (what curl's -d
    // sends) over 8 KB.
    http_->Post(R"(/rdm/([^/]+)/([^/]+))",
                [this](const httplib::Request& request, httplib::Response& response,
                       const httplib::ContentReader& read) {
                    std::string body;
                    const bool whole = read([&body](const char* data, std::size_t size) {
                        body.append(data, size);
                        return true;
                    });
                    handle(request, whole ? &body : nullptr, response);
                });
    // Tells clients and probes that the server runs; needs no token and no database.
    http_->Get("/health", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"ok":true})", kJson);
    });
    // Requests that never reach a method (unknown path, body over the limit) are logged here.
    http_->set_logger([](const httplib::Request& request, const httplib::Response& response) {
        if (request.matches.empty()) {
            logCall("-", request.method + " " + request.path, {},
                    "recusado HTTP " + std::to_string(response.status));
        }
    });
    port_ = options.port == 0
                ? http_->bind_to_any_port(options.host)
                : (http_->bind_to_port(options.host, options.port) ? options.port : -1);
    if (port_ <= 0) {
        throw std::runtime_error("Não foi possível escutar em " + options.host + ":" +
                                 std::to_string(options.port) + ".");
    }
    listener_ = std::thread([this] { http_->listen_after_bind(); });
    // A stop() that came before the listener started would be lost and leave it running
    // forever: return only once the server is listening.
    while (!http_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

RdmHttpServer::~RdmHttpServer() { stop(); }

void RdmHttpServer::stop() {
    if (!listener_.joinable()) return;
    http_->stop();
    listener_.join();
}

void RdmHttpServer::handle(const httplib::Request& request, const std::string* body,
                           httplib::Response& response) {
    const auto started = std::chrono::steady_clock::now();
    const std::string module = request.matches[1];
    const std::string method = request.matches[2];
    auto answer = [&](int status, AnswerPieces body, std::string_view outcome) {
        response.status = status;
        setBody(response, std::move(body));
        logCall(module, method, std::chrono::steady_clock::now() - started, outcome);
    };

    if (body == nullptr) {
        // The library has set 413 for a body over the limit; anything else is a broken request.
        if (response.status < 400) response.status = 400;
        logCall(module, method, std::chrono::steady_clock::now() - started,
                "recusado HTTP " + std::to_string(response.status));
        return;
    }
    if (!authorizationMatches(request.get_header_value("Authorization"), token_)) {
        answer(401, {errorAnswer(kDeniedText)}, "recusado HTTP 401");
        return;
    }
    const RemoteMethod* remote = methods_.find(module, method);
    if (remote == nullptr) {
        const std::string text = methods_.hasModule(module)
                                     ? "Método remoto desconhecido: " + method + "."
                                     : "Módulo remoto desconhecido: " + module + ".";
        answer(404, {errorAnswer(text)}, "recusado HTTP 404");
        return;
    }
    std::optional<CallArguments> arguments;
    try {
        // Each worker keeps a parser for ordinary bodies; a large body gets its own, so that
        // its buffers are given back at once instead of staying with the thread.
        thread_local simdjson::dom::parser workerParser;
        simdjson::dom::parser largeBodyParser;
        simdjson::dom::parser& parser =
            body->size() > kLargeBody ? largeBodyParser : workerParser;
        arguments.emplace(parseArguments(parser, *body, remote->signature));
    } catch (const BadRequest& error) {
        answer(400, {errorAnswer(error.what())}, std::string("recusado HTTP 400: ") + error.what());
        return;
    }

    std::optional<ConnectionPool::Lease> connection;
    try {
        connection.emplace(pool_.acquire());
        std::unique_lock<std::mutex> saving(saveMutex_, std::defer_lock);
        if (remote->writes) saving.lock();
        answer(200,
               successAnswer(remote->run(**connection, *arguments), remote->signature, *arguments),
               "ok");
    } catch (const SaveRefused& refusal) {
        answer(200, {errorAnswer(refusal.what())}, std::string("recusado: ") + refusal.what());
    } catch (const db::DbError& error) {
        // The detail may hold SQL: it goes to the log, the caller gets a plain text.
        if (connection) connection->discard();
        answer(200, {errorAnswer(kDatabaseFailureText)},
               std::string("erro de banco de dados: ") + error.what());
    } catch (const std::exception& error) {
        answer(200, {errorAnswer(kInternalFailureText)}, std::string("erro: ") + error.what());
    }
}

}  // namespace vnd::server
