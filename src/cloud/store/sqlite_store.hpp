// The store of one node: a SQLite database in WAL mode. One connection writes (writes queue for
// it and commit in groups); each reading thread has its own connection, so reads run beside writes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cloud/store/store.hpp"

namespace vexlo::cloud {

class SqliteStore final : public Store {
  public:
    // The length of the log past which writes wait for it to be copied into the database.
    static constexpr std::int64_t LOG_LIMIT_BYTES = 32 << 20;

    // Creates the database and the schema, or migrates an older schema.
    static Result<std::unique_ptr<SqliteStore>> Open(const std::string& file,
                                                     std::int64_t logLimitBytes = LOG_LIMIT_BYTES);
    ~SqliteStore() override;

    int SchemaVersion() override;
    Result<Json> Get(const TreePathText& path) override;
    Result<std::vector<KeyedValue>> GetOrdered(const OrderedQuery& query) override;
    Result<CommitSeq> Write(const std::string& lockKey, const WriteBody& body) override;
    Result<std::vector<Change>> ChangesSince(CommitSeq after, std::size_t limit) override;
    Result<CommitSeq> LatestSeq() override;
    bool WaitForChanges(CommitSeq after, std::chrono::milliseconds timeout) override;
    Result<std::string> GetOrCreateSecret(const std::string& name,
                                          const std::function<std::string()>& make) override;
    Result<std::optional<DeviceRecord>> FindDevice(const std::string& device) override;
    Result<DeviceRecord> CreateDevice(const DeviceRecord& record) override;
    Result<Done> UpdateDeviceName(const std::string& device, const std::string& name) override;

    // The current schema version; Open brings every database to it.
    static constexpr int SCHEMA_VERSION = 1;

  private:
    struct State;
    explicit SqliteStore(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace vexlo::cloud
