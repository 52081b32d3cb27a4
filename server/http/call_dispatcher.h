#pragma once
// What a remote call does once its request has arrived whole, apart from any transport: checks
// the token, finds the method, checks the arguments (none of which touches the database), then
// runs the method on a pooled connection and logs one line. Runs on the worker threads.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "server/http/call_answer.h"
#include "server/http/connection_pool.h"
#include "server/methods/method_catalogue.h"

namespace vnd::server {

struct CallRequest {
    std::string_view client;  // the caller's address, for the log
    std::string_view module;  // path segments, already percent-decoded
    std::string_view method;
    std::string_view body;
    // The value of a request header by name (any letter case); empty when it is absent.
    std::function<std::string_view(std::string_view name)> header;
};

struct CallReply {
    int status = 200;
    AnswerPieces body;
};

class CallDispatcher {
public:
    CallDispatcher(const MethodCatalogue& methods, std::string token, std::string databaseUrl);

    CallReply dispatch(const CallRequest& request);

private:
    const MethodCatalogue& methods_;
    const std::string token_;
    ConnectionPool pool_;
    std::mutex saveMutex_;
};

}  // namespace vnd::server
