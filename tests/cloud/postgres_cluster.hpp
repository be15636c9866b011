// A throwaway PostgreSQL cluster for tests: its own folder, a free loopback port and a password of
// its own; stopped and removed with everything in it when the object goes.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vexlo::testing {

class PostgresCluster final {
public:
    // Starts a cluster, or returns none and says why in `error`.
    static std::unique_ptr<PostgresCluster> Start(std::string& error);
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    // A new, empty database in this cluster; its connection URL, or empty with `error` set.
    std::string CreateDatabase(const std::string& name, std::string& error);

    std::string Url(const std::string& database) const;
    int port() const { return port_; }
    const std::filesystem::path& folder() const { return folder_; }

private:
    PostgresCluster() = default;
    bool Run(const std::string& what, const std::vector<std::string>& command, std::string& error);

    std::filesystem::path folder_;
    std::string password_;
    int port_ = 0;
    bool running_ = false;
    // The unprivileged account the server runs as when the tests run as root.
    bool switchUser_ = false;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
};

}  // namespace vexlo::testing
