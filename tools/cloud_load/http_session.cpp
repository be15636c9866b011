/*
 * Sends one request at a time over a connection that is opened on first use and kept while the
 * server allows it. Send connects if needed, writes, reads the answer, and closes the socket on
 * failure or when the answer ends keep-alive. The stream and read buffer are shared by all calls,
 * so one Send has to finish before the next begins.
 */
#include "http_session.hpp"

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/http.hpp>
#include <chrono>

namespace vexlo::cloudload {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {
constexpr std::chrono::seconds REQUEST_TIMEOUT{15};
}

std::string HostHeader(const net::ip::tcp::endpoint& endpoint) {
    const std::string address = endpoint.address().to_string();
    // An IPv6 address contains colons itself, so brackets keep the port apart.
    const std::string host = endpoint.address().is_v6() ? "[" + address + "]" : address;
    return host + ":" + std::to_string(endpoint.port());
}

HttpSession::HttpSession(net::any_io_executor executor, net::ip::tcp::endpoint endpoint)
    : stream_(std::move(executor)), endpoint_(endpoint) {}

net::awaitable<Answer> HttpSession::Send(http::verb method, const std::string& target,
                                         const std::string& body, const std::string& token) {
    beast::error_code failure;
    // A kept-alive connection the server closed in between fails at once; one fresh try follows.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!open_) {
            stream_.expires_after(REQUEST_TIMEOUT);
            co_await stream_.async_connect(endpoint_, net::redirect_error(net::use_awaitable, failure));
            // open_ is still false, so the second attempt connects again.
            if (failure) continue;
            open_ = true;
            // Bytes left over from the previous connection would be parsed as the start of the
            // next answer.
            buffer_.clear();
        }
        http::request<http::string_body> request{method, target, 11};
        request.set(http::field::host, HostHeader(endpoint_));
        if (!token.empty()) request.set(http::field::authorization, "Bearer " + token);
        if (method == http::verb::put || method == http::verb::post) {
            request.set(http::field::content_type, "application/json");
            request.body() = body;
        }
        request.prepare_payload();
        // One deadline covers both the write and the read. With the connect's own 15 seconds an
        // attempt may last 30, and a timeout is retried like any other failure.
        stream_.expires_after(REQUEST_TIMEOUT);
        co_await http::async_write(stream_, request, net::redirect_error(net::use_awaitable, failure));
        http::response<http::string_body> response;
        if (!failure) {
            co_await http::async_read(stream_, buffer_, response,
                                      net::redirect_error(net::use_awaitable, failure));
        }
        if (failure) {
            beast::error_code ignored;
            stream_.socket().close(ignored);
            open_ = false;
            continue;
        }
        if (!response.keep_alive()) {
            beast::error_code ignored;
            stream_.socket().close(ignored);
            open_ = false;
        }
        co_return Answer{static_cast<int>(response.result_int()), std::move(response.body())};
    }
    co_return Answer{};
}

}  // namespace vexlo::cloudload
