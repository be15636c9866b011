/*
 * Opens the watches as event streams, changes the watched value in rounds and measures how long
 * each change takes to reach each stream. RunWatchPhase spawns one Watch coroutine per stream,
 * holding back while too many are still opening, and then acts as the single writer. Writer and
 * watches meet only on the shared WatchBoard: the writer stamps sentAt for a round, and a watch
 * subtracts that stamp when its matching event arrives. At the end the writer closes the streams,
 * which makes the reading coroutines finish, and waits for them.
 */
#include "watch_phase.hpp"

#include <atomic>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/net/event_stream_parser.hpp"
#include "http_session.hpp"

namespace vexlo::cloudload {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

constexpr int ROUNDS = 5;
constexpr auto ROUND_LIMIT = std::chrono::seconds(10);
// Connections being opened at once; more would overflow the server's accept queue.
constexpr int OPENING_AT_ONCE = 200;

// Each Watch holds a share of it, so it stays alive until the last coroutine is done. The mutex
// guards latenciesMs and streams; the counters are atomic because the watches run on different
// strands. A watch that fails to open counts in both failed and ended.
struct WatchBoard {
    std::atomic<int> started{0};
    std::atomic<int> ready{0};
    std::atomic<int> failed{0};
    std::atomic<int> ended{0};
    std::atomic<int> arrivals[ROUNDS] = {};
    Clock::time_point sentAt[ROUNDS];
    std::mutex mutex;
    std::vector<double> latenciesMs;
    std::vector<std::shared_ptr<beast::tcp_stream>> streams;
};

// Takes target by value because the coroutine runs on after the spawning call has returned. It
// ends on a failed opening, a read error, a parse failure or the end of the response, and each of
// these ways out raises ended once.
net::awaitable<void> Watch(LoadContext& context, std::string target,
                           std::shared_ptr<WatchBoard> shared) {
    WatchBoard& board = *shared;
    auto stream = std::make_shared<beast::tcp_stream>(co_await net::this_coro::executor);
    beast::error_code failure;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The deadline also covers sending the request and reading the header, as it holds until
        // expires_never below.
        stream->expires_after(std::chrono::seconds(30));
        co_await stream->async_connect(context.endpoint,
                                       net::redirect_error(net::use_awaitable, failure));
        if (!failure) break;
        net::steady_timer pause(co_await net::this_coro::executor, std::chrono::milliseconds(200));
        co_await pause.async_wait(net::use_awaitable);
    }
    {
        std::lock_guard lock(board.mutex);
        board.streams.push_back(stream);
    }
    http::request<http::empty_body> request{http::verb::get, target, 11};
    request.set(http::field::host, HostHeader(context.endpoint));
    request.set(http::field::accept, "text/event-stream");
    if (!failure) {
        co_await http::async_write(*stream, request, net::redirect_error(net::use_awaitable, failure));
    }
    beast::flat_buffer buffer;
    http::response_parser<http::buffer_body> parser;
    // An event stream has no length known beforehand, and Beast's default body limit would cut off
    // a long one.
    parser.body_limit(boost::none);
    if (!failure) {
        co_await http::async_read_header(*stream, buffer, parser,
                                         net::redirect_error(net::use_awaitable, failure));
    }
    if (failure || parser.get().result_int() != 200) {
        ++board.failed;
        ++board.ended;
        co_return;
    }
    // An open watch may rightly stay silent for long between changes, so a deadline would end it
    // wrongly.
    stream->expires_never();
    std::vector<StreamEvent> events;
    EventStreamParser reader([&events](const StreamEvent& event) { events.push_back(event); });
    char piece[2048];
    int round = -1;  // the first event is the value as it stands, before any change
    while (true) {
        // Beast moves data and size forward as it fills the buffer, so both are set afresh before
        // each read. Afterwards size is the room left: with 2000 left of 2048, 48 bytes go to the
        // reader.
        parser.get().body().data = piece;
        parser.get().body().size = sizeof piece;
        // Some bytes at a time: an event is a few dozen bytes, and waits for no more.
        co_await http::async_read_some(*stream, buffer, parser,
                                       net::redirect_error(net::use_awaitable, failure));
        // Means only that piece is full, which the next pass cures by offering it again.
        if (failure == http::error::need_buffer) failure = {};
        if (failure) break;
        const Clock::time_point now = Clock::now();
        events.clear();
        if (!reader.Feed(std::string_view(piece, sizeof piece - parser.get().body().size))) {
            break;
        }
        for (const StreamEvent& event : events) {
            if (event.event != "put") continue;
            if (round < 0) {
                round = 0;
                ++board.ready;
                continue;
            }
            // Further puts are ignored, which keeps round a valid index into sentAt and arrivals.
            if (round >= ROUNDS) continue;
            // Events carry no round number here, so matching is by order: the second put after the
            // initial one is timed against sentAt[1].
            const double ms =
                std::chrono::duration<double, std::milli>(now - board.sentAt[round]).count();
            {
                std::lock_guard lock(board.mutex);
                board.latenciesMs.push_back(ms);
            }
            ++board.arrivals[round];
            ++round;
        }
        if (parser.is_done()) break;
    }
    ++board.ended;
}

}  // namespace

