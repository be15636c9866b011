/*
 * Turns database calls into HTTP transfers that a worker thread drives with curl. The public
 * methods run on the main thread: they fill a Transfer, and Submit() moves it into a queue under
 * `mutex_` and wakes the worker. Run() takes the queue over, performs the transfers and hands
 * results back through Deliver(), and Poll() then runs the callbacks on the caller's thread.
 * `mutex_` guards only the three queues; `activeStreams_` and `token_` are left to the main
 * thread. A stream's event reaches its callback only if its id is still in `activeStreams_` when
 * Poll() runs.
 */
#include "engine/net/curl_cloud_client.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <map>

#include "engine/net/cloud_wire.hpp"

namespace vexlo {

namespace {

using Clock = std::chrono::steady_clock;

// Answers larger than this are cut off as failures; the game reads small values and lists.
constexpr std::size_t MAX_ANSWER_BYTES = 8 << 20;
// For a stream that never opens, the pause is doubled before it is first used: 1 s, 2 s, 4 s, 8 s,
// then 10 s from there on.
constexpr auto FIRST_RECONNECT_PAUSE = std::chrono::milliseconds(500);
constexpr auto LONGEST_RECONNECT_PAUSE = std::chrono::seconds(10);
// A stream without a byte for this long is dead; the server sends a keep-alive every 30 s.
constexpr long STREAM_SILENCE_SECONDS = 75;
// The longest the worker sleeps in one pass; Submit(), StopWatch() and the destructor cut the
// sleep short.
constexpr int POLL_MS = 250;

bool Unreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '~';
}

// Percent-encodes one path segment or query value byte by byte, so a space becomes %20 and a slash
// inside a value %2F. A dot is not in the kept set and becomes %2E.
std::string Escape(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : text) {
        if (Unreserved(c)) {
            escaped += c;
        } else {
            // A plain char may be negative for bytes from 0x80 up, and shifting it would give a
            // negative index into HEX.
            const auto byte = static_cast<unsigned char>(c);
            escaped += '%';
            escaped += HEX[byte >> 4];
            escaped += HEX[byte & 15];
        }
    }
    return escaped;
}

// The static local makes the global set-up run once, however many clients are made.
void InitCurlOnce() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

}  // namespace

// One request or stream. The main thread fills the first group of fields before Submit(); from
// then on the worker owns the object, and a stream keeps the same one across all its reconnects.
struct CurlCloudClient::Transfer {
    // Set when made.
    std::string method;
    std::string url;
    std::string body;
    // Copied when the request is made, so a later SetToken() does not change requests already
    // queued.
    std::string token;  // empty: no Authorization header
    bool stream = false;
    WatchId streamId = 0;
    bool stopOnRefusal = false;
    std::function<void(const CloudAnswer&)> onDone;            // one-shot, main thread
    std::function<void(const StreamEvent&)> onEvent;           // stream, main thread
    std::function<void(const std::string&)> onRefused;         // stream, main thread
    // Worker state.
    CURL* easy = nullptr;
    // Curl keeps a pointer to this list and does not copy it, so it must live until the easy
    // handle is cleaned up.
    curl_slist* headers = nullptr;
    // The body of a one-shot answer, or what a stream got with a status outside 2xx, from which
    // the refusal's error text is read.
    std::string answer;
    std::unique_ptr<EventStreamParser> parser;
    bool tooLarge = false;
    bool streamOpen = false;  // a 2xx stream answer began
    Clock::duration pause = FIRST_RECONNECT_PAUSE;
    Clock::time_point nextAttempt{};
    CurlCloudClient* client = nullptr;
    // The C callbacks below are not members of the client, so they reach its private flag through
    // this pointer.
    std::atomic<bool>* connected = nullptr;
};

