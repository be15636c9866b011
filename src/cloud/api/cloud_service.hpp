// The service behind the HTTP plumbing: the route table and the handler of each route.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "cloud/api/api_error.hpp"
#include "cloud/api/ordered_read_cache.hpp"
#include "cloud/api/rate_limiter.hpp"
#include "cloud/api/request_target.hpp"
#include "cloud/api/watch_hub.hpp"
#include "cloud/auth/token_signer.hpp"
#include "cloud/http/http_message.hpp"
#include "cloud/store/store.hpp"
#include "cloud/tree/push_key.hpp"

namespace vexlo::cloud {

struct ServiceOptions {
    std::int64_t tokenSeconds = 3600;
    double writesPerSecond = 20;
    std::function<std::int64_t()> nowMillis;  // the wall clock when empty
};

class CloudService final : public RequestHandler {
  public:
    // Reads (or makes) the token key from the store.
    static Result<std::unique_ptr<CloudService>> Create(Store& store, ServiceOptions options);

    HandledRequest Handle(const HttpRequest& request) override;
    HttpResponse ErrorResponse(int status, const std::string& message) override;

    WatchHub& hub() { return hub_; }
    // From now on every request is answered 503.
    void StopServing() { stopping_ = true; }

  private:
    CloudService(Store& store, ServiceOptions options, std::string tokenKey);

    using Answer = std::variant<HttpOutcome, ApiError>;
    struct Call {
        const HttpRequest& request;
        const RequestTarget& target;
        const std::optional<std::string>& uid;
        const std::optional<std::int64_t>& expiresUnix;
    };
    using Handler = Answer (CloudService::*)(const Call&);
    struct Route {
        const char* method;
        const char* path;  // exact, or a prefix when it ends with "/"
        Handler handler;
    };
    static const Route ROUTES[];

    Answer Health(const Call& call);
    Answer AuthDevice(const Call& call);
    Answer Messages(const Call& call);
    Answer DbGet(const Call& call);
    Answer DbPut(const Call& call);
    Answer DbDelete(const Call& call);
    Answer DbPost(const Call& call);

    // A write of `value` at `path` once the rules, the token and the user's rate allow it.
    Answer CheckedWrite(const Call& call, const TreePathText& rulePath, const TreePathText& path,
                        const Json& value, bool push);
    std::int64_t NowMillis() const;
    std::int64_t NowUnix() const { return NowMillis() / 1000; }

    Store& store_;
    ServiceOptions options_;
    TokenSigner signer_;
    RateLimiter limiter_;
    PushKeyGenerator pushKeys_;
    WatchHub hub_;
    OrderedReadCache orderedReads_;
    std::atomic<bool> stopping_{false};
};

}  // namespace vexlo::cloud
