/*
 * Listens on one address and runs the connections on two sets of threads: those in Run move bytes,
 * and a separate worker pool runs the request handler. Listen must succeed before Run, which
 * starts accepting and blocks until a signal or Stop leads to BeginStop. That closes the acceptor,
 * tells the caller, and stops the I/O after a short grace period.
 */
#include "cloud/http/http_server.hpp"

#include <boost/asio/signal_set.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/strand.hpp>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <thread>
#include <vector>

#include "cloud/http/http_connection.hpp"

namespace vexlo::cloud {

using tcp = net::ip::tcp;

void LogRequest(const std::string& remote, const std::string& method, const std::string& target,
                int status, std::chrono::steady_clock::duration took, const std::string& uid) {
    // A target of /events?x=1 is logged as /events; without a question mark, find gives npos and
    // the whole target is kept.
    const std::string path = target.substr(0, target.find('?'));
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // The reentrant form, because several I/O threads may log at once and gmtime shares one result
    // between them.
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    const double millis = std::chrono::duration<double, std::milli>(took).count();
    char line[1024];
    std::snprintf(line, sizeof line, "%s %s %s %.200s %d %.1fms %s\n", stamp, remote.c_str(),
                  method.c_str(), path.c_str(), status, millis, uid.empty() ? "-" : uid.c_str());
    // The line is built first and written with one call, so lines from different threads do not
    // interleave.
    std::fputs(line, stderr);
}

// The order of the members matters: options comes before workers, which is sized from it, and io
// before the acceptor and the timer, which are built on it and must be destroyed before it.
struct HttpServer::State {
    State(ServerOptions serverOptions, RequestHandler& requestHandler)
        : options(std::move(serverOptions)),
          handler(requestHandler),
          acceptor(io),
          tls(net::ssl::context::tls_server) {}

    void Accept() {
        acceptor.async_accept(
            net::make_strand(io), [this](beast::error_code error, tcp::socket socket) {
                if (error == net::error::operation_aborted || !acceptor.is_open()) return;
                if (!error) {
                    beast::error_code ignored;
                    // A client may be gone already; taking the error code avoids an exception
                    // here.
                    const tcp::endpoint peer = socket.remote_endpoint(ignored);
                    std::string remote = peer.address().to_string(ignored);
                    if (useTls) {
                        std::make_shared<HttpConnection<TlsStream>>(
                            TlsStream(beast::tcp_stream(std::move(socket)), tls), handler, options,
                            workers.get_executor(), std::move(remote))
                            ->Start();
                    } else {
                        std::make_shared<HttpConnection<PlainStream>>(
                            beast::tcp_stream(std::move(socket)), handler, options,
                            workers.get_executor(), std::move(remote))
                            ->Start();
                    }
                }
                // Also reached after a failed accept, so one error does not end accepting.
                Accept();
            });
    }

    void BeginStop() {
        // A signal and Stop may both arrive, and a signal may follow Stop; the first call does the
        // work.
        if (stopping.exchange(true)) return;
        beast::error_code ignored;
        acceptor.close(ignored);
        // Runs on an I/O thread, and the grace period starts once it returns.
        if (onStopping) onStopping();
        // Requests already being handled write their answers; then the pool stops.
        grace.expires_after(std::chrono::milliseconds(500));
        grace.async_wait([this](beast::error_code) { io.stop(); });
    }

    ServerOptions options;
    RequestHandler& handler;
    net::thread_pool workers{std::max<std::size_t>(1, options.workers)};
    net::io_context io;
    tcp::acceptor acceptor;
    net::ssl::context tls;
    bool useTls = false;
    std::atomic<bool> stopping{false};
    std::function<void()> onStopping;
    net::steady_timer grace{io};
};

HttpServer::HttpServer(ServerOptions options, RequestHandler& handler)
    : state_(std::make_unique<State>(std::move(options), handler)) {}

HttpServer::~HttpServer() = default;

Result<std::uint16_t> HttpServer::Listen() {
    State& state = *state_;
    // Both files or neither: one alone is reported as an error rather than falling back to plain
    // HTTP.
    if (!state.options.tlsCertFile.empty() || !state.options.tlsKeyFile.empty()) {
        if (state.options.tlsCertFile.empty() || state.options.tlsKeyFile.empty()) {
            return Error{"--tls-cert and --tls-key go together"};
        }
        beast::error_code error;
        // Leaves TLS 1.2 and later.
        state.tls.set_options(net::ssl::context::default_workarounds | net::ssl::context::no_sslv2 |
                              net::ssl::context::no_sslv3 | net::ssl::context::no_tlsv1 |
                              net::ssl::context::no_tlsv1_1);
        state.tls.use_certificate_chain_file(state.options.tlsCertFile, error);
        if (error) return Error{"cannot use the certificate " + state.options.tlsCertFile};
        state.tls.use_private_key_file(state.options.tlsKeyFile, net::ssl::context::pem, error);
        if (error) return Error{"cannot use the key " + state.options.tlsKeyFile};
        state.useTls = true;
    }
    beast::error_code error;
    const net::ip::address address = net::ip::make_address(state.options.host, error);
    if (error) return Error{"cannot listen on " + state.options.host + ": not an IP address"};
    const tcp::endpoint endpoint(address, state.options.port);
    state.acceptor.open(endpoint.protocol(), error);
    // Lets a restarted server bind while old connections on the port are still in TIME_WAIT. Each
    // step runs if the one before succeeded, so the message below names the first failure.
    if (!error) state.acceptor.set_option(net::socket_base::reuse_address(true), error);
    if (!error) state.acceptor.bind(endpoint, error);
    if (!error) state.acceptor.listen(net::socket_base::max_listen_connections, error);
    if (error) {
        return Error{"cannot listen on " + state.options.host + ":" +
                     std::to_string(state.options.port) + ": " + error.message()};
    }
    // Asked of the socket because a configured port of 0 makes the system choose one.
    return state.acceptor.local_endpoint().port();
}

void HttpServer::Run(const std::function<void()>& onStopping) {
    State& state = *state_;
    state.onStopping = onStopping;
    net::signal_set signals(state.io, SIGTERM, SIGINT);
    signals.async_wait([&](beast::error_code error, int) {
        if (!error) state.BeginStop();
    });
    state.Accept();
    std::vector<std::thread> pool;
    const std::size_t threads = std::max<std::size_t>(1, state.options.threads);
    // Counts from 1 because the calling thread runs io too: with four threads, three are started
    // here.
    for (std::size_t i = 1; i < threads; ++i) pool.emplace_back([&] { state.io.run(); });
    state.io.run();
    for (std::thread& thread : pool) thread.join();
    // Waits for requests still being handled, so no worker is inside the handler when Run returns.
    // Answers they post after io has stopped are not written.
    state.workers.join();
}

void HttpServer::Stop() {
    // Posted so that BeginStop runs on an I/O thread and the caller does not wait for the
    // shutdown.
    net::post(state_->io, [this] { state_->BeginStop(); });
}

}  // namespace vexlo::cloud