namespace {

// Gives 0 while no HTTP status has arrived.
long ResponseCode(CURL* easy) {
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

}  // namespace

extern "C" {
// Curl calls this on the worker for each piece of a body. A 2xx stream goes straight to the parser
// and is never stored; everything else gathers in `answer`. Returning 0 for a piece that holds
// bytes makes curl end the transfer with a write error, which Run() then sees as a failed result.
static size_t VexloCurlWrite(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<CurlCloudClient::Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer->stream) {
        const long code = ResponseCode(transfer->easy);
        if (code >= 200 && code < 300) {
            transfer->streamOpen = true;
            *transfer->connected = true;
            return transfer->parser->Feed(std::string_view(data, bytes)) ? bytes : 0;
        }
    }
    // Checked before appending, so `answer` never grows past the limit of 8,388,608 bytes; an
    // answer of exactly that size still fits.
    if (transfer->answer.size() + bytes > MAX_ANSWER_BYTES) {
        transfer->tooLarge = true;
        return 0;
    }
    transfer->answer.append(data, bytes);
    return bytes;
}

// The end of a stream's headers is when it is known to be open, long before its first event.
static size_t VexloCurlHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<CurlCloudClient::Transfer*>(user);
    const std::size_t bytes = size * count;
    const std::string_view line(data, bytes);
    // Curl passes header lines one at a time, and the empty one closes the block. An interim block
    // such as 100 Continue ends the same way, but its code is not 2xx.
    if (transfer->stream && (line == "\r\n" || line == "\n")) {
        const long code = ResponseCode(transfer->easy);
        if (code >= 200 && code < 300) {
            transfer->streamOpen = true;
            *transfer->connected = true;
        }
    }
    return bytes;
}
}

CurlCloudClient::CurlCloudClient(Options options) : options_(std::move(options)) {
    InitCurlOnce();
    while (!options_.baseUrl.empty() && options_.baseUrl.back() == '/') options_.baseUrl.pop_back();
    // The multi handle must exist before the thread starts, because Run() reads it at once.
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { Run(); });
}

// `quit_` is set before the wakeup so that the woken loop sees it, and the join comes before the
// cleanup because the worker uses the multi handle to its end. Requests still running and answers
// not yet polled are dropped without their callbacks.
CurlCloudClient::~CurlCloudClient() {
    quit_ = true;
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::string CurlCloudClient::DatabaseUrl(const std::string& path) const {
    std::string url = options_.baseUrl + "/db";
    std::size_t start = 0;
    // `<=` lets an empty last segment through: "a/" gives /db/a/.json and an empty path gives
    // /db/.json. Splitting before escaping keeps the slashes between segments as they are.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        url += '/';
        url += Escape(std::string_view(path).substr(start, end - start));
        start = end + 1;
    }
    return url + ".json";
}

void CurlCloudClient::Health(OnAnswer onAnswer) {
    Request("GET", options_.baseUrl + "/health", "", false, std::move(onAnswer));
}

// Sends no token, and does not store the one it receives: the caller passes that to SetToken().
// The callback gets either a session and an empty error, or no session and a reason.
void CurlCloudClient::SignIn(const std::string& device, const std::string& secret,
                             const std::string& name, OnSession onSession) {
    const nlohmann::json body = {{"device", device}, {"secret", secret}, {"name", name}};
    Request("POST", options_.baseUrl + "/auth/device", body.dump(), false,
            [onSession](const CloudAnswer& answer) {
                if (!onSession) return;
                if (!answer.ok) return onSession(std::nullopt, answer.error);
                const std::optional<CloudSession> session = cloud_wire::ReadSession(answer.value);
                onSession(session, session ? "" : "the sign-in answer could not be read");
            });
}

void CurlCloudClient::ReadOnce(const std::string& path, OnAnswer onAnswer) {
    Request("GET", DatabaseUrl(path), "", true, std::move(onAnswer));
}

