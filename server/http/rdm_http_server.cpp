#include "server/http/rdm_http_server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <openssl/err.h>
#include <openssl/x509.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <vector>

#include "server/http/call_dispatcher.h"
#include "server/http/call_log.h"
#include "server/http/connection_limit.h"

namespace vnd::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
namespace ssl = asio::ssl;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

namespace {

// Socket buffers large enough for a packet of some megabytes to leave in a few steps instead
// of many small ones that wake the server and the client each time.
constexpr int kSocketBuffer = 4 << 20;
// A failed accept (out of descriptors) is tried again after this pause instead of at once.
constexpr auto kAcceptRetry = std::chrono::milliseconds(100);
// What an idle connection reads at once when its next request starts.
constexpr std::size_t kFirstRead = 4096;
constexpr std::string_view kHealthAnswer = R"({"ok":true})";
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

std::string_view text(beast::string_view view) { return {view.data(), view.size()}; }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A path segment with its %XX escapes decoded; a malformed escape stays as it is.
std::string percentDecoded(std::string_view segment) {
    std::string out;
    out.reserve(segment.size());
    for (std::size_t i = 0; i < segment.size(); ++i) {
        if (segment[i] == '%' && i + 2 < segment.size() && hexDigit(segment[i + 1]) >= 0 && hexDigit(segment[i + 2]) >= 0) {
            out += char(hexDigit(segment[i + 1]) * 16 + hexDigit(segment[i + 2]));
            i += 2;
        } else {
            out += segment[i];
        }
    }
    return out;
}

// "/rdm/{module}/{method}" split into its two names; false for any other path.
bool splitCallPath(std::string_view path, std::string& module, std::string& method) {
    constexpr std::string_view prefix = "/rdm/";
    if (!path.starts_with(prefix)) return false;
    path.remove_prefix(prefix.size());
    const auto slash = path.find('/');
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == path.size() ||
        path.find('/', slash + 1) != std::string_view::npos) {
        return false;
    }
    module = percentDecoded(path.substr(0, slash));
    method = percentDecoded(path.substr(slash + 1));
    return true;
}

// OpenSSL's reason for the last failure, or the error's own text.
std::string tlsReason(const beast::error_code& error) {
    const unsigned long code = ERR_peek_last_error();
    ERR_clear_error();
    if (code != 0) {
        const char* reason = ERR_reason_error_string(code);
        if (reason != nullptr) return reason;
    }
    return error.message();
}

// A file the server cannot open is named with the system's reason, before OpenSSL tries it.
void requireReadable(const std::string& what, const std::string& file) {
    if (std::FILE* readable = std::fopen(file.c_str(), "r")) {
        std::fclose(readable);
        return;
    }
    throw std::runtime_error(what + " " + file + ": não foi possível ler o arquivo (" +
                             std::strerror(errno) + ").");
}

// The private key is its owner's (and perhaps its group's, as with ssl-cert): one that any
// user may read is refused, like the token file.
void requirePrivate(const std::string& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) == 0 && (status.st_mode & S_IRWXO) != 0) {
        throw std::runtime_error("Chave TLS " + file +
                                 " pode ser lida por outros usuários; restrinja-a com chmod 600 "
                                 "(ou chmod 640, com o grupo do servidor).");
    }
}

// Why the address could not be taken, in the operator's words.
std::string listenReason(const beast::error_code& error) {
    if (error == asio::error::address_in_use) return "endereço em uso por outro programa";
    if (error == asio::error::access_denied) {
        return "permissão negada (portas abaixo de 1024 exigem privilégio)";
    }
    if (error == boost::system::errc::address_not_available) {
        return "o endereço não pertence a esta máquina";
    }
    if (error == asio::error::host_not_found || error == asio::error::host_not_found_try_again) {
        return "endereço desconhecido";
    }
    return error.message();
}

