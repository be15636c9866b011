// One client connection: read a request, have it handled, write the answer, again, until the
// client leaves or stays idle too long; or, for a watch, a stream of events with a send queue.
#pragma once

#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <array>
#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "cloud/http/http_message.hpp"
#include "cloud/http/server_options.hpp"

namespace vexlo::cloud {

namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace net = boost::asio;

using PlainStream = beast::tcp_stream;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

// Writes the one log line of a request to stderr: never the query (clients may put tokens
// there), the headers or the body.
void LogRequest(const std::string& remote, const std::string& method, const std::string& target,
                int status, std::chrono::steady_clock::duration took, const std::string& uid);

// State is touched on the stream's executor, a strand made when the server accepts the socket, so
// the members need no lock; Send and Finish post themselves there. Each pending operation holds a
// shared pointer to the connection, which lives until the last of them completes. The handler and
// the options are held by reference and must outlive it.
template <class Stream>
class HttpConnection final : public EventSink,
                             public std::enable_shared_from_this<HttpConnection<Stream>> {
  public:
    HttpConnection(Stream stream, RequestHandler& handler, const ServerOptions& options,
                   net::thread_pool::executor_type workers, std::string remote)
        : stream_(std::move(stream)),
          handler_(handler),
          workers_(workers),
          options_(options),
          remote_(std::move(remote)),
          keepAlive_(stream_.get_executor()) {}

    // The object must already be owned by a shared pointer, or shared_from_this throws. A failed
    // handshake starts nothing further, so the last reference goes and the connection is
    // destroyed.
    void Start() {
        if constexpr (std::is_same_v<Stream, TlsStream>) {
            beast::get_lowest_layer(stream_).expires_after(options_.idleTimeout);
            stream_.async_handshake(net::ssl::stream_base::server,
                                    [self = this->shared_from_this()](beast::error_code error) {
                                        if (!error) self->ReadRequest();
                                    });
        } else {
            ReadRequest();
        }
    }

    void Send(std::string text) override {
        net::post(stream_.get_executor(),
                  [self = this->shared_from_this(), text = std::move(text)]() mutable {
                      if (self->closed_ || self->finishing_) return;
                      // A client that reads nothing for this long is dropped rather than buffered
                      // for.
                      if (self->queue_.size() >= MAX_QUEUED_EVENTS) {
                          self->Close();
                          return;
                      }
                      self->queue_.push_back(std::move(text));
                      self->WriteNext();
                      // Restarts the interval, so a keep-alive goes out after a quiet spell and
                      // not between frequent events.
                      self->ArmKeepAlive();
                  });
    }

    void Finish() override {
        net::post(stream_.get_executor(), [self = this->shared_from_this()] {
            // Texts sent from now on are dropped, while those already queued still go out. If no
            // write is running the queue is empty, as each push is followed by WriteNext, so
            // closing loses nothing; otherwise the completion of the last write closes.
            self->finishing_ = true;
            if (!self->writing_) self->Close();
        });
    }

  private:
    static constexpr std::size_t MAX_QUEUED_EVENTS = 1024;
    static constexpr std::chrono::seconds LINGER{2};
    static constexpr std::size_t MAX_LINGER_BYTES = 1 << 20;

    void ReadRequest() {
        // A Beast parser reads one message, so each request gets a new one. buffer_ is kept,
        // because it may already hold the start of the next request.
        parser_.emplace();
        parser_->body_limit(options_.maxBodyBytes);
        parser_->header_limit(static_cast<std::uint32_t>(options_.maxHeaderBytes));
        // The one deadline covers both the wait for a request and the reading of it to its end.
        beast::get_lowest_layer(stream_).expires_after(options_.idleTimeout);
        http::async_read(stream_, buffer_, *parser_,
                         [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                             self->OnRead(error);
                         });
    }

    void OnRead(beast::error_code error) {
        const auto started = std::chrono::steady_clock::now();
        if (error == http::error::body_limit) {
            // The limit can be hit before the header is complete; the log line then shows a dash
            // for method and target.
            if (parser_->is_header_done()) {
                method_ = std::string(parser_->get().method_string());
                target_ = std::string(parser_->get().target());
            }
            // Keep-alive is refused because the rest of the body is still unread and would be
            // taken for the next request.
            Answer(handler_.ErrorResponse(413, "the body is larger than 64 KiB"), false, started,
                   "");
            return;
        }
        // The client left or stayed idle, so there is nobody to answer and nothing is logged.
        if (error == http::error::end_of_stream || error == beast::error::timeout ||
            error == net::error::operation_aborted || error == net::error::connection_reset ||
            error == net::error::eof) {
            Close();
            return;
        }
        if (error) {
            // The request cannot be read to its end, so the connection cannot go on after it.
            Answer(handler_.ErrorResponse(400, "malformed request"), false, started, "");
            return;
        }
        const http::request<http::string_body>& message = parser_->get();
        HttpRequest request;
        request.method = std::string(message.method_string());
        request.target = std::string(message.target());
        request.authorization = std::string(message[http::field::authorization]);
        request.accept = std::string(message[http::field::accept]);
        request.body = message.body();
        request.remote = remote_;
        method_ = request.method;
        target_ = request.target;
        keepAliveRequested_ = message.keep_alive();
        // The handler may wait for the store (a write waits for its commit): it runs on the
        // workers, so the threads that move bytes never wait, and waiting writes share a commit.
        net::post(workers_, [self = this->shared_from_this(), request = std::move(request),
                             started]() mutable {
            HandledRequest handled = self->handler_.Handle(request);
            // Back to the stream's executor, because OnHandled uses the stream and members that a
            // worker thread must not touch.
            net::post(self->stream_.get_executor(),
                      [self, handled = std::move(handled), started]() mutable {
                          self->OnHandled(std::move(handled), started);
                      });
        });
    }

    void OnHandled(HandledRequest handled, std::chrono::steady_clock::time_point started) {
        if (auto* watch = std::get_if<WatchStart>(&handled.outcome)) {
            // Logged when the stream opens, so the time shown is that of handling the request, not
            // the life of the stream.
            LogRequest(remote_, method_, target_, 200, std::chrono::steady_clock::now() - started,
                       handled.uid);
            StartWatch(std::move(*watch));
            return;
        }
        Answer(std::move(std::get<HttpResponse>(handled.outcome)), keepAliveRequested_, started,
               handled.uid);
    }

    void Answer(HttpResponse answer, bool keepAlive, std::chrono::steady_clock::time_point started,
                const std::string& uid) {
        LogRequest(remote_, method_.empty() ? "-" : method_, target_.empty() ? "-" : target_,
                   answer.status, std::chrono::steady_clock::now() - started, uid);
        // The response is a member because async_write refers to it until the write completes.
        response_ = {};
        response_.result(static_cast<unsigned>(answer.status));
        response_.version(11);
        response_.set(http::field::server, "vexlo-cloud");
        response_.set(http::field::content_type, answer.contentType);
        response_.body() = std::move(answer.body);
        // Follows the version, which decides how keep-alive is expressed in the header.
        // prepare_payload comes after the body is set, since it derives the content length from
        // it.
        response_.keep_alive(keepAlive);
        response_.prepare_payload();
        beast::get_lowest_layer(stream_).expires_after(options_.idleTimeout);
        http::async_write(
            stream_, response_,
            [self = this->shared_from_this(), keepAlive](beast::error_code error, std::size_t) {
                if (error) {
                    self->Close();
                    return;
                }
                if (!keepAlive) {
                    self->CloseAfterClientStops();
                    return;
                }
                // Cleared so that a malformed next request is not logged under this one's method
                // and target.
                self->method_.clear();
                self->target_.clear();
                self->ReadRequest();
            });
    }

    void StartWatch(WatchStart watch) {
        // An event stream may be quiet for longer than the idle timeout, which would otherwise end
        // it.
        beast::get_lowest_layer(stream_).expires_never();
        // The header and the first event form one queue entry, placed before attach is called, so
        // events that waited in the watch cannot get ahead of them. There is no content length:
        // the stream ends when the connection closes.
        queue_.push_back(
            "HTTP/1.1 200 OK\r\nServer: vexlo-cloud\r\nContent-Type: text/event-stream\r\n"
            "Cache-Control: no-cache\r\nConnection: close\r\n\r\n" +
            std::move(watch.firstEvent));
        WriteNext();
        ArmKeepAlive();
        WaitForClose();
        watch.attach(this->shared_from_this());
    }

    // Keeps a single write in flight, as overlapping writes could mix their bytes. With A and B
    // queued, the completion of A removes it and starts B. The front entry stays in the deque
    // during its write because the buffer points into it; pushing at the back does not move it.
    void WriteNext() {
        if (writing_ || queue_.empty() || closed_) return;
        writing_ = true;
        net::async_write(stream_, net::buffer(queue_.front()),
                         [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                             self->writing_ = false;
                             if (error) {
                                 self->Close();
                                 return;
                             }
                             self->queue_.pop_front();
                             if (self->queue_.empty() && self->finishing_) {
                                 self->Close();
                                 return;
                             }
                             self->WriteNext();
                         });
    }

    void ArmKeepAlive() {
        if (closed_) return;
        keepAlive_.expires_after(options_.keepAliveInterval);
        keepAlive_.async_wait([self = this->shared_from_this()](beast::error_code error) {
            // Setting a new expiry or closing cancels the earlier wait, which ends here with an
            // error; so one chain of keep-alives goes on, however often the timer is armed.
            if (error || self->closed_ || self->finishing_) return;
            self->queue_.push_back("event: keep-alive\ndata: null\n\n");
            self->WriteNext();
            self->ArmKeepAlive();
        });
    }

    // A watching client sends nothing more; a read ends only when it goes away.
    void WaitForClose() {
        // Runs beside the writes and notices a client that leaves while no event is due. What it
        // reads is discarded.
        stream_.async_read_some(net::buffer(drain_), [self = this->shared_from_this()](
                                                         beast::error_code error, std::size_t) {
            if (error) {
                self->Close();
                return;
            }
            self->WaitForClose();
        });
    }

    // Closing a socket with unread bytes (the rest of a body refused with 413) resets the
    // connection, which can drop the answer at the client before it reads it: stop sending, take
    // what the client still sends for a moment, then close.
    void CloseAfterClientStops() {
        beast::error_code ignored;
        beast::get_lowest_layer(stream_).socket().shutdown(net::ip::tcp::socket::shutdown_send,
                                                           ignored);
        // Set once for the whole drain and not renewed per read, so a client that keeps trickling
        // bytes still gets no more than LINGER.
        beast::get_lowest_layer(stream_).expires_after(LINGER);
        DrainThenClose(0);
    }

    void DrainThenClose(std::size_t drained) {
        // Reads below TLS, since the bytes are thrown away and need no decrypting. The end of the
        // client's data, the deadline or a reset arrives as an error and closes; so does passing
        // the limit: 2048 full reads of 512 bytes reach exactly 1 MiB, and the next byte goes over
        // it.
        beast::get_lowest_layer(stream_).async_read_some(
            net::buffer(drain_),
            [self = this->shared_from_this(), drained](beast::error_code error, std::size_t read) {
                if (error || drained + read > MAX_LINGER_BYTES) {
                    self->Close();
                    return;
                }
                self->DrainThenClose(drained + read);
            });
    }

    // Several handlers may get here for the same failure, so repeated calls do nothing. Cancelling
    // the timer and closing the socket makes the pending operations complete with errors, which
    // releases their references to the connection. Errors are ignored because the client may be
    // gone already.
    void Close() {
        if (closed_) return;
        closed_ = true;
        keepAlive_.cancel();
        beast::error_code ignored;
        beast::get_lowest_layer(stream_).socket().shutdown(net::ip::tcp::socket::shutdown_both,
                                                           ignored);
        beast::get_lowest_layer(stream_).socket().close(ignored);
    }

    Stream stream_;
    RequestHandler& handler_;
    net::thread_pool::executor_type workers_;
    const ServerOptions& options_;
    std::string remote_;
    // Outlives the parser of a single request and carries over bytes read past its end.
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    http::response<http::string_body> response_;
    std::string method_;
    std::string target_;
    // Kept from the request until OnHandled answers it, as the worker is given a request without
    // this flag.
    bool keepAliveRequested_ = false;
    net::steady_timer keepAlive_;
    std::deque<std::string> queue_;
    // Target of reads whose content is ignored.
    std::array<char, 512> drain_{};
    bool writing_ = false;
    // Set by Finish: no new events are taken, and the connection closes once the queue is empty.
    bool finishing_ = false;
    bool closed_ = false;
};

}  // namespace vexlo::cloud
