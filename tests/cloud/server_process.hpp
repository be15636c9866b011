// A vexlo-cloud server run by a test: started on a free loopback port with its log in a file,
// stopped with SIGTERM (and waited for) when the object goes.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vexlo::cloud::testing {

class ServerProcess final {
  public:
    // `serve` with `arguments` after --listen 127.0.0.1:0 --data-dir `dataDir`; none with `error`
    // set (and the server's log in it) when it does not listen within a few seconds.
    static std::unique_ptr<ServerProcess> Start(const std::filesystem::path& dataDir,
                                                const std::vector<std::string>& arguments,
                                                std::string& error);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int port() const { return port_; }
    pid_t pid() const { return pid_; }

  private:
    ServerProcess() = default;
    pid_t pid_ = -1;
    int port_ = 0;
};

// vexlo-cloud as built beside the running test binary.
std::filesystem::path CloudServerBinary();

}  // namespace vexlo::cloud::testing
