// What the player data needs of the cloud services: whether they are up, who is signed in, and a
// database write that is started and not awaited; its answer, when one is wanted, comes later on
// the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vexlo {

class CloudConnection {
public:
    virtual ~CloudConnection() = default;
    virtual bool IsReady() const = 0;
    // Empty when no user is signed in.
    virtual std::string SignedInUserId() const = 0;
    // `onDone(true)` once the server acknowledged the write, `onDone(false)` when it did not.
    virtual void SetIntValue(const std::string& path, std::int32_t value,
                             std::function<void(bool acknowledged)> onDone = {}) = 0;
};

// The desktop build without cloud services: never ready, nobody signed in, writes dropped.
class OfflineCloudConnection final : public CloudConnection {
public:
    bool IsReady() const override { return false; }
    std::string SignedInUserId() const override { return {}; }
    void SetIntValue(const std::string&, std::int32_t,
                     std::function<void(bool)> onDone = {}) override {
        if (onDone) onDone(false);
    }
};

}  // namespace vexlo
