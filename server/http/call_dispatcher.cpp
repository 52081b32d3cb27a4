#include "server/http/call_dispatcher.h"

#include <simdjson.h>

#include <chrono>
#include <optional>

#include "server/http/access_token.h"
#include "server/http/call_log.h"
#include "server/http/caller_headers.h"
#include "server/http/request_arguments.h"
#include "server/store/table_store.h"

namespace vnd::server {

namespace {

constexpr std::size_t kLargeBody = std::size_t(1) << 20;
constexpr std::string_view kDeniedText = "Acesso negado: token de acesso ausente ou inválido.";
constexpr std::string_view kDatabaseFailureText =
    "Falha ao acessar o banco de dados. A operação não foi concluída.";
constexpr std::string_view kInternalFailureText =
    "Erro interno do servidor. A operação não foi concluída.";

// Runs the method; when a statement it ran no longer matched the schema (another server's
// migration changed a table while this one served), runs it once more on the same
// connection, whose statements are then prepared again. The first run's writes, if any, were
// rolled back with its transaction.
Payload runSurvivingSchemaChange(const CallRequest& request, const RemoteMethod& remote,
                                 db::Connection& connection, CallArguments& arguments) {
    try {
        return remote.run(connection, arguments);
    } catch (const db::SchemaChanged& change) {
        logCallNote(request.module, request.method,
                    std::string("o esquema do banco mudou; a chamada é refeita: ") +
                        change.what());
        return remote.run(connection, arguments);
    }
}

}  // namespace

CallDispatcher::CallDispatcher(const MethodCatalogue& methods, std::string token,
                               std::string databaseUrl)
    : methods_(methods), token_(std::move(token)), pool_(std::move(databaseUrl)) {}

CallReply CallDispatcher::dispatch(const CallRequest& request) {
    const auto started = std::chrono::steady_clock::now();
    CallReply reply;
    auto answer = [&](int status, AnswerPieces body, std::string_view outcome) {
        reply.status = status;
        reply.body = std::move(body);
        logCall(request.client, request.module, request.method, std::chrono::steady_clock::now() - started,
                outcome);
        return std::move(reply);
    };

    if (!authorizationMatches(request.header("Authorization"), token_)) {
        return answer(401, {errorAnswer(kDeniedText)}, "recusado HTTP 401");
    }
    const RemoteMethod* remote = methods_.find(request.module, request.method);
    if (remote == nullptr) {
        const std::string text =
            methods_.hasModule(request.module)
                ? "Método remoto desconhecido: " + std::string(request.method) + "."
                : "Módulo remoto desconhecido: " + std::string(request.module) + ".";
        return answer(404, {errorAnswer(text)}, "recusado HTTP 404");
    }
    std::optional<CallArguments> arguments;
    try {
        // Each worker keeps a parser for ordinary bodies; a large body gets its own, so that
        // its buffers are given back at once instead of staying with the thread.
        thread_local simdjson::dom::parser workerParser;
        simdjson::dom::parser largeBodyParser;
        simdjson::dom::parser& parser =
            request.body.size() > kLargeBody ? largeBodyParser : workerParser;
        arguments.emplace(
            parseArguments(parser, request.body, remote->signature),
            callerContext(request.module, remote->name, request.header(kOperatorHeader),
                          request.header(kWorkstationHeader), request.header(kBranchHeader)));
    } catch (const BadRequest& error) {
        return answer(400, {errorAnswer(error.what())},
                      std::string("recusado HTTP 400: ") + error.what());
    }

    std::optional<ConnectionPool::Lease> connection;
    try {
        connection.emplace(pool_.acquire());
        std::unique_lock<std::mutex> saving(saveMutex_, std::defer_lock);
        if (remote->writes) saving.lock();
        return answer(200,
                      successAnswer(runSurvivingSchemaChange(request, *remote, **connection, *arguments),
                                    remote->signature, *arguments),
                      "ok");
    } catch (const SaveRefused& refusal) {
        return answer(200, {errorAnswer(refusal.what())},
                      std::string("recusado: ") + refusal.what());
    } catch (const db::DbError& error) {
        // The detail may hold SQL: it goes to the log, the caller gets a plain text.
        if (connection) connection->discard();
        return answer(200, {errorAnswer(kDatabaseFailureText)},
                      std::string("erro de banco de dados: ") + error.what());
    } catch (const std::exception& error) {
        return answer(200, {errorAnswer(kInternalFailureText)},
                      std::string("erro: ") + error.what());
    }
}

}  // namespace vnd::server
