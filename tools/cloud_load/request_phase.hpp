// A timed closed loop of requests: N clients, each on its own kept-alive connection, send the
// next request as soon as the last one is answered; the figures count the answers that were 200.
#pragma once

// Boost 1.74's awaitable.hpp uses std::exchange without including it.
#include <utility>

#include <boost/asio/awaitable.hpp>
#include <boost/beast/http/verb.hpp>
#include <functional>
#include <string>

#include "load_context.hpp"

namespace vexlo::cloudload {

struct RequestPlan {
    boost::beast::http::verb method;
    std::string target;
    std::string body;
    std::string token;
    // Sent no earlier than this: a writer keeps each of its users under the server's limit.
    Clock::time_point notBefore{};
};

struct RequestFigures {
    double perSecond = 0;
    double p99Ms = 0;
    long long answered = 0;  // with 200
    long long refused = 0;   // any other status, or no answer
    std::string firstRefusal;
};

// `next(client, n)` plans the n-th request of a client.
boost::asio::awaitable<RequestFigures> RunRequestPhase(
    LoadContext& context, int clients, double seconds,
    const std::function<RequestPlan(int client, long long n)>& next);

}  // namespace vexlo::cloudload
