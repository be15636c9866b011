/*
 * Keeps a fixed number of clients sending requests until a deadline, then turns what they recorded
 * into a rate and a 99th percentile. RunRequestPhase spawns one Client coroutine per client, each
 * on its own strand, and all of them share one RequestBoard. Counts go to the board's atomics at
 * once, while latencies stay with the client until it stops and are then merged under the mutex.
 * The phase waits for running to reach zero before it reads the board.
 */
#include "request_phase.hpp"

#include <atomic>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <memory>
#include <mutex>

#include "http_session.hpp"

namespace vexlo::cloudload {

namespace net = boost::asio;

namespace {

// Held by shared_ptr from the phase and from each client, so it outlives the phase if a client is
// still waiting for an answer when the phase gives up.
struct RequestBoard {
    Clock::time_point end;
    std::function<RequestPlan(int, long long)> next;
    std::atomic<int> running{0};
    std::atomic<long long> answered{0};
    std::atomic<long long> refused{0};
    std::mutex mutex;
    std::vector<double> latenciesMs;
    std::string firstRefusal;
};

net::awaitable<void> Client(LoadContext& context, int client, std::shared_ptr<RequestBoard> board) {
    HttpSession session(co_await net::this_coro::executor, context.endpoint);
    net::steady_timer pause(co_await net::this_coro::executor);
    std::vector<double> latencies;
    for (long long n = 0; Clock::now() < board->end; ++n) {
        const RequestPlan plan = board->next(client, n);
        if (plan.notBefore > Clock::now()) {
            // A request due at or after the end is dropped: the client leaves now instead of
            // sleeping past the deadline.
            if (plan.notBefore >= board->end) break;
            pause.expires_at(plan.notBefore);
            co_await pause.async_wait(net::use_awaitable);
        }
        const Clock::time_point sent = Clock::now();
        Answer answer = co_await session.Send(plan.method, plan.target, plan.body, plan.token);
        if (answer.status == 200) {
            ++board->answered;
            latencies.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        } else {
            // The post-increment yields the old count, so exactly one client sees zero and stores
            // its text.
            if (board->refused++ == 0) {
                std::lock_guard lock(board->mutex);
                board->firstRefusal = std::to_string(answer.status) + " " + answer.body;
            }
        }
    }
    {
        std::lock_guard lock(board->mutex);
        board->latenciesMs.insert(board->latenciesMs.end(), latencies.begin(), latencies.end());
    }
    // Must follow the merge: once running is zero, the phase takes the latencies as complete.
    --board->running;
}

}  // namespace

net::awaitable<RequestFigures> RunRequestPhase(LoadContext& context, int clients, double seconds,
                                               const std::function<RequestPlan(int, long long)>& next) {
    auto board = std::make_shared<RequestBoard>();
    board->next = next;
    const Clock::time_point start = Clock::now();
    board->end = start + std::chrono::duration_cast<Clock::duration>(
                             std::chrono::duration<double>(seconds));
    // Set before the first spawn, as allStopped would otherwise hold at once.
    board->running = clients;
    for (int client = 0; client < clients; ++client) {
        net::co_spawn(net::make_strand(context.io), Client(context, client, board), net::detached);
    }
    const std::function<bool()> allStopped = [&] { return board->running == 0; };
    co_await WaitUntil(allStopped, std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(seconds + 30)));
    // The time really taken, last answers included: 5000 answers over 10.5 s give 476 per second,
    // not 500.
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    RequestFigures figures;
    std::lock_guard lock(board->mutex);
    figures.answered = board->answered;
    figures.refused = board->refused;
    figures.perSecond = static_cast<double>(figures.answered) / elapsed;
    figures.p99Ms = Quantile(board->latenciesMs, 0.99);
    figures.firstRefusal = board->firstRefusal;
    co_return figures;
}

}  // namespace vexlo::cloudload
