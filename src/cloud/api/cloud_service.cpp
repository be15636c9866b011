/*
 * Turns an HTTP request into an answer. Handle verifies the bearer token, finds the route and
 * calls its handler, which returns either an outcome or an ApiError that Handle writes as JSON.
 * The database handlers check the path, then ask the access rules, and only then touch the store.
 * Put, delete and post meet in CheckedWrite, which adds the rate limit. Event streams are answered
 * with a watch that is registered in the hub first and attached to its sink later.
 */
#include "cloud/api/cloud_service.hpp"

#include <chrono>

#include "cloud/auth/random_text.hpp"
#include "cloud/auth/secret_hash.hpp"
#include "cloud/rules/access_rules.hpp"
#include "cloud/stats/puzzle_statistics.hpp"
#include "cloud/tree/tree_path.hpp"
#include "cloud/tree/tree_value.hpp"
#include "core/util/utf8.hpp"

namespace vexlo::cloud {

namespace {

constexpr std::size_t UID_LENGTH = 28;
constexpr std::string_view TOKEN_KEY_NAME = "token";
constexpr std::string_view BEARER = "Bearer ";

HttpResponse JsonResponse(const Json& value) {
    return {200, "application/json", value.dump()};
}

// Both bounds are inclusive. The cast to unsigned char is needed because isalnum is undefined for
// negative values, which bytes above 0x7F can be as plain char.
bool IsTokenCharacters(std::string_view text, std::size_t shortest, std::size_t longest) {
    if (text.size() < shortest || text.size() > longest) return false;
    for (const char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    }
    return true;
}

// Counts code points rather than bytes: continuation bytes, of the form 10xxxxxx, are skipped, so
// a two-byte "é" counts once. The UTF-8 check must come first for that count to mean anything.
// Control characters and the empty name are refused.
bool IsDisplayName(std::string_view name) {
    if (!IsValidUtf8(name)) return false;
    std::size_t characters = 0;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
        if ((byte & 0xC0) != 0x80) ++characters;
    }
    return characters >= 1 && characters <= 40;
}

// Looks for the type anywhere in the header, so a list such as "text/html, text/event-stream" also
// counts.
bool WantsEventStream(const HttpRequest& request) {
    return request.accept.find("text/event-stream") != std::string::npos;
}

ApiError Unavailable(const std::string& what) {
    return {503, what};
}

}  // namespace

// Every entry point of the service, read top to bottom; a path ending in "/" is a prefix.
const CloudService::Route CloudService::ROUTES[] = {
    {"GET", "/health", &CloudService::Health},
    {"POST", "/auth/device", &CloudService::AuthDevice},
    {"GET", "/messages", &CloudService::Messages},
    {"GET", "/db/", &CloudService::DbGet},
    {"PUT", "/db/", &CloudService::DbPut},
    {"DELETE", "/db/", &CloudService::DbDelete},
    {"POST", "/db/", &CloudService::DbPost},
};

Result<std::unique_ptr<CloudService>> CloudService::Create(Store& store, ServiceOptions options) {
    Result<std::string> key =
        store.GetOrCreateSecret(std::string(TOKEN_KEY_NAME), [] { return ToHex(RandomBytes(32)); });
    // Without a key no service is made, so tokens are never signed with a missing one.
    if (!key) return Error{"cannot read or make the token key: " + key.error()};
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<CloudService>(
        new CloudService(store, std::move(options), std::move(key).value()));
}

// Members are initialised in the order the class declares them: options_ has to come before
// limiter_, which reads it after the parameter was moved from. The hub's callback holds this, so
// the service must stay at one address, and the store must outlive it.
CloudService::CloudService(Store& store, ServiceOptions options, std::string tokenKey)
    : store_(store),
      options_(std::move(options)),
      signer_(std::move(tokenKey)),
      limiter_(options_.writesPerSecond),
      hub_(store, [this] { return NowUnix(); }) {}

