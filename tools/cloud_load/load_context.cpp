/*
 * Small helpers for the load phases: a polling wait, a quantile and the path of a mark.
 */
#include "load_context.hpp"

#include <algorithm>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <cmath>

namespace vexlo::cloudload {

namespace net = boost::asio;

net::awaitable<bool> WaitUntil(const std::function<bool()>& done, Clock::duration limit) {
    net::steady_timer timer(co_await net::this_coro::executor);
    const Clock::time_point end = Clock::now() + limit;
    while (!done()) {
        // The condition is tested before the limit, so one that already holds succeeds even with a
        // limit of zero.
        if (Clock::now() >= end) co_return false;
        timer.expires_after(std::chrono::milliseconds(5));
        co_await timer.async_wait(net::use_awaitable);
    }
    co_return true;
}

double Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Five values at q 0.5 give rank 3 and index 2, the middle one. A q of 0 gives rank 0, which
    // is taken as the first value.
    const double rank = std::ceil(q * static_cast<double>(values.size()));
    const std::size_t index = rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1;
    return values[std::min(index, values.size() - 1)];
}

std::string MarkPath(const std::string& uid, int hash, char mark) {
    return "/db/U/" + uid + "/CP/" + std::to_string(hash) + "/" + mark + ".json";
}

}  // namespace vexlo::cloudload
