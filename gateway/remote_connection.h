#pragma once
// Connection to one remote data module of the application server (for example
// "vnd08600.rdmParGEral"): host and port (the host framework's WebURL and WebPort), the
// bearer token, connect, disconnect and synchronous calls by method name.
//
// A host given as "https://..." is reached over TLS: the server's certificate must verify
// against the CA file given, or against the system's trusted authorities when none is given,
// and must name the host; otherwise connect() refuses with a Portuguese ConnectionError.
//
// A call is `POST /rdm/{module}/{method}` with `{"args": [...]}` over one kept-alive HTTP
// connection, with the operator, workstation and branch the client declares (X-Operator,
// X-Workstation, X-Branch): the server records the first two beside the changes a call saves,
// and its row rules read the operator and branch as the session. It returns the raw
// result packet (CheckResultServ yields its payload) and puts the final values of the by-reference
// texts into their variables. A call that does not complete throws ConnectionError with a
// Portuguese text. One thread at a time.

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gateway/remote_argument.h"
#include "gateway/result_packet.h"

namespace httplib {
class Client;
}

namespace vnd {

class RemoteConnection {
public:
    // `host` is a host name or address, with or without a leading "http://" or "https://".
    // `caFile`: PEM file of the authorities trusted for an https server (empty: the system's).
    RemoteConnection(std::string serverName, std::string host, int port, std::string token,
                     std::string caFile = {});
    ~RemoteConnection();
    RemoteConnection(const RemoteConnection&) = delete;
    RemoteConnection& operator=(const RemoteConnection&) = delete;

    const std::string& serverName() const { return serverName_; }
    const std::string& host() const { return host_; }
    int port() const { return port_; }
    bool secure() const { return secure_; }

    // Opens the connection and checks, within a few seconds, that an application server answers
    // its health route; throws ConnectionError with the reason.
    void connect();
    void disconnect();
    bool connected() const { return client_ != nullptr; }

    // Who calls from where, on which branch: sent with every later call; control characters
    // are left out.
    void declareCaller(std::string operatorCode, std::string workstation, std::string branchCode);

    ResultPacket call(std::string_view method, const std::vector<RemoteArgument>& args);

private:
    [[noreturn]] void refuse(std::string_view method, int status, std::string_view body) const;
    std::string where() const;

    std::string serverName_;
    std::string host_;
    bool secure_ = false;
    int port_;
    std::string token_;
    std::string caFile_;
    std::string operatorCode_;
    std::string workstation_;
    std::string branchCode_;
    std::unique_ptr<httplib::Client> client_;
    std::chrono::steady_clock::time_point lastAnswer_;  // when the connection was last used
};

}  // namespace vnd
