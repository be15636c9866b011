/*
 * Runs a whole load test and returns its figures. RunLoad starts the Run coroutine on a small pool
 * of threads and samples the server's memory from the calling thread until Run reports its outcome
 * through a promise. Run signs users in, seeds the puzzles and then measures watches, writes and
 * reads one after another, so that the phases do not disturb each other's figures. An empty string
 * means success throughout, any other text is the problem.
 */
#include "load_run.hpp"

#include <utility>

#include <algorithm>
#include <atomic>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/http/verb.hpp>
#include <condition_variable>
#include <cstdio>
#include <future>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "http_session.hpp"
#include "load_context.hpp"
#include "process_memory.hpp"
#include "request_phase.hpp"
#include "watch_phase.hpp"

namespace vexlo::cloudload {

namespace net = boost::asio;
namespace http = boost::beast::http;

namespace {

// Each writer writes as several users in turn, each user at most once in USER_WRITE_GAP, so that
// 64 writers stay under the server's limit of 20 writes per second of one user while together
// writing thousands a second; every write measured is one the server takes.
constexpr int USERS_PER_WRITER = 16;
// A gap of 55 ms allows about 18 writes a second for one user. A writer with 16 users can thus
// reach about 290 a second.
constexpr auto USER_WRITE_GAP = std::chrono::milliseconds(55);
constexpr int MIN_USERS = 128;
constexpr int SIGN_IN_AT_ONCE = 32;
constexpr int THREADS = 4;
constexpr auto REFUSED_PAUSE = std::chrono::milliseconds(100);
// With the pause above, a request that keeps being refused is given up after about ten seconds.
constexpr int REFUSED_TRIES = 100;

std::string RandomToken(std::mt19937_64& random, int length) {
    const char* alphabet = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string text;
    for (int i = 0; i < length; ++i) text += alphabet[random() % 36];
    return text;
}

// Sends a request again while the server answers 429; other answers are final.
net::awaitable<Answer> SendPatiently(HttpSession& session, http::verb method, const std::string& target,
                                     const std::string& body, const std::string& token) {
    net::steady_timer pause(co_await net::this_coro::executor);
    Answer answer;
    for (int attempt = 0; attempt < REFUSED_TRIES; ++attempt) {
        answer = co_await session.Send(method, target, body, token);
        if (answer.status != 429) break;
        pause.expires_after(REFUSED_PAUSE);
        co_await pause.async_wait(net::use_awaitable);
    }
    co_return answer;
}

// Runs `work(i)` for i in 0..count-1 on `clients` connections at once; the first failure's text.
net::awaitable<std::string> ForEachAtOnce(
    LoadContext& context, int count, int clients,
    const std::function<net::awaitable<std::string>(HttpSession&, int)>& work) {
    // The counters and the failure text are shared by pointer because this coroutine may give up
    // on its time limit while clients are still running and using them.
    auto nextIndex = std::make_shared<std::atomic<int>>(0);
    auto running = std::make_shared<std::atomic<int>>(clients);
    auto failure = std::make_shared<std::string>();
    auto failureMutex = std::make_shared<std::mutex>();
    for (int client = 0; client < clients; ++client) {
        net::co_spawn(
            net::make_strand(context.io),
            [&context, count, work, nextIndex, running, failure, failureMutex]() -> net::awaitable<void> {
                HttpSession session(co_await net::this_coro::executor, context.endpoint);
                // The atomic increment hands each index to exactly one client. A failure does not
                // stop the others, and with more clients than items the surplus ones end at once.
                for (int i = (*nextIndex)++; i < count; i = (*nextIndex)++) {
                    std::string problem = co_await work(session, i);
                    if (!problem.empty()) {
                        std::lock_guard lock(*failureMutex);
                        if (failure->empty()) *failure = problem;
                    }
                }
                --*running;
            },
            net::detached);
    }
    const std::function<bool()> allStopped = [running] { return *running == 0; };
    co_await WaitUntil(allStopped, std::chrono::minutes(5));
    std::lock_guard lock(*failureMutex);
    // The result of the wait is not needed, as the counter is read again here. A failure already
    // recorded is more telling than the timeout and goes first.
    if (*running != 0 && failure->empty()) co_return "a step did not end in time";
    co_return *failure;
}

net::awaitable<std::string> SignIn(LoadContext& context, int count) {
    std::mt19937_64 random(std::random_device{}());
    // A random tag in the device names keeps one run's devices apart from those of another.
    const std::string run = RandomToken(random, 12);
    // Sized before the clients start, so each sign-in fills its own slot without a lock and the
    // vector does not move meanwhile.
    context.users.assign(static_cast<std::size_t>(count), {});
    std::vector<std::string> secrets;
    // All secrets are drawn here in one place because the generator must not be used from several
    // threads at once.
    for (int i = 0; i < count; ++i) secrets.push_back(RandomToken(random, 40));
    const std::function<net::awaitable<std::string>(HttpSession&, int)> signIn =
        [&context, &secrets, run](HttpSession& session, int i) -> net::awaitable<std::string> {
            const nlohmann::json request = {{"device", "vexlo-load-" + run + "-" + std::to_string(i)},
                                            {"secret", secrets[static_cast<std::size_t>(i)]},
                                            {"name", "load " + std::to_string(i)}};
            const std::string target = "/auth/device";
            const std::string body = request.dump();
            const std::string none;
            Answer answer = co_await SendPatiently(session, http::verb::post, target, body, none);
            // Parsing without exceptions turns a malformed body into a discarded value. That is
            // not an object, so the check below catches it.
            const nlohmann::json reply = nlohmann::json::parse(answer.body, nullptr, false);
            if (answer.status != 200 || !reply.is_object() || !reply.contains("uid") ||
                !reply.contains("token")) {
                co_return "sign-in got " + std::to_string(answer.status) + " " + answer.body;
            }
            context.users[static_cast<std::size_t>(i)] = {reply["uid"].get<std::string>(),
                                                          reply["token"].get<std::string>()};
            co_return std::string();
        };
    co_return co_await ForEachAtOnce(context, count, SIGN_IN_AT_ONCE, signIn);
}

// Gives every puzzle of the ordered reads a rating score, through the users' own rating marks.
net::awaitable<std::string> SeedPuzzles(LoadContext& context) {
    const std::function<net::awaitable<std::string>(HttpSession&, int)> seed =
        [&context](HttpSession& session, int i) -> net::awaitable<std::string> {
            // Users are taken round robin: with 128 of them, puzzle 130 is rated by user 2. The
            // ratings below run from 1 to 5, so puzzle 7 gets a 3.
            const LoadUser& user = context.users[static_cast<std::size_t>(i) % context.users.size()];
            const std::string target = MarkPath(user.uid, PUZZLE_HASH_BASE + i, 'R');
            const std::string value = std::to_string(1 + i % 5);
            Answer answer = co_await SendPatiently(session, http::verb::put, target, value, user.token);
            if (answer.status != 200) {
                co_return "seeding a rating got " + std::to_string(answer.status) + " " + answer.body;
            }
            co_return std::string();
        };
    co_return co_await ForEachAtOnce(context, PUZZLE_COUNT, 64, seed);
}

// Sign-in comes first because the later phases use its users and tokens. A phase with a count of
// zero is skipped and its figures stay empty.
net::awaitable<std::string> Run(LoadContext& context, const LoadOptions& options, LoadFigures& figures) {
    // 64 writers need 1024 users; 2 writers would need 32 and get the minimum of 128.
    std::string problem = co_await SignIn(context, std::max(MIN_USERS, options.writers * USERS_PER_WRITER));
    if (!problem.empty()) co_return problem;
    // Only the ordered reads depend on the seeded scores, so a run without readers goes without
    // them.
    if (options.readers > 0) {
        problem = co_await SeedPuzzles(context);
        if (!problem.empty()) co_return problem;
    }
    if (options.watches > 0) {
        std::optional<WatchFigures> watch = co_await RunWatchPhase(context, options.watches, problem);
        if (!watch) co_return problem;
        figures.watchP99Ms = watch->p99Ms;
    }
    if (options.writers > 0) {
        const int writers = options.writers;
        // Each writer's row is touched by that writer alone.
        auto userFree = std::make_shared<std::vector<std::vector<Clock::time_point>>>(
            static_cast<std::size_t>(writers),
            std::vector<Clock::time_point>(USERS_PER_WRITER, Clock::time_point{}));
        // Plans write n of a client. The time table is held by pointer, so copies of this function
        // go on using the same one.
        const std::function<RequestPlan(int, long long)> nextWrite = [&context, writers, userFree](
                                                                         int client, long long n) {
                // Marks spread over the puzzles, each user in turn, every kind of mark in turn.
                const std::size_t user = static_cast<std::size_t>(
                    (client + writers * (n % USERS_PER_WRITER)) % static_cast<long long>(context.users.size()));
                // 7919 and 1000 have no common factor, so a client visits all 1000 puzzles before
                // it repeats one. Client 3 at n 18 gets 142935 % 1000 = 935.
                const int hash = PUZZLE_HASH_BASE + static_cast<int>((n * 7919 + client * 131) % PUZZLE_COUNT);
                static constexpr char MARKS[] = {'P', 'H', 'S', 'R'};
                // The kind changes once all 16 users have had their turn: n 0 to 15 write P, 16 to
                // 31 write H, and 64 starts again with P.
                const char mark = MARKS[(n / USERS_PER_WRITER) % 4];
                const std::string value = mark == 'R' ? std::to_string(1 + (n + client) % 5) : "1";
                const LoadUser& writer = context.users[user];
                Clock::time_point& free =
                    (*userFree)[static_cast<std::size_t>(client)][static_cast<std::size_t>(n % USERS_PER_WRITER)];
                // An unused entry holds the clock's zero point, so the first write may start now.
                // The next turn is counted from this planned start and not from the time the
                // answer arrives.
                const Clock::time_point notBefore = std::max(free, Clock::now());
                free = notBefore + USER_WRITE_GAP;
                return RequestPlan{http::verb::put, MarkPath(writer.uid, hash, mark), value,
                                   writer.token, notBefore};
            };
        RequestFigures writes = co_await RunRequestPhase(context, writers, options.seconds, nextWrite);
        // Refused writes are reported on stderr and do not fail the run.
        if (writes.refused > 0) {
            std::fprintf(stderr, "writes refused: %lld of %lld, the first: %s\n", writes.refused,
                         writes.refused + writes.answered, writes.firstRefusal.c_str());
        }
        figures.writesPerSecond = writes.perSecond;
        figures.writeP99Ms = writes.p99Ms;
    }
    if (options.readers > 0) {
        // Every read is the same query without a token, whichever client asks.
        const std::function<RequestPlan(int, long long)> nextRead = [](int, long long) {
            return RequestPlan{http::verb::get, "/db/CP.json?orderBy=RS&limitToLast=120", "", ""};
        };
        RequestFigures reads = co_await RunRequestPhase(context, options.readers, options.seconds, nextRead);
        if (reads.refused > 0) {
            std::fprintf(stderr, "reads refused: %lld of %lld, the first: %s\n", reads.refused,
                         reads.refused + reads.answered, reads.firstRefusal.c_str());
        }
        figures.readsPerSecond = reads.perSecond;
    }
    co_return std::string();
}

// A figure that was not measured prints as a dash, which keeps it apart from a measured zero.
std::string Figure(const std::optional<double>& value) {
    if (!value) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", *value);
    return text;
}

}  // namespace

std::string FormatFigures(const LoadFigures& figures) {
    return "watch-p99-ms=" + Figure(figures.watchP99Ms) + " writes-per-s=" +
           Figure(figures.writesPerSecond) + " write-p99-ms=" + Figure(figures.writeP99Ms) +
           " reads-per-s=" + Figure(figures.readsPerSecond) + " rss-mib=" + Figure(figures.rssMib);
}

std::optional<LoadFigures> RunLoad(const LoadOptions& options, std::string& error) {
    // Checked before any load starts, so a wrong process id fails at once.
    if (!ResidentMib(options.pid)) {
        error = "no process " + std::to_string(options.pid) + " to weigh";
        return std::nullopt;
    }
    net::io_context io;
    LoadContext context{io, {net::ip::make_address(options.host), options.port}, {}};
    LoadFigures figures;
    std::promise<std::string> outcome;
    std::future<std::string> finished = outcome.get_future();
    // Nothing runs until the threads below enter the context. The completion handler runs once,
    // also when Run throws, so the promise gets its value either way.
    net::co_spawn(io, Run(context, options, figures),
                  [&outcome](std::exception_ptr thrown, std::string problem) {
                      if (thrown) problem = "the run failed inside";
                      outcome.set_value(problem);
                  });
    // Keeps the threads in the context even when it has no work for a moment. The guard is held to
    // the end, so it is stop that lets them leave.
    auto guard = net::make_work_guard(io);
    std::vector<std::thread> threads;
    for (int i = 0; i < THREADS; ++i) threads.emplace_back([&io] { io.run(); });

    // The server's memory, sampled while the load runs: its peak is the figure.
    double peakMib = 0;
    // A ceiling for the whole run: 10 seconds per phase give 630 in all.
    const auto limit = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(3 * options.seconds + 600));
    const Clock::time_point stopAt = Clock::now() + limit;
    bool done = false;
    while (Clock::now() < stopAt) {
        if (std::optional<double> mib = ResidentMib(options.pid)) peakMib = std::max(peakMib, *mib);
        // This wait also paces the sampling, at about ten samples a second. A sample that cannot
        // be taken is passed over and the peak so far is kept.
        if (finished.wait_for(std::chrono::milliseconds(100)) == std::future_status::ready) {
            done = true;
            break;
        }
    }
    // The coroutines refer to the context, figures and promise on this stack, so the threads have
    // to be stopped and joined before any return. After the join the figures can be read without a
    // lock.
    io.stop();
    for (std::thread& thread : threads) thread.join();
    if (!done) {
        error = "the run did not end in time";
        return std::nullopt;
    }
    error = finished.get();
    if (!error.empty()) return std::nullopt;
    figures.rssMib = peakMib;
    return figures;
}

}  // namespace vexlo::cloudload