// Wall-clock time, since token expiry is compared across requests as Unix time; NowUnix cuts it to
// whole seconds, so 1999 ms gives 1.
std::int64_t CloudService::NowMillis() const {
    if (options_.nowMillis) return options_.nowMillis();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

HttpResponse CloudService::ErrorResponse(int status, const std::string& message) {
    return ErrorJson({status, message});
}

// A missing or refused token is not an error here: uid stays empty and the request goes on as an
// anonymous one, leaving it to the handler to answer 401 where a user is needed.
HandledRequest CloudService::Handle(const HttpRequest& request) {
    std::optional<std::string> uid;
    std::optional<std::int64_t> expires;
    if (std::string_view header = request.authorization; header.starts_with(BEARER)) {
        if (auto claims = signer_.Verify(header.substr(BEARER.size()), NowUnix())) {
            uid = claims->uid;
            expires = claims->expiresUnix;
        }
    }
    // Run as a lambda so that every early return still passes through the one conversion to a
    // response below.
    auto answer = [&]() -> Answer {
        if (stopping_) return Unavailable("the server is stopping");
        Result<RequestTarget> target = SplitTarget(request.target);
        if (!target) return ApiError{400, target.error()};
        bool pathKnown = false;
        for (const Route& route : ROUTES) {
            const std::string_view pattern = route.path;
            // The path is matched while still escaped, and without its query, which SplitTarget
            // has taken off.
            const bool matches = pattern.ends_with('/') ? target.value().path.starts_with(pattern)
                                                        : target.value().path == pattern;
            if (!matches) continue;
            pathKnown = true;
            // Goes on looking, because the same path can stand in the table again under another
            // method. If none fits, pathKnown turns the answer into 405: POST /health gives 405,
            // GET /nowhere gives 404.
            if (request.method != route.method) continue;
            // Call holds references to locals of Handle, so a handler must copy what it keeps
            // beyond its return, as a watch does with the expiry.
            return (this->*route.handler)(Call{request, target.value(), uid, expires});
        }
        if (pathKnown) return ApiError{405, "method not allowed here"};
        return ApiError{404, "no such route"};
    }();
    // The uid goes along with errors too, and is empty for an anonymous request.
    HandledRequest handled{HttpResponse{}, uid.value_or("")};
    if (auto* error = std::get_if<ApiError>(&answer)) {
        handled.outcome = ErrorJson(*error);
    } else {
        handled.outcome = std::move(std::get<HttpOutcome>(answer));
    }
    return handled;
}

CloudService::Answer CloudService::Health(const Call&) {
    return HttpOutcome{HttpResponse{200, "text/plain", "ok"}};
}

// Signs a device in, registering it on first sight: the secret sent then is stored as a hash, and
// later sign-ins must bring the same one. The answer carries the user id and a fresh token with
// its expiry.
CloudService::Answer CloudService::AuthDevice(const Call& call) {
    // With exceptions turned off, broken JSON yields a discarded value, which is not an object and
    // so falls into the 400 below.
    const Json body = Json::parse(call.request.body, nullptr, false);
    if (!body.is_object()) return ApiError{400, "the body must be a JSON object"};
    for (const char* field : {"device", "secret", "name"}) {
        if (!body.contains(field) || !body[field].is_string()) {
            return ApiError{400, std::string(field) + " must be a string"};
        }
    }
    const std::string& device = body["device"].get_ref<const std::string&>();
    const std::string& secret = body["secret"].get_ref<const std::string&>();
    const std::string& name = body["name"].get_ref<const std::string&>();
    if (!IsTokenCharacters(device, 16, 128)) {
        return ApiError{400, "device must be 16 to 128 characters of A-Z a-z 0-9 _ -"};
    }
    if (!IsTokenCharacters(secret, 32, 256)) {
        return ApiError{400, "secret must be 32 to 256 characters of A-Z a-z 0-9 _ -"};
    }
    if (!IsDisplayName(name)) return ApiError{400, "name must be 1 to 40 characters"};

    Result<std::optional<DeviceRecord>> found = store_.FindDevice(device);
    if (!found) return Unavailable("the store failed");
    DeviceRecord record;
    if (found.value()) {
        record = *found.value();
    } else {
        Result<DeviceRecord> created = store_.CreateDevice(
            {device, RandomText(UID_LENGTH, ALPHANUMERIC), HashSecret(secret), name, NowUnix()});
        if (!created) return Unavailable("the store failed");
        // Goes on with the record the store returned, not with the one handed in.
        record = std::move(created).value();
    }
    // Checked for a newly created record as well, so no token is signed unless the secret fits the
    // record in hand. It also comes before the rename, so a wrong secret cannot change the name.
    if (!SecretMatches(secret, record.secretHash)) {
        return ApiError{401, "this device signed in with another secret"};
    }
    if (record.name != name) {
        if (!store_.UpdateDeviceName(device, name)) return Unavailable("the store failed");
    }
    // In Unix seconds: signing in at 1000 with the default 3600 gives a token that expires at
    // 4600.
    const std::int64_t expires = NowUnix() + options_.tokenSeconds;
    const Json answer = {{"uid", record.uid},
                         {"token", signer_.Sign({record.uid, expires})},
                         {"name", name},
                         {"expires", expires}};
    return HttpOutcome{JsonResponse(answer)};
}

// Needs no sign-in: the watch has no path and no expiry, and its stream starts with no first
// event.
CloudService::Answer CloudService::Messages(const Call& call) {
    if (!WantsEventStream(call.request)) {
        return ApiError{400, "/messages is an event stream (Accept: text/event-stream)"};
    }
    auto watch = std::make_shared<Watch>(WatchKind::Messages, "", std::nullopt);
    hub_.Add(watch);
    // The callback holds the watch by shared pointer, which keeps it alive until a sink is there
    // to attach.
    return HttpOutcome{
        WatchStart{"", [watch](const std::shared_ptr<EventSink>& sink) { watch->Attach(sink); }}};
}

// Answers a read in one of three ways: as a watch, as an ordered list or as the plain value. Path
// and query are checked before the rules, so a malformed request gets 400 even when the user could
// not read there.
CloudService::Answer CloudService::DbGet(const Call& call) {
    Result<TreePathText> path = DbPath(call.target.path);
    if (!path) return ApiError{400, path.error()};
    Result<std::optional<OrderParameters>> order = ReadOrderParameters(call.target.query);
    if (!order) return ApiError{400, order.error()};
    switch (Authorize(Access::Read, path.value(), call.uid, nullptr)) {
        case Decision::Allow:
            break;
        case Decision::NeedsUser:
            return ApiError{401, "sign in to read here"};
        case Decision::Forbidden:
            return ApiError{403, "the rules do not allow this read"};
    }
    if (WantsEventStream(call.request)) {
        if (order.value()) return ApiError{400, "watches are not ordered"};
        auto watch = std::make_shared<Watch>(WatchKind::Tree, path.value(), call.expiresUnix);
        // Registered before the value is read. The other way round, a commit between the read and
        // the registration would be missing from both the first event and the stream.
        hub_.Add(watch);
        Result<Json> value = store_.Get(path.value());
        if (!value) {
            // The watch is already in the hub, so it has to be ended here; no sink will ever be
            // attached to it.
            watch->Finish();
            return Unavailable("the store failed");
        }
        return HttpOutcome{
            WatchStart{PutEvent("", value.value()),
                       [watch](const std::shared_ptr<EventSink>& sink) { watch->Attach(sink); }}};
    }
    if (order.value()) {
        const OrderParameters& parameters = *order.value();
        // The cache returns finished JSON text, so it is sent as it is; JsonResponse would quote
        // it as a string.
        Result<std::string> text = orderedReads_.AnswerText(
            store_, {path.value(), parameters.orderBy, parameters.limit, parameters.from});
        if (!text) return Unavailable("the store failed");
        return HttpOutcome{HttpResponse{200, "application/json", std::move(text).value()}};
    }
    Result<Json> value = store_.Get(path.value());
    if (!value) return Unavailable("the store failed");
    return HttpOutcome{JsonResponse(value.value())};
}

CloudService::Answer CloudService::DbPut(const Call& call) {
    Result<TreePathText> path = DbPath(call.target.path);
    if (!path) return ApiError{400, path.error()};
    // The second argument is the depth at which the value will sit: 2 for /db/a/b.json.
    Result<Json> value = ParseTreeValue(call.request.body, SplitPath(path.value()).size());
    if (!value) return ApiError{400, value.error()};
    // Normalised before the check, so the rules judge the same value that is stored and sent back.
    return CheckedWrite(call, path.value(), path.value(), NormalizeTreeValue(value.value()), false);
}

CloudService::Answer CloudService::DbDelete(const Call& call) {
    Result<TreePathText> path = DbPath(call.target.path);
    if (!path) return ApiError{400, path.error()};
    // A delete is a write of null, and its answer is therefore the text null.
    return CheckedWrite(call, path.value(), path.value(), nullptr, false);
}

CloudService::Answer CloudService::DbPost(const Call& call) {
    Result<TreePathText> path = DbPath(call.target.path);
    if (!path) return ApiError{400, path.error()};
    // One deeper than in DbPut, because the value goes under a new key below the path.
    Result<Json> value = ParseTreeValue(call.request.body, SplitPath(path.value()).size() + 1);
    if (!value) return ApiError{400, value.error()};
    // The key is drawn before the rules are asked, so a refused push uses one up.
    const std::string key = pushKeys_.Next(NowMillis());
    Answer written = CheckedWrite(call, path.value(), JoinPath(path.value(), key),
                                  NormalizeTreeValue(value.value()), true);
    // Errors pass through unchanged; on success the echoed value is replaced by the new key, which
    // the client has no other way to learn.
    if (std::holds_alternative<ApiError>(written)) return written;
    return HttpOutcome{JsonResponse({{"name", key}})};
}

// The shared end of put, delete and post. For a push, rulePath is the parent that the rules judge
// and path is the new child that is written; otherwise the two are equal.
CloudService::Answer CloudService::CheckedWrite(const Call& call, const TreePathText& rulePath,
                                                const TreePathText& path, const Json& value,
                                                bool push) {
    switch (Authorize(push ? Access::Push : Access::Write, rulePath, call.uid, value)) {
        case Decision::Allow:
            break;
        case Decision::NeedsUser:
            return ApiError{401, "sign in to write"};
        case Decision::Forbidden:
            return ApiError{403, "the rules do not allow this write"};
    }
    // Comes after the rules, so a forbidden write costs nothing from the user's allowance, while
    // one that then fails in the store does. Reading uid relies on the rules allowing no write
    // without a user. The steady clock keeps changes of the wall clock out of the refill.
    if (!limiter_.Allow(*call.uid, std::chrono::steady_clock::now())) {
        return ApiError{429, "more than 20 writes in a second"};
    }
    // The lambda captures by reference, and path and value stay alive for the whole call.
    Result<CommitSeq> committed = store_.Write(
        WriteLockKey(path),
        [&](StoreTransaction& transaction) { return ApplyWrite(transaction, path, value); });
    if (!committed) return Unavailable("the store failed");
    return HttpOutcome{JsonResponse(value)};
}

}  // namespace vexlo::cloud
