// The writable folder the platform keeps for the app's own files; the player data falls back to it
// when the persistent data folder cannot be written.
#pragma once

#include <string>

namespace vexlo {

class InternalPathProvider {
public:
    virtual ~InternalPathProvider() = default;
    // Empty when the platform cannot say.
    virtual std::string GetWritableInternalPath() = 0;
};

}  // namespace vexlo
