// Files as the game sees them: whole files read and written by path. Saves go through
// WriteAtomically, so a crash or a full disk in the middle of a save leaves the previous file
// whole.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "core/util/result.hpp"

namespace vexlo {

class FileStore {
public:
    virtual ~FileStore() = default;

    virtual bool Exists(const std::string& path) const = 0;
    virtual Result<std::string> Read(const std::string& path) const = 0;
    // After a failed Read: whether the system refused access to the file (rather than the file
    // being missing or broken), the one failure a player can mend.
    virtual bool ReadIsRefused(const std::string& path) const {
        (void)path;
        return false;
    }
    // Creates or truncates the file and writes `bytes`; not yet durable.
    virtual Result<Done> Write(const std::string& path, std::string_view bytes) = 0;
    // Makes the file's contents durable.
    virtual Result<Done> Flush(const std::string& path) = 0;
    // Moves `from` to `to` in one step, replacing `to`, and makes the move durable.
    virtual Result<Done> Rename(const std::string& from, const std::string& to) = 0;
    virtual Result<Done> Remove(const std::string& path) = 0;

    // Writes a temporary file beside `path`, flushes it and renames it over `path`; a failure at
    // any step leaves `path` as it was and removes the temporary.
    Result<Done> WriteAtomically(const std::string& path, std::string_view bytes);

    static constexpr std::string_view TEMPORARY_SUFFIX = ".saving";
};

// `directory` and `name` joined with the platform's separator.
std::string JoinPath(std::string_view directory, std::string_view name);

// Renames `path` to `path` + `suffix` + a UTC timestamp (with "-1", "-2"... when that name is
// taken) so that nothing overwrites it; returns the new path.
Result<std::string> SetFileAside(FileStore& files, const std::string& path, std::string_view suffix,
                                 std::int64_t unixSeconds);

// Files in memory, for tests and tools. Any step can be made to fail to show what a failure
// leaves behind: a failing write leaves half of the bytes, as a full disk would.
class MemoryFileStore final : public FileStore {
public:
    enum class Step { None, Write, Flush, Rename };

    bool Exists(const std::string& path) const override;
    Result<std::string> Read(const std::string& path) const override;
    bool ReadIsRefused(const std::string& path) const override;
    Result<Done> Write(const std::string& path, std::string_view bytes) override;
    Result<Done> Flush(const std::string& path) override;
    Result<Done> Rename(const std::string& from, const std::string& to) override;
    Result<Done> Remove(const std::string& path) override;

    std::map<std::string, std::string> files;
    Step failingStep = Step::None;
    std::string failingPrefix;  // the failing step fails only for paths that start with this
    bool failReads = false;
    std::set<std::string> refusedPaths;  // reads of these fail with access denied
    int writes = 0;  // successful writes of whole files

private:
    bool Fails(Step step, const std::string& path) const;
};

}  // namespace vexlo
