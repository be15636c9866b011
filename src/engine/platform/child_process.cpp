/*
 * Runs a helper program and collects its output through a pipe. Start() finds and spawns it, and
 * the caller then calls Poll() until it returns a result; Run() does this in a loop with a
 * deadline. Poll() also empties the pipe, without which a program that writes a lot would stall.
 * `finished_` marks that the process has been reaped, after which its pid must not be used.
 */
#include "engine/platform/child_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace vexlo {

std::optional<std::string> ChildProcess::FindOnPath(const std::string& program) {
    // Only bare names are looked up; one with a slash counts as not found.
    if (program.empty() || program.find('/') != std::string::npos) return std::nullopt;
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t at = 0;
    while (at <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', at), folders.size());
        const std::string folder = folders.substr(at, end - at);
        at = end + 1;
        // Shells take an empty PATH entry for the current folder; here it is skipped.
        if (folder.empty()) continue;
        const std::string candidate = folder + "/" + program;
        struct stat info {};
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

Result<std::unique_ptr<ChildProcess>> ChildProcess::Start(const std::vector<std::string>& argv) {
    if (argv.empty()) return Error{"no program to start"};
    const std::optional<std::string> program = FindOnPath(argv.front());
    if (!program) return Error{argv.front() + " is not installed"};
    int pipeEnds[2];
    // Close-on-exec keeps both pipe ends out of spawned programs; the copy that dup2 makes as the
    // child's descriptor 1 stays open.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return Error{std::string("pipe: ") + std::strerror(errno)};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // Returns the error number itself, so the message below uses `failed` and not errno.
    const int failed = ::posix_spawn(&pid, program->c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (failed != 0) {
        ::close(pipeEnds[0]);
        return Error{"cannot start " + argv.front() + ": " + std::strerror(failed)};
    }
    ::fcntl(pipeEnds[0], F_SETFL, ::fcntl(pipeEnds[0], F_GETFL) | O_NONBLOCK);
    return std::unique_ptr<ChildProcess>(new ChildProcess(pid, pipeEnds[0]));
}

Result<ChildProcess::Finished> ChildProcess::Run(const std::vector<std::string>& argv,
                                                 double timeoutSeconds) {
    Result<std::unique_ptr<ChildProcess>> child = Start(argv);
    if (!child) return Error{child.error()};
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration<double>(timeoutSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (std::optional<Finished> finished = child.value()->Poll()) return *finished;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Leaving here destroys `child`, which kills the program.
    return Error{argv.front() + " did not answer in time"};
}

ChildProcess::~ChildProcess() {
    Kill();
    if (output_ >= 0) ::close(output_);
}

void ChildProcess::Drain() {
    char chunk[4096];
    for (;;) {
        const ssize_t count = ::read(output_, chunk, sizeof chunk);
        if (count > 0) {
            read_.append(chunk, static_cast<std::size_t>(count));
            continue;
        }
        // A signal interrupted the read, so it is tried again. End of file or an empty pipe ends
        // the loop, as the descriptor does not block.
        if (count < 0 && errno == EINTR) continue;
        return;
    }
}

std::optional<ChildProcess::Finished> ChildProcess::Poll() {
    if (finished_) return finished_;
    Drain();
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done != pid_) return std::nullopt;
    // The program may have written more between the first drain and its exit.
    Drain();
    Finished finished;
    finished.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    finished.output = std::move(read_);
    finished_ = finished;
    return finished_;
}

// Waits after the signal so that no zombie remains. The result becomes -1 with empty output, even
// if some had been read.
void ChildProcess::Kill() {
    // The pid of a reaped process may already belong to another one.
    if (finished_) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    finished_ = Finished{-1, {}};
}

}  // namespace vexlo
