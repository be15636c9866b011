// Files on the local disk through POSIX calls, with the flushes that make a save durable: the
// file's data before the rename, the folder's entry after it.
#pragma once

#include <cstdint>

#include "core/platform/file_store.hpp"

namespace vexlo {

class DesktopFileStore final : public FileStore {
public:
    // Reads refuse files larger than this: no file of the game comes near it.
    static constexpr std::int64_t MAX_READ_BYTES = 256LL << 20;

    bool Exists(const std::string& path) const override;
    Result<std::string> Read(const std::string& path) const override;
    bool ReadIsRefused(const std::string& path) const override;
    Result<Done> Write(const std::string& path, std::string_view bytes) override;
    Result<Done> Flush(const std::string& path) override;
    Result<Done> Rename(const std::string& from, const std::string& to) override;
    Result<Done> Remove(const std::string& path) override;
};

}  // namespace vexlo
