// One keep-alive HTTP/1.1 connection of the load tool: a request, then its answer, again and again;
// it reconnects when the server has closed it.
#pragma once

// Boost 1.74's awaitable.hpp uses std::exchange without including it.
#include <utility>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/verb.hpp>
#include <string>

namespace vexlo::cloudload {

struct Answer {
    int status = 0;  // 0: no answer (connection failed or timed out)
    std::string body;
};

class HttpSession final {
public:
    HttpSession(boost::asio::any_io_executor executor, boost::asio::ip::tcp::endpoint endpoint);

    boost::asio::awaitable<Answer> Send(boost::beast::http::verb method, const std::string& target,
                                        const std::string& body, const std::string& token);

private:
    boost::beast::tcp_stream stream_;
    boost::beast::flat_buffer buffer_;
    boost::asio::ip::tcp::endpoint endpoint_;
    bool open_ = false;
};

// "host:port" as a Host header names the endpoint.
std::string HostHeader(const boost::asio::ip::tcp::endpoint& endpoint);

}  // namespace vexlo::cloudload