net::awaitable<std::optional<WatchFigures>> RunWatchPhase(LoadContext& context, int watches,
                                                          std::string& error) {
    if (context.users.empty()) {
        error = "no user signed in for the watched changes";
        co_return std::nullopt;
    }
    auto board = std::make_shared<WatchBoard>();
    const std::string watched = "/db/CP/" + std::to_string(WATCHED_PUZZLE_HASH) + "/RS.json";
    // Counts the watches still opening: with 500 started, 290 ready and 10 failed, 200 are under
    // way and the next must wait. Failed ones count as ended and so give their place back.
    const std::function<bool()> fewOpening = [&] {
        return board->started - board->ready - board->ended < OPENING_AT_ONCE;
    };
    for (int i = 0; i < watches; ++i) {
        // Each watch on a strand of its own, so closing it from here never races its reads.
        net::co_spawn(net::make_strand(context.io), Watch(context, watched, board), net::detached);
        ++board->started;
        co_await WaitUntil(fewOpening, std::chrono::seconds(30));
    }
    // Counting ended watches too keeps failed ones from holding the phase for the full minute.
    const std::function<bool()> allOpen = [&] { return board->ready + board->ended >= watches; };
    co_await WaitUntil(allOpen, std::chrono::seconds(60));
    WatchFigures figures;
    figures.opened = board->ready;
    if (board->failed > 0 || board->ready < watches) {
        error = "only " + std::to_string(board->ready.load()) + " of " + std::to_string(watches) +
                " watches opened";
    }

    // A rating that moves the mean whatever it was: a new user rates away from it, then swings
    // between the two ends of the scale.
    HttpSession writer(co_await net::this_coro::executor, context.endpoint);
    const LoadUser& rater = context.users.front();
    const std::string none;
    Answer current = co_await writer.Send(http::verb::get, watched, none, none);
    double mean = 0;
    // With exceptions off, an unreadable body gives a value that is not a number, so mean stays 0
    // and the first rating is 5.
    nlohmann::json parsed = nlohmann::json::parse(current.body, nullptr, false);
    if (parsed.is_number()) mean = parsed.get<double>();
    int rating = mean >= 3 ? 1 : 5;
    const std::string markPath = MarkPath(rater.uid, WATCHED_PUZZLE_HASH, 'R');
    // After a failed opening the rounds are skipped, but the code below still runs so that the
    // streams get closed.
    if (error.empty()) {
        for (int round = 0; round < ROUNDS; ++round) {
            // Stamped before the request leaves, so the latency covers the write itself as well as
            // the delivery.
            board->sentAt[round] = Clock::now();
            const std::string value = std::to_string(rating);
            Answer answer = co_await writer.Send(http::verb::put, markPath, value, rater.token);
            if (answer.status != 200) {
                error = "the rating that changes the watched value got " +
                        std::to_string(answer.status) + " " + answer.body;
                break;
            }
            const std::function<bool()> allArrived = [&] {
                return board->arrivals[round] >= figures.opened;
            };
            co_await WaitUntil(allArrived, ROUND_LIMIT);
            // With 1000 opened and 990 arrivals when the wait ends, this adds 10, and each of them
            // later enters the latencies as 10000 ms.
            figures.missed += figures.opened - board->arrivals[round];
            rating = rating == 1 ? 5 : 1;
        }
    }

    std::vector<double> latencies;
    {
        std::lock_guard lock(board->mutex);
        latencies = board->latenciesMs;
        for (const std::shared_ptr<beast::tcp_stream>& stream : board->streams) {
            // Closing makes a pending read fail, which takes Watch out of its loop. The captured
            // pointer keeps the stream alive until the posted work has run.
            net::post(stream->get_executor(), [stream] {
                beast::error_code ignored;
                stream->socket().shutdown(net::ip::tcp::socket::shutdown_both, ignored);
                stream->socket().close(ignored);
            });
        }
    }
    // A watch that never saw a change counts as the longest wait, never as a fast one.
    latencies.insert(latencies.end(), static_cast<std::size_t>(figures.missed),
                     std::chrono::duration<double, std::milli>(ROUND_LIMIT).count());
    figures.p99Ms = Quantile(latencies, 0.99);
    // The coroutines use context by reference, so the phase gives them time to finish before it
    // returns, even when it reports an error.
    const std::function<bool()> allEnded = [&] { return board->ended >= board->started; };
    co_await WaitUntil(allEnded, std::chrono::seconds(30));
    if (!error.empty()) co_return std::nullopt;
    co_return figures;
}

}  // namespace vexlo::cloudload