void CurlCloudClient::ReadOrdered(const std::string& path, const CloudOrderedQuery& query,
                                  OnAnswer onAnswer) {
    // Ordering by "score" with a limit of 10 from the end gives "?orderBy=score&limitToLast=10".
    const std::string url = DatabaseUrl(path) + "?orderBy=" + Escape(query.orderBy) +
                            (query.fromLast ? "&limitToLast=" : "&limitToFirst=") +
                            std::to_string(query.limit);
    Request("GET", url, "", true, std::move(onAnswer));
}

void CurlCloudClient::Set(const std::string& path, const nlohmann::json& value,
                          OnAnswer onAnswer) {
    Request("PUT", DatabaseUrl(path), value.dump(), true, std::move(onAnswer));
}

void CurlCloudClient::Push(const std::string& path, const nlohmann::json& value,
                           OnAnswer onAnswer) {
    Request("POST", DatabaseUrl(path), value.dump(), true, std::move(onAnswer));
}

CloudDatabase::WatchId CurlCloudClient::Watch(const std::string& path, OnWatchEvent onEvent) {
    // Counting up before use makes 1 the first id, so 0, which one-shot transfers keep, never
    // names a stream.
    const WatchId id = ++nextStream_;
    OpenStream(
        id, DatabaseUrl(path), true,
        [onEvent](const StreamEvent& event) {
            if (const std::optional<CloudWatchEvent> read = cloud_wire::ReadWatchEvent(event)) {
                if (onEvent) onEvent(*read);
            }
        },
        [onEvent](const std::string& error) {
            // Reached only when the server refuses the watch; the worker has given the stream up
            // by then and does not open it again.
            if (onEvent) onEvent({CloudWatchEvent::Kind::Error, "", nullptr, error});
        });
    return id;
}