// The TLS side of the server: TLS 1.2 or later, the certificate chain and its private key,
// checked against each other. A key protected by a passphrase is refused, not asked for.
std::unique_ptr<ssl::context> tlsContext(const HttpOptions& options) {
    if (options.tlsCertFile.empty() && options.tlsKeyFile.empty()) return nullptr;
    requireReadable("Certificado TLS", options.tlsCertFile);
    requireReadable("Chave TLS", options.tlsKeyFile);
    requirePrivate(options.tlsKeyFile);
    auto context = std::make_unique<ssl::context>(ssl::context::tls_server);
    context->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 |
                         ssl::context::no_sslv3 | ssl::context::no_tlsv1 |
                         ssl::context::no_tlsv1_1 | ssl::context::single_dh_use);
    context->set_password_callback(
        [](std::size_t, ssl::context::password_purpose) { return std::string(); });
    beast::error_code error;
    context->use_certificate_chain_file(options.tlsCertFile, error);
    if (error) {
        throw std::runtime_error("Certificado TLS " + options.tlsCertFile +
                                 ": o arquivo não tem um certificado PEM válido (" +
                                 tlsReason(error) + ").");
    }
    context->use_private_key_file(options.tlsKeyFile, ssl::context::pem, error);
    // OpenSSL checks the key against the certificate as it loads it; the key may also load
    // alone and fail the check afterwards.
    const bool mismatch =
        error ? ERR_GET_REASON(static_cast<unsigned long>(error.value())) ==
                    X509_R_KEY_VALUES_MISMATCH
              : SSL_CTX_check_private_key(context->native_handle()) != 1;
    if (mismatch) {
        ERR_clear_error();
        throw std::runtime_error("Chave TLS " + options.tlsKeyFile +
                                 " não corresponde ao certificado " + options.tlsCertFile + ".");
    }
    if (error) {
        throw std::runtime_error("Chave TLS " + options.tlsKeyFile +
                                 ": o arquivo não tem uma chave privada PEM válida, sem senha (" +
                                 tlsReason(error) + ").");
    }
    return context;
}

// Open connections per client address, so that one program cannot take every descriptor.
class AddressCounts {
public:
    // Counts a new connection in; false when its address has `limit` open already.
    bool enter(const asio::ip::address& address, int limit) {
        const std::lock_guard lock(mutex_);
        int& open = open_[address];
        if (open >= limit) return false;
        ++open;
        return true;
    }
    void leave(const asio::ip::address& address) {
        const std::lock_guard lock(mutex_);
        const auto found = open_.find(address);
        if (--found->second == 0) open_.erase(found);
    }

private:
    std::mutex mutex_;
    std::map<asio::ip::address, int> open_;
};

}  // namespace

class HttpFront {
public:
    HttpFront(const MethodCatalogue& methods, std::string token, std::string databaseUrl,
              const HttpOptions& options);
    // Stops accepting and reading, waits for the calls running on the workers, and closes
    // every connection.
    ~HttpFront();

    int port() const { return port_; }

    const HttpOptions& options() const { return options_; }
    CallDispatcher& dispatcher() { return dispatcher_; }
    asio::thread_pool& workers() { return workers_; }
    AddressCounts& addresses() { return addresses_; }
    ConnectionLimit& limit() { return limit_; }

private:
    void accept();
    void admit(tcp::socket socket);

    const HttpOptions options_;
    // Set for HTTPS; loaded before anything is bound, so a wrong file stops the start.
    const std::unique_ptr<ssl::context> tls_;
    CallDispatcher dispatcher_;
    // Declared before the I/O context, whose end destroys the connections that leave it.
    AddressCounts addresses_;
    ConnectionLimit limit_;
    asio::io_context io_{1};
    tcp::acceptor acceptor_{io_};
    asio::steady_timer acceptRetry_{io_};
    asio::thread_pool workers_;
    int port_ = 0;
    std::thread ioThread_;
};

