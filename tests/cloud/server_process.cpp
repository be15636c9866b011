#include "tests/cloud/server_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace vexlo::cloud::testing {

namespace {

constexpr auto START_LIMIT = std::chrono::seconds(15);
constexpr const char* LISTENING = "listening on http://127.0.0.1:";

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::filesystem::path CloudServerBinary() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "vexlo-cloud";
}

std::unique_ptr<ServerProcess> ServerProcess::Start(const std::filesystem::path& dataDir,
                                                    const std::vector<std::string>& arguments,
                                                    std::string& error) {
    std::filesystem::create_directories(dataDir);
    const std::filesystem::path log = dataDir / "server.log";
    std::vector<std::string> command = {CloudServerBinary().string(), "serve", "--listen",
                                        "127.0.0.1:0", "--data-dir", dataDir.string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::unique_ptr<ServerProcess> server(new ServerProcess());
    server->pid_ = ::fork();
    if (server->pid_ < 0) {
        error = "fork failed";
        return nullptr;
    }
    if (server->pid_ == 0) {
        // The log goes to a file: a pipe nobody drains would stall the server.
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            ::dup2(fd, STDERR_FILENO);
            ::dup2(fd, STDOUT_FILENO);
        }
        std::vector<char*> argv;
        for (std::string& part : command) argv.push_back(part.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    const auto end = std::chrono::steady_clock::now() + START_LIMIT;
    while (std::chrono::steady_clock::now() < end) {
        const std::string text = ReadFile(log);
        if (const std::size_t at = text.find(LISTENING); at != std::string::npos) {
            server->port_ = std::atoi(text.c_str() + at + std::char_traits<char>::length(LISTENING));
            if (server->port_ > 0) return server;
        }
        int status = 0;
        if (::waitpid(server->pid_, &status, WNOHANG) == server->pid_) {
            server->pid_ = -1;
            error = "vexlo-cloud exited at start: " + ReadFile(log);
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    error = "vexlo-cloud did not listen: " + ReadFile(log);
    return nullptr;
}

ServerProcess::~ServerProcess() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
}

}  // namespace vexlo::cloud::testing
