// The community server's protocol on libcurl: every request and event stream runs on one worker
// thread through curl's multi interface; answers wait in a queue until the main thread's Poll().
// A watch whose stream breaks is opened again with a growing pause while it is wanted. HTTPS
// verifies the server's certificate, against the system's authorities or a given CA file.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/platform/cloud_database.hpp"
#include "engine/net/event_stream_parser.hpp"

namespace vexlo {

class CurlCloudClient final : public CloudDatabase {
  public:
    struct Options {
        std::string baseUrl;  // "http://127.0.0.1:8787"
        std::string caFile;   // empty: the system's authorities
        long connectTimeoutMs = 3000;
        long requestTimeoutMs = 15000;
    };

    explicit CurlCloudClient(Options options);
    ~CurlCloudClient() override;
    CurlCloudClient(const CurlCloudClient&) = delete;
    CurlCloudClient& operator=(const CurlCloudClient&) = delete;

    void Health(OnAnswer onAnswer) override;
    void SignIn(const std::string& device, const std::string& secret, const std::string& name,
                OnSession onSession) override;
    void SetToken(const std::string& token) override { token_ = token; }
    void ReadOnce(const std::string& path, OnAnswer onAnswer) override;
    void ReadOrdered(const std::string& path, const CloudOrderedQuery& query,
                     OnAnswer onAnswer) override;
    void Set(const std::string& path, const nlohmann::json& value, OnAnswer onAnswer) override;
    void Push(const std::string& path, const nlohmann::json& value, OnAnswer onAnswer) override;
    WatchId Watch(const std::string& path, OnWatchEvent onEvent) override;
    void StopWatch(WatchId id) override;
    void WatchMessages(OnMessage onMessage) override;
    bool Connected() const override { return connected_.load(); }
    void Poll() override;

    // The address of `path` in the tree ("CP/-5/SR" → BASE/db/CP/-5/SR.json).
    std::string DatabaseUrl(const std::string& path) const;

    struct Transfer;

  private:
    // Starts a one-shot request; `onDone` runs on the main thread.
    void Request(const std::string& method, const std::string& url, std::string body,
                 bool withToken, std::function<void(const CloudAnswer&)> onDone);
    // Opens a stream that is kept open while wanted.
    void OpenStream(WatchId id, const std::string& url, bool stopOnRefusal,
                    std::function<void(const StreamEvent&)> onEvent,
                    std::function<void(const std::string&)> onRefused);
    void Submit(std::unique_ptr<Transfer> transfer);
    void Run();
    // From the worker: runs `call` at the next Poll.
    void Deliver(std::function<void()> call);

    Options options_;
    std::string token_;
    std::atomic<bool> connected_{false};
    std::atomic<bool> quit_{false};
    std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> incoming_;
    std::vector<WatchId> stopping_;
    std::vector<std::function<void()>> completions_;
    std::set<WatchId> activeStreams_;  // main thread
    WatchId nextStream_ = 0;
    void* multi_ = nullptr;
    std::thread worker_;
};

}  // namespace vexlo
