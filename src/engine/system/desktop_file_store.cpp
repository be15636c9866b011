/*
 * Reads, writes, flushes, renames and removes files by path, with no descriptor kept between
 * calls. Failed system calls become an error whose text comes from errno. A durable replacement
 * takes three calls in order: Write a new file, Flush it, then Rename it over the old one. Write
 * alone empties its target first and leaves the flushing to the caller.
 */
#include "engine/system/desktop_file_store.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vexlo {

namespace {

Error SystemError(std::string_view what, const std::string& path) {
    return Error{std::string(what) + " " + path + ": " + std::strerror(errno)};
}

// Closes a descriptor when the scope ends, unless it was closed by hand to check the result.
class Descriptor final {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool Close() {
        const int fd = fd_;
        // Forgetting the number first keeps the destructor from closing it again, when it might
        // already belong to another file.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

std::string ParentFolder(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // The cut below would leave an empty string for a file in the root, such as /a.txt;
    // /saves/a.txt gives /saves.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

bool DesktopFileStore::Exists(const std::string& path) const {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

Result<std::string> DesktopFileStore::Read(const std::string& path) const {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return SystemError("cannot open", path);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return SystemError("cannot read", path);
    if (!S_ISREG(info.st_mode)) return Error{"cannot read " + path + ": not a regular file"};
    if (info.st_size > MAX_READ_BYTES)
        return Error{"cannot read " + path + ": the file is too large"};
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t count = ::read(fd.get(), chunk, sizeof chunk);
        if (count < 0) {
            if (errno == EINTR) continue;
            return SystemError("cannot read", path);
        }
        if (count == 0) break;
        bytes.append(chunk, static_cast<std::size_t>(count));
        // The size taken above is only a starting figure, so a file that grows while it is read is
        // stopped here. The limit is 268435456 bytes, and a file of exactly that size is accepted.
        if (static_cast<std::int64_t>(bytes.size()) > MAX_READ_BYTES) {
            return Error{"cannot read " + path + ": the file is too large"};
        }
    }
    return bytes;
}

// False also for a missing file, which fails with another errno; only a denied permission counts
// as refused.
bool DesktopFileStore::ReadIsRefused(const std::string& path) const {
    if (::access(path.c_str(), R_OK) == 0) return false;
    return errno == EACCES || errno == EPERM;
}

Result<Done> DesktopFileStore::Write(const std::string& path, std::string_view bytes) {
    // The mode applies only when the file is created; an existing file is emptied and keeps its
    // own permissions.
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (fd.get() < 0) return SystemError("cannot create", path);
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd.get(), bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            return SystemError("cannot write", path);
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    // Some file systems report a failed write only on closing, so the result is checked by hand.
    if (!fd.Close()) return SystemError("cannot write", path);
    return Done{};
}

Result<Done> DesktopFileStore::Flush(const std::string& path) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return SystemError("cannot open", path);
    if (::fsync(fd.get()) != 0) return SystemError("cannot flush", path);
    return Done{};
}

Result<Done> DesktopFileStore::Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        return SystemError("cannot rename " + from + " to", to);
    // The new name is durable only once the folder that holds it is flushed.
    const std::string folder = ParentFolder(to);
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // An error here comes after the rename, so the new name is already in place.
    if (fd.get() < 0 || ::fsync(fd.get()) != 0)
        return SystemError("cannot flush the folder", folder);
    return Done{};
}

Result<Done> DesktopFileStore::Remove(const std::string& path) {
    // A file that is already gone counts as removed.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return SystemError("cannot remove", path);
    return Done{};
}

}  // namespace vexlo