namespace {

// One client connection: reads each request whole under the request time, hands it to a
// worker, writes the answer back, and waits for the next request of a kept-alive connection.
// Everything but the method runs on the I/O thread. `Stream` is the byte stream the requests
// arrive on: a TCP stream with deadlines, or a TLS stream over it, which starts with its
// handshake under the request time.
template <class Stream>
class Connection : public std::enable_shared_from_this<Connection<Stream>>,
                   public ConnectionLimit::Member {
public:
    // `perAddress`: the connection is counted in its address's limit (not a trusted proxy's).
    Connection(HttpFront& front, Stream stream, asio::ip::address address, bool perAddress)
        : front_(front),
          stream_(std::move(stream)),
          address_(std::move(address)),
          perAddress_(perAddress) {}
    ~Connection() override {
        front_.limit().leave(*this);
        if (perAddress_) front_.addresses().leave(address_);
    }

    // The first request must arrive whole within the request time of the connection's start.
    void start() {
        front_.limit().idle(*this);
        transport().expires_after(front_.options().requestTimeout);
        if constexpr (std::is_same_v<Stream, TlsStream>) {
            stream_.async_handshake(ssl::stream_base::server,
                                    [self = this->shared_from_this()](beast::error_code error) {
                                        if (error) return self->refuseHandshake(error);
                                        self->awaitRequest(false);
                                    });
        } else {
            awaitRequest(false);
        }
    }

    void evict() override { close(); }

private:
    auto& transport() { return beast::get_lowest_layer(stream_); }

    // A client that failed the TLS handshake (a plain-HTTP client, an old TLS version, a
    // certificate it does not trust) gets one line with its address and the reason.
    void refuseHandshake(const beast::error_code& error) {
        logCallNote("-", "TLS", address_.to_string() + " handshake recusado: " + tlsReason(error));
        close();
    }

    // Waits, idle, for the first bytes of the next request; from then on the connection is in
    // the middle of a call until its answer has left. `newDeadline`: the request gets the
    // whole request time from its first byte (not so for a connection's first request).
    void awaitRequest(bool newDeadline) {
        stream_.async_read_some(buffer_.prepare(kFirstRead),
                                [self = this->shared_from_this(), newDeadline](
                                    beast::error_code error, std::size_t read) {
                                    if (error) return self->close();
                                    self->buffer_.commit(read);
                                    self->front_.limit().busy(*self);
                                    self->readRequest(newDeadline);
                                });
    }

    void readRequest(bool newDeadline = true) {
        parser_.emplace();
        parser_->body_limit(front_.options().bodyLimit);
        if (newDeadline) transport().expires_after(front_.options().requestTimeout);
        http::async_read_header(stream_, buffer_, *parser_,
                                [self = this->shared_from_this()](beast::error_code error,
                                                                  std::size_t) {
                                    self->onHeader(error);
                                });
    }

    void onHeader(beast::error_code error) {
        if (error) return refuse(error);
        // A client that waits to be told to send its body (curl does for larger ones).
        if (beast::iequals(parser_->get()[http::field::expect], "100-continue")) {
            asio::async_write(stream_, asio::buffer(kContinue.data(), kContinue.size()),
                              [self = this->shared_from_this()](beast::error_code error,
                                                                std::size_t) {
                                  if (error) return self->close();
                                  self->readBody();
                              });
            return;
        }
        readBody();
    }

    void readBody() {
        http::async_read(stream_, buffer_, *parser_,
                         [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                             self->onRequest(error);
                         });
    }

    // A request that did not arrive whole: a body over the limit or a malformed request is
    // answered before the connection closes; a timeout or a client that left just closes it.
    void refuse(beast::error_code error) {
        int status = 0;
        if (error == http::error::body_limit) {
            status = 413;
        } else if (error.category() == http::make_error_code(http::error::bad_target).category() &&
                   error != http::error::end_of_stream && error != http::error::partial_message) {
            status = 400;
        }
        if (status == 0) return close();
        const auto& header = parser_->get();
        logCall(clientAddress(header), "-", std::string(text(header.method_string())) + " " +
                         std::string(text(header.target())),
                {}, "recusado HTTP " + std::to_string(status));
        keepAlive_ = false;
        reply(status, {});
    }

    void onRequest(beast::error_code error) {
        if (error) return refuse(error);
        transport().expires_never();
        request_ = parser_->release();
        keepAlive_ = request_.keep_alive();
        const std::string_view target = text(request_.target());
        const std::string_view path = target.substr(0, target.find('?'));
        if (request_.method() == http::verb::get && path == "/health") {
            return reply(200, {std::string(kHealthAnswer)});
        }
        std::string module;
        std::string method;
        if (request_.method() == http::verb::post && splitCallPath(path, module, method)) {
            return runCall(std::move(module), std::move(method));
        }
        logCall(clientAddress(request_), "-",
                std::string(text(request_.method_string())) + " " + std::string(target), {},
                "recusado HTTP 404");
        reply(404, {});
    }

    void runCall(std::string module, std::string method) {
        asio::post(front_.workers(), [self = this->shared_from_this(), module = std::move(module),
                                      method = std::move(method)]() mutable {
            const auto& request = self->request_;
            const std::string client = self->clientAddress(request);
            const CallRequest call{
                .client = client,
                .module = module,
                .method = method,
                .body = request.body(),
                .header = [&request](std::string_view name) {
                    return text(request[beast::string_view(name.data(), name.size())]);
                },
            };
            CallReply answer = self->front_.dispatcher().dispatch(call);
            // The connection goes back to the I/O thread with the answer, so that it is never
            // left to end on a worker.
            Connection& connection = *self;
            asio::post(connection.stream_.get_executor(),
                       [self = std::move(self), answer = std::move(answer)]() mutable {
                           self->reply(answer.status, std::move(answer.body));
                       });
        });
    }

    // Writes the head and the pieces of the answer as they are, in as few writes as the socket
    // takes, with their total as Content-Length.
    void reply(int status, AnswerPieces body) {
        std::size_t length = 0;
        for (const std::string& piece : body) length += piece.size();
        head_ = "HTTP/1.1 " + std::to_string(status) + ' ' +
                std::string(text(http::obsolete_reason(http::int_to_status(unsigned(status))))) +
                "\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
                std::to_string(length) + "\r\n";
        if (!keepAlive_) {
            head_ += "Connection: close\r\n";
        } else if (request_.version() < 11) {
            head_ += "Connection: keep-alive\r\n";
        }
        head_ += "\r\n";
        body_ = std::move(body);
        std::vector<asio::const_buffer> buffers{asio::buffer(head_)};
        for (const std::string& piece : body_) {
            if (!piece.empty()) buffers.push_back(asio::buffer(piece));
        }
        unwritten_.emplace(std::move(buffers));
        writeSome();
    }

    // Each write must make progress within the request time: a client that stops reading its
    // answer does not keep the connection and the answer forever.
    void writeSome() {
        transport().expires_after(front_.options().requestTimeout);
        stream_.async_write_some(*unwritten_, [self = this->shared_from_this()](
                                                  beast::error_code error, std::size_t written) {
            if (error) return self->close();
            self->unwritten_->consume(written);
            if (beast::buffer_bytes(*self->unwritten_) > 0) return self->writeSome();
            self->afterReply();
        });
    }

    // The caller of a request with these headers: behind a trusted proxy, the last hop of the
    // last X-Forwarded-For header (the one that proxy added), else the peer.
    std::string clientAddress(const http::fields& headers) const {
        std::string_view forwardedFor;
        const auto [first, end] = headers.equal_range("X-Forwarded-For");
        for (auto field = first; field != end; ++field) forwardedFor = text(field->value());
        return callerAddress(address_.to_string(), forwardedFor, front_.options().trustedProxies);
    }

    void afterReply() {
        unwritten_.reset();
        body_.clear();
        request_ = {};
        if (!keepAlive_) {
            front_.limit().idle(*this);
            return closeAfterReply();
        }
        if (buffer_.size() > 0) return readRequest();  // the next request came with this one
        // Waiting for the next request costs no worker, only the idle time.
        front_.limit().idle(*this);
        transport().expires_after(front_.options().idleTimeout);
        awaitRequest(true);
    }

    // The client may still be sending what the server did not read (a body over the limit):
    // closing at once would reset the connection and could lose the answer on its way, so the
    // rest is read and dropped until the client closes, within the request time.
    void closeAfterReply() {
        beast::error_code ignored;
        transport().socket().shutdown(tcp::socket::shutdown_send, ignored);
        transport().expires_after(front_.options().requestTimeout);
        drain();
    }

    void drain() {
        buffer_.clear();
        stream_.async_read_some(buffer_.prepare(kFirstRead),
                                [self = this->shared_from_this()](beast::error_code error,
                                                                  std::size_t) {
                                    if (error) return self->close();
                                    self->drain();
                                });
    }

    void close() {
        beast::error_code ignored;
        transport().socket().shutdown(tcp::socket::shutdown_both, ignored);
        transport().close();
    }

    HttpFront& front_;
    Stream stream_;
    const asio::ip::address address_;
    const bool perAddress_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    http::request<http::string_body> request_;
    bool keepAlive_ = false;
    std::string head_;
    AnswerPieces body_;
    std::optional<beast::buffers_suffix<std::vector<asio::const_buffer>>> unwritten_;
};

}  // namespace

