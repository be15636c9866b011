// The store of several nodes: one PostgreSQL database that any number of vexlo-cloud processes
// share. Every node's commits reach every node's watchers through LISTEN/NOTIFY, in commit order,
// and the server secrets live in the database so each node signs and checks with the same key.
#pragma once

#include <memory>
#include <string>

#include "cloud/store/store.hpp"

namespace vexlo::cloud {

class PostgresStore final : public Store {
  public:
    // Connects to a "postgresql://" URL and creates or migrates the schema.
    static Result<std::unique_ptr<PostgresStore>> Open(const std::string& url);
    ~PostgresStore() override;

    int SchemaVersion() override;
    Result<Json> Get(const TreePathText& path) override;
    Result<std::vector<KeyedValue>> GetOrdered(const OrderedQuery& query) override;
    Result<CommitSeq> Write(const std::string& lockKey, const WriteBody& body) override;
    Result<std::vector<Change>> ChangesSince(CommitSeq after, std::size_t limit) override;
    Result<CommitSeq> LatestSeq() override;
    Result<CommitSeq> KnownLatestSeq() override;
    bool WaitForChanges(CommitSeq after, std::chrono::milliseconds timeout) override;
    Result<std::string> GetOrCreateSecret(const std::string& name,
                                          const std::function<std::string()>& make) override;
    Result<std::optional<DeviceRecord>> FindDevice(const std::string& device) override;
    Result<DeviceRecord> CreateDevice(const DeviceRecord& record) override;
    Result<Done> UpdateDeviceName(const std::string& device, const std::string& name) override;

  private:
    struct State;
    explicit PostgresStore(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace vexlo::cloud
