// What every phase of a load run shares: where the server is, the users signed in, the clock, and
// small helpers to wait and to sum up latencies.
#pragma once

// Boost 1.74's awaitable.hpp uses std::exchange without including it.
#include <utility>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace vexlo::cloudload {

using Clock = std::chrono::steady_clock;

struct LoadUser {
    std::string uid;
    std::string token;
};

struct LoadContext {
    boost::asio::io_context& io;
    boost::asio::ip::tcp::endpoint endpoint;
    std::vector<LoadUser> users;
};

// The puzzles the ordered reads run over and the writers mark; their hashes are 1000000 + index.
constexpr int PUZZLE_COUNT = 1000;
constexpr int PUZZLE_HASH_BASE = 1000000;
// A puzzle of its own for the watches, apart from the writers' traffic.
constexpr int WATCHED_PUZZLE_HASH = 999999;

// Suspends until `done()` holds or `limit` passes (checked every few milliseconds); false on the
// limit. Coroutines here take class-type arguments by reference to named objects: GCC 12 mishandles
// temporaries that live across a co_await.
boost::asio::awaitable<bool> WaitUntil(const std::function<bool()>& done, Clock::duration limit);

// The q-th quantile (0..1) of `values` in milliseconds, nearest rank; 0 for none.
double Quantile(std::vector<double> values, double q);

std::string MarkPath(const std::string& uid, int hash, char mark);

}  // namespace vexlo::cloudload