HttpFront::HttpFront(const MethodCatalogue& methods, std::string token, std::string databaseUrl,
                     const HttpOptions& options)
    : options_(options),
      tls_(tlsContext(options)),
      dispatcher_(methods, std::move(token), std::move(databaseUrl)),
      limit_(options.maxConnections != 0 ? options.maxConnections
                                          : defaultMaxConnections(options.threads)),
      workers_(std::size_t(options.threads)) {
    beast::error_code error;
    const bool v6 = options.host.find(':') != std::string::npos;
    const std::string where = (v6 ? "[" + options.host + "]" : options.host) + ":" +
                              std::to_string(options.port);
    tcp::resolver resolver(io_);
    const auto endpoints = resolver.resolve(options.host, std::to_string(options.port),
                                            tcp::resolver::passive | tcp::resolver::numeric_service,
                                            error);
    if (!error && !endpoints.empty()) {
        const tcp::endpoint endpoint = endpoints.begin()->endpoint();
        acceptor_.open(endpoint.protocol(), error);
        if (!error) acceptor_.set_option(asio::socket_base::reuse_address(true), error);
        // Accepted connections take the listening socket's buffer sizes.
        if (!error) acceptor_.set_option(asio::socket_base::send_buffer_size(kSocketBuffer), error);
        if (!error) {
            acceptor_.set_option(asio::socket_base::receive_buffer_size(kSocketBuffer), error);
        }
        if (!error) acceptor_.bind(endpoint, error);
        if (!error) acceptor_.listen(asio::socket_base::max_listen_connections, error);
    }
    if (error || endpoints.empty()) {
        throw std::runtime_error("Não foi possível escutar em " + where + ": " +
                                 (error ? listenReason(error) : "endereço desconhecido") + ".");
    }
    port_ = acceptor_.local_endpoint().port();
    accept();
    ioThread_ = std::thread([this] { io_.run(); });
}

