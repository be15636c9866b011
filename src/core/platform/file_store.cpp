/*
 * Saves files through a chain of write, flush and rename, builds paths, moves files out of the
 * way, and implements a store held in a map. WriteAtomically and SetFileAside use only the virtual
 * operations, so they run unchanged over the map store, whose chosen failures show what a broken
 * step leaves behind.
 */
#include "core/platform/file_store.hpp"

#include "core/util/timestamp.hpp"

namespace vexlo {

Result<Done> FileStore::WriteAtomically(const std::string& path, std::string_view bytes) {
    const std::string temporary = path + std::string(TEMPORARY_SUFFIX);
    Result<Done> done = Write(temporary, bytes);
    // The flush must come before the rename: the other order could put contents under the real
    // name that are not yet durable.
    if (done) done = Flush(temporary);
    if (done) done = Rename(temporary, path);
    if (!done) {
        // A failed write may have left no temporary at all, hence the check. The removal's own
        // result is dropped so that the error reported is the one that stopped the save.
        if (Exists(temporary)) (void)Remove(temporary);
        return Error{"cannot save " + path + ": " + done.error()};
    }
    return Done{};
}

std::string JoinPath(std::string_view directory, std::string_view name) {
    std::string path(directory);
    // "saves" and "saves/" both give "saves/a" for the name "a"; an empty directory gives plain
    // "a", which stays relative instead of starting at the root.
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    return path;
}

Result<std::string> SetFileAside(FileStore& files, const std::string& path, std::string_view suffix,
                                 std::int64_t unixSeconds) {
    const std::string base = path + std::string(suffix) + CompactUtcTimestamp(unixSeconds);
    std::string aside = base;
    // Rename replaces its target, so a free name has to be found first. Numbers are added to the
    // base name, giving base, base-1, base-2, not base-1-2.
    for (int attempt = 1; files.Exists(aside); ++attempt)
        aside = base + "-" + std::to_string(attempt);
    Result<Done> moved = files.Rename(path, aside);
    if (!moved) return Error{moved.error()};
    return aside;
}

bool MemoryFileStore::Fails(Step step, const std::string& path) const {
    // An empty prefix matches every path.
    return failingStep == step && path.starts_with(failingPrefix);
}

bool MemoryFileStore::Exists(const std::string& path) const {
    return files.contains(path);
}

Result<std::string> MemoryFileStore::Read(const std::string& path) const {
    // Refusal is tested before the lookup, so a refused path reports it even when no such file is
    // stored.
    if (refusedPaths.contains(path)) return Error{path + ": permission denied"};
    if (failReads) return Error{path + ": input/output error"};
    auto at = files.find(path);
    if (at == files.end()) return Error{path + ": no such file"};
    return at->second;
}

bool MemoryFileStore::ReadIsRefused(const std::string& path) const {
    return refusedPaths.contains(path);
}

Result<Done> MemoryFileStore::Write(const std::string& path, std::string_view bytes) {
    if (Fails(Step::Write, path)) {
        // The half is rounded down: 5 bytes leave 2. What was stored under the path is lost, and
        // the write is not counted.
        files[path] = std::string(bytes.substr(0, bytes.size() / 2));
        return Error{"no space left on device"};
    }
    files[path] = std::string(bytes);
    ++writes;
    return Done{};
}

Result<Done> MemoryFileStore::Flush(const std::string& path) {
    if (Fails(Step::Flush, path)) return Error{"input/output error while flushing"};
    if (!files.contains(path)) return Error{path + ": no such file"};
    return Done{};
}

Result<Done> MemoryFileStore::Rename(const std::string& from, const std::string& to) {
    // The prefix is matched against the source. In an atomic save that is the temporary name,
    // which begins with the target path, so a prefix of the target matches too.
    if (Fails(Step::Rename, from)) return Error{"cannot rename " + from};
    auto at = files.find(from);
    if (at == files.end()) return Error{from + ": no such file"};
    // Taking the bytes out and erasing before storing keeps the contents when both names are
    // equal.
    std::string bytes = std::move(at->second);
    files.erase(at);
    files[to] = std::move(bytes);
    return Done{};
}

// Removing a path that is not stored still succeeds.
Result<Done> MemoryFileStore::Remove(const std::string& path) {
    files.erase(path);
    return Done{};
}

}  // namespace vexlo