void CurlCloudClient::StopWatch(WatchId id) {
    // Erasing the id here takes effect at once: events already queued for it are dropped in
    // Poll(). An id that is unknown, stopped before or refused has nothing left to stop.
    if (activeStreams_.erase(id) == 0) return;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_.push_back(id);
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

// The id comes from the same counter as the watches but is not returned. With `stopOnRefusal`
// false, even a 404 leads to another attempt after a pause.
void CurlCloudClient::WatchMessages(OnMessage onMessage) {
    OpenStream(++nextStream_, options_.baseUrl + "/messages", false,
               [onMessage](const StreamEvent& event) {
                   if (const auto message = cloud_wire::ReadPushMessage(event)) {
                       if (onMessage) onMessage(message->first, message->second);
                   }
               },
               nullptr);
}

void CurlCloudClient::Request(const std::string& method, const std::string& url, std::string body,
                              bool withToken, std::function<void(const CloudAnswer&)> onDone) {
    auto transfer = std::make_unique<Transfer>();
    transfer->method = method;
    transfer->url = url;
    transfer->body = std::move(body);
    if (withToken) transfer->token = token_;
    transfer->onDone = std::move(onDone);
    Submit(std::move(transfer));
}

void CurlCloudClient::OpenStream(WatchId id, const std::string& url, bool stopOnRefusal,
                                 std::function<void(const StreamEvent&)> onEvent,
                                 std::function<void(const std::string&)> onRefused) {
    auto transfer = std::make_unique<Transfer>();
    transfer->method = "GET";
    transfer->url = url;
    transfer->stream = true;
    transfer->streamId = id;
    transfer->stopOnRefusal = stopOnRefusal;
    transfer->onEvent = std::move(onEvent);
    transfer->onRefused = std::move(onRefused);
    // Must come before an event can be delivered, as Poll() drops events whose id is not in the
    // set. The token stays empty, so streams carry no Authorization header.
    activeStreams_.insert(id);
    Submit(std::move(transfer));
}

// The back pointers are set before the push, since the worker may take the transfer as soon as the
// lock is released.
void CurlCloudClient::Submit(std::unique_ptr<Transfer> transfer) {
    transfer->client = this;
    transfer->connected = &connected_;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        incoming_.push_back(std::move(transfer));
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void CurlCloudClient::Deliver(std::function<void()> call) {
    const std::lock_guard<std::mutex> lock(mutex_);
    completions_.push_back(std::move(call));
}

void CurlCloudClient::Poll() {
    std::vector<std::function<void()>> due;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Swapping the list out lets the callbacks run without the lock. They may start requests
        // or stop watches, which lock the same mutex and would otherwise deadlock. What arrives
        // meanwhile waits for the next Poll().
        due.swap(completions_);
    }
    for (const auto& call : due) call();
}

// The worker's loop. Each pass takes over new work, starts what is due, lets curl move data,
// handles finished transfers and sleeps until something happens. Apart from wakeups, which curl
// allows from other threads, the multi handle is used only here while the loop runs. A stream sits
// in `running` while connected or connecting, and in `waiting` between attempts.
void CurlCloudClient::Run() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    std::vector<std::unique_ptr<Transfer>> waiting;  // streams paused before reconnecting

    const auto start = [&](std::unique_ptr<Transfer> transfer) {
        CURL* easy = curl_easy_init();
        if (easy == nullptr) return;
        Transfer& t = *transfer;
        t.easy = easy;
        // A stream comes through here again on each reconnect, so what the last attempt left must
        // be cleared.
        t.answer.clear();
        t.tooLarge = false;
        t.streamOpen = false;
        if (t.stream) {
            Transfer* self = &t;
            // A new parser for each attempt drops a half-read line or event of the broken
            // connection.
            t.parser = std::make_unique<EventStreamParser>([self](const StreamEvent& event) {
                const auto onEvent = self->onEvent;
                const WatchId id = self->streamId;
                CurlCloudClient* client = self->client;
                // The closure copies what it needs, because the transfer may be gone before Poll()
                // runs it. The set is looked up inside the closure and so on the main thread.
                self->client->Deliver([client, id, onEvent, event] {
                    if (client->activeStreams_.contains(id) && onEvent) onEvent(event);
                });
            });
        }
        curl_slist* headers = nullptr;
        headers = curl_slist_append(headers, "Content-Type: application/json");
        headers = curl_slist_append(headers, t.stream ? "Accept: text/event-stream"
                                                      : "Accept: application/json");
        if (!t.token.empty()) {
            headers = curl_slist_append(headers, ("Authorization: Bearer " + t.token).c_str());
        }
        t.headers = headers;
        curl_easy_setopt(easy, CURLOPT_URL, t.url.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        // Keeps curl from using signals for its timeouts, which does not suit a program with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect is not followed: a request reports its 3xx status, and a stream tries again
        // later.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!options_.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, options_.caFile.c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, VexloCurlWrite);
        // The transfer is on the heap, so this address stays good when its owner moves into
        // `running`.
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, VexloCurlHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
        if (t.stream) {
            // Less than one byte a second for the whole time ends the stream. With a keep-alive
            // every 30 s, one can go missing and the next, at 60 s, still comes before 75 s.
            // Streams get no total timeout, which would cut healthy ones.
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, STREAM_SILENCE_SECONDS);
            curl_easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L);
        } else {
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options_.requestTimeoutMs);
        }
        if (t.method == "PUT" || t.method == "POST") {
            // POSTFIELDS alone would send a POST; the custom method turns the same transfer into a
            // PUT where asked.
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, t.method.c_str());
            // Curl does not copy the body, so `t.body` must stay unchanged until the transfer
            // ends.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.body.c_str());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(t.body.size()));
        }
        curl_multi_add_handle(multi, easy);
        running[easy] = std::move(transfer);
    };
    // Takes a transfer out of curl and `running` and returns its ownership; dropping the result
    // destroys it. The handle leaves the multi handle before it is cleaned up, and the header list
    // is freed last because the handle points to it.
    const auto finish = [&](CURL* easy) -> std::unique_ptr<Transfer> {
        auto found = running.find(easy);
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        running.erase(found);
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(transfer->headers);
        transfer->headers = nullptr;
        transfer->easy = nullptr;
        return transfer;
    };

    while (!quit_) {
        std::vector<std::unique_ptr<Transfer>> fresh;
        std::vector<WatchId> stops;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            fresh.swap(incoming_);
            stops.swap(stopping_);
        }
        for (const WatchId id : stops) {
            std::erase_if(waiting, [id](const auto& t) { return t->streamId == id; });
            for (auto it = running.begin(); it != running.end(); ++it) {
                if (it->second->stream && it->second->streamId == id) {
                    finish(it->first);
                    // finish() has erased this entry, so the iterator must not be advanced.
                    break;
                }
            }
        }
        for (auto& transfer : fresh) start(std::move(transfer));
        const Clock::time_point now = Clock::now();
        for (auto it = waiting.begin(); it != waiting.end();) {
            if ((*it)->nextAttempt <= now) {
                start(std::move(*it));
                it = waiting.erase(it);
            } else {
                ++it;
            }
        }

        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            // The message and the response code are read before finish(), which makes both
            // invalid.
            const CURLcode result = message->data.result;
            CURL* easy = message->easy_handle;
            const long code = ResponseCode(easy);
            std::unique_ptr<Transfer> transfer = finish(easy);
            // Any answer, even a refusal, shows the server is there; a stream cut short does not.
            if (!transfer->stream) {
                connected_ = code > 0;
            } else if (result != CURLE_OK) {
                connected_ = false;
            }
            if (!transfer->stream) {
                std::string error = curl_easy_strerror(result);
                if (transfer->tooLarge) error = "the answer is too large";
                // An HTTP code is kept even if the transfer failed after it arrived. An answer cut
                // off for its size goes in as status 0 instead, so that it counts as a transport
                // failure whatever its code was.
                const int status = result == CURLE_OK || code > 0 ? static_cast<int>(code) : 0;
                CloudAnswer answer = cloud_wire::ReadAnswer(transfer->tooLarge ? 0 : status,
                                                             transfer->answer, error);
                auto onDone = std::move(transfer->onDone);
                Deliver([onDone, answer] {
                    if (onDone) onDone(answer);
                });
                continue;
            }
            // A 403 or 404 would come back the same, so it ends a watch. A 429, a 5xx or a lost
            // connection may pass and leads to a reconnect.
            const bool refused = code >= 400 && code < 500 && code != 429;
            if (refused && transfer->stopOnRefusal) {
                const CloudAnswer answer = cloud_wire::ReadAnswer(static_cast<int>(code),
                                                                  transfer->answer);
                const auto onRefused = transfer->onRefused;
                const WatchId id = transfer->streamId;
                Deliver([this, id, onRefused, error = answer.error] {
                    // If StopWatch() was called first, the id is gone and the refusal stays
                    // unreported.
                    if (activeStreams_.erase(id) != 0 && onRefused) onRefused(error);
                });
                continue;
            }
            // A stream that had opened starts over quickly; one that never did waits longer
            // each time.
            transfer->pause = transfer->streamOpen
                                  ? Clock::duration(FIRST_RECONNECT_PAUSE)
                                  : std::min<Clock::duration>(transfer->pause * 2,
                                                              LONGEST_RECONNECT_PAUSE);
            transfer->nextAttempt = Clock::now() + transfer->pause;
            waiting.push_back(std::move(transfer));
        }

        int timeout = POLL_MS;
        const Clock::time_point after = Clock::now();
        for (const auto& transfer : waiting) {
            const auto until = std::chrono::duration_cast<std::chrono::milliseconds>(
                transfer->nextAttempt - after);
            // Sleeps no longer than the nearest reconnect: with 120 ms left the timeout drops from
            // 250 to 120, and an overdue one gives 0.
            timeout = std::clamp(static_cast<int>(until.count()), 0, timeout);
        }
        curl_multi_poll(multi, nullptr, 0, timeout, nullptr);
    }
    // Frees curl's side of what still runs; the transfers themselves go with the map.
    for (auto& [easy, transfer] : running) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(transfer->headers);
    }
}

}  // namespace vexlo
