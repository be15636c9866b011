// What the player data needs of the cloud services: whether they are up, who is signed in, and a
// database write that is started and not awaited.
#pragma once

#include <cstdint>
#include <string>

namespace vexlo {

class CloudConnection {
public:
    virtual ~CloudConnection() = default;
    virtual bool IsReady() const = 0;
    // Empty when no user is signed in.
    virtual std::string SignedInUserId() const = 0;
    virtual void SetIntValue(const std::string& path, std::int32_t value) = 0;
};

// The desktop build without cloud services: never ready, nobody signed in, writes dropped.
class OfflineCloudConnection final : public CloudConnection {
public:
    bool IsReady() const override { return false; }
    std::string SignedInUserId() const override { return {}; }
    void SetIntValue(const std::string&, std::int32_t) override {}
};

}  // namespace vexlo