HttpFront::~HttpFront() {
    io_.stop();
    ioThread_.join();
    workers_.join();
}

void HttpFront::accept() {
    acceptor_.async_accept([this](beast::error_code error, tcp::socket socket) {
        if (error == asio::error::operation_aborted) return;
        if (error) {
            acceptRetry_.expires_after(kAcceptRetry);
            acceptRetry_.async_wait([this](beast::error_code waited) {
                if (!waited) accept();
            });
            return;
        }
        admit(std::move(socket));
        accept();
    });
}

void HttpFront::admit(tcp::socket socket) {
    beast::error_code error;
    const tcp::endpoint peer = socket.remote_endpoint(error);
    if (error) return;
    const bool perAddress = !options_.trustedProxies.contains(peer.address().to_string());
    // Past its address's limit a connection is closed as it comes, before anything is read.
    if (perAddress && !addresses_.enter(peer.address(), options_.connectionsPerAddress)) return;
    // Each answer leaves in one gathered write; no need to wait for more to fill a packet.
    socket.set_option(tcp::no_delay(true), error);
    // At the total limit the connection idle longest makes room; when every connection is in
    // the middle of a call, the new one is closed as it comes.
    auto admitted = [this](const auto& connection) {
        if (limit_.admit(*connection)) connection->start();
    };
    if (tls_) {
        admitted(std::make_shared<Connection<TlsStream>>(
            *this, TlsStream(beast::tcp_stream(std::move(socket)), *tls_), peer.address(),
            perAddress));
        return;
    }
    admitted(std::make_shared<Connection<beast::tcp_stream>>(
        *this, beast::tcp_stream(std::move(socket)), peer.address(), perAddress));
}

RdmHttpServer::RdmHttpServer(const MethodCatalogue& methods, std::string token,
                             std::string databaseUrl, const HttpOptions& options)
    : front_(std::make_unique<HttpFront>(methods, std::move(token), std::move(databaseUrl),
                                         options)),
      port_(front_->port()) {}

RdmHttpServer::~RdmHttpServer() = default;

void RdmHttpServer::stop() { front_.reset(); }

}  // namespace vnd::server
