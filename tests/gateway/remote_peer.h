#pragma once
// A small HTTP peer on an ephemeral 127.0.0.1 port for the tests of the client side of the
// wire protocol: it records every POST and answers with the scripted status and body, in order.
// Given an httplib::SSLServer, it is an HTTPS peer.

#include <httplib.h>

#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vnd::testing {

struct RecordedRequest {
    std::string path;
    std::string authorization;
    std::string contentType;
    std::string body;
    int remotePort = 0;  // the client's side of the TCP connection
};

class RemotePeer {
public:
    // `bodyLimit`: requests with a larger body are refused by the HTTP layer with 413.
    explicit RemotePeer(std::size_t bodyLimit = 64 << 20, std::unique_ptr<httplib::Server> server =
                                                              std::make_unique<httplib::Server>())
        : server_(std::move(server)) {
        server_->set_payload_max_length(bodyLimit);
        server_->Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            requests_.push_back({request.path, request.get_header_value("Authorization"),
                                 request.get_header_value("Content-Type"), request.body,
                                 request.remote_port});
            if (answers_.empty()) {
                response.status = 500;
                response.set_content("sem resposta programada", "text/plain");
                return;
            }
            auto [status, body] = std::move(answers_.front());
            answers_.pop_front();
            response.status = status;
            response.set_content(body, "application/json; charset=utf-8");
        });
        server_->Get("/health", [](const httplib::Request&, httplib::Response&) {});
        server_->set_tcp_nodelay(true);
        port_ = server_->bind_to_any_port("127.0.0.1");
        listener_ = std::thread([this] { server_->listen_after_bind(); });
        // stop() before the listener runs would be lost and the join would wait forever.
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~RemotePeer() { stop(); }
    RemotePeer(const RemotePeer&) = delete;
    RemotePeer& operator=(const RemotePeer&) = delete;

    int port() const { return port_; }
    void stop() {
        if (!listener_.joinable()) return;
        server_->stop();
        listener_.join();
    }

    void answer(std::string body, int status = 200) {
        std::lock_guard lock(mutex_);
        answers_.emplace_back(status, std::move(body));
    }
    std::vector<RecordedRequest> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::thread listener_;
    mutable std::mutex mutex_;
    std::deque<std::pair<int, std::string>> answers_;
    std::vector<RecordedRequest> requests_;
};

}  // namespace vnd::testing
