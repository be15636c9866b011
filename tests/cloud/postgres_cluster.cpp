#include "tests/cloud/postgres_cluster.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <pqxx/pqxx>
#include <random>
#include <regex>

#ifndef VEXLO_POSTGRES_BIN_DIR
#define VEXLO_POSTGRES_BIN_DIR "/usr/lib/postgresql/15/bin"
#endif

namespace vexlo::testing {
namespace {

constexpr const char* SERVICE_USER = "vexlo-postgres";
constexpr const char* SUPERUSER = "vexlo";

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A port nobody listens on now; the kernel picks it so parallel tests rarely collide.
int FreeLoopbackPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

std::string RandomHex(int bytes) {
    std::random_device device;
    std::string text;
    const char* digits = "0123456789abcdef";
    for (int i = 0; i < bytes; ++i) {
        unsigned value = device() & 0xffu;
        text += digits[value >> 4];
        text += digits[value & 0xfu];
    }
    return text;
}

// PostgreSQL refuses to run as root, so a root test process hands the server to a system account,
// made on first use.
bool ServiceAccount(uid_t& uid, gid_t& gid, std::string& error) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (passwd* entry = ::getpwnam(SERVICE_USER)) {
            uid = entry->pw_uid;
            gid = entry->pw_gid;
            return true;
        }
        if (attempt == 0) {
            // A parallel test may make the account at the same moment; the second look settles it.
            std::string command = std::string("useradd --system --user-group --no-create-home "
                                              "--home-dir /nonexistent --shell /usr/sbin/nologin ") +
                                  SERVICE_USER + " >/dev/null 2>&1";
            if (std::system(command.c_str()) != 0 && ::getpwnam(SERVICE_USER) == nullptr) {
                error = std::string("PostgreSQL cannot run as root and the account ") +
                        SERVICE_USER + " could not be made with useradd";
                return false;
            }
        }
    }
    error = std::string("no account ") + SERVICE_USER + " after useradd";
    return false;
}

}  // namespace

bool PostgresCluster::Run(const std::string& what, const std::vector<std::string>& command,
                          std::string& error) {
    const std::filesystem::path output = folder_ / (what + ".out");
    pid_t child = ::fork();
    if (child < 0) {
        error = what + ": fork failed";
        return false;
    }
    if (child == 0) {
        int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            ::dup2(fd, STDOUT_FILENO);
            ::dup2(fd, STDERR_FILENO);
            ::close(fd);
        }
        int devnull = ::open("/dev/null", O_RDONLY);
        if (devnull >= 0) ::dup2(devnull, STDIN_FILENO);
        if (switchUser_) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid_) != 0 || ::setuid(uid_) != 0) {
                std::fprintf(stderr, "cannot switch to the account %s\n", SERVICE_USER);
                ::_exit(126);
            }
        }
        if (::chdir(folder_.c_str()) != 0) ::_exit(126);
        std::vector<char*> argv;
        for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        std::fprintf(stderr, "cannot run %s\n", argv[0]);
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    error = what + " failed: " + ReadFile(output);
    return false;
}

std::unique_ptr<PostgresCluster> PostgresCluster::Start(std::string& error) {
    std::unique_ptr<PostgresCluster> cluster(new PostgresCluster());
    if (::geteuid() == 0) {
        cluster->switchUser_ = true;
        if (!ServiceAccount(cluster->uid_, cluster->gid_, error)) return nullptr;
    }

    std::string pattern = (std::filesystem::temp_directory_path() / "vexlo-pg-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        error = "cannot make a temporary folder under " +
                std::filesystem::temp_directory_path().string();
        return nullptr;
    }
    cluster->folder_ = pattern;
    if (cluster->switchUser_ &&
        ::chown(cluster->folder_.c_str(), cluster->uid_, cluster->gid_) != 0) {
        error = "cannot hand " + cluster->folder_.string() + " to " + SERVICE_USER;
        return nullptr;
    }

    cluster->password_ = RandomHex(16);
    const std::filesystem::path passwordFile = cluster->folder_ / "password";
    {
        std::ofstream out(passwordFile);
        out << cluster->password_ << "\n";
    }
    ::chmod(passwordFile.c_str(), 0600);
    if (cluster->switchUser_) {
        if (::chown(passwordFile.c_str(), cluster->uid_, cluster->gid_) != 0) {
            error = "cannot hand the password file to " + std::string(SERVICE_USER);
            return nullptr;
        }
    }

    const std::string bin = VEXLO_POSTGRES_BIN_DIR;
    const std::string data = (cluster->folder_ / "data").string();
    if (!cluster->Run("initdb",
                      {bin + "/initdb", "--pgdata=" + data, "--username=" + std::string(SUPERUSER),
                       "--pwfile=" + passwordFile.string(), "--auth=scram-sha-256",
                       "--encoding=UTF8", "--no-locale", "--no-sync", "--no-instructions"},
                      error)) {
        return nullptr;
    }
    std::filesystem::remove(passwordFile);

    // The kernel's free port can be taken again before the server binds it; a few tries settle it.
    for (int attempt = 0; attempt < 3; ++attempt) {
        cluster->port_ = FreeLoopbackPort();
        if (cluster->port_ == 0) {
            error = "no free loopback port";
            return nullptr;
        }
        const std::string options = "-c listen_addresses=127.0.0.1 -c port=" +
                                    std::to_string(cluster->port_) + " -c unix_socket_directories=" +
                                    cluster->folder_.string() +
                                    " -c fsync=off -c max_connections=300";
        if (cluster->Run("pg_ctl-start",
                         {bin + "/pg_ctl", "--pgdata=" + data,
                          "--log=" + (cluster->folder_ / "server.log").string(), "--wait",
                          "--timeout=60", "--options=" + options, "start"},
                         error)) {
            cluster->running_ = true;
            error.clear();
            return cluster;
        }
        error += ReadFile(cluster->folder_ / "server.log");
    }
    return nullptr;
}

PostgresCluster::~PostgresCluster() {
    if (running_) {
        std::string ignored;
        Run("pg_ctl-stop",
            {std::string(VEXLO_POSTGRES_BIN_DIR) + "/pg_ctl", "--pgdata=" + (folder_ / "data").string(),
             "--mode=immediate", "--wait", "stop"},
            ignored);
    }
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

std::string PostgresCluster::Url(const std::string& database) const {
    return "postgresql://" + std::string(SUPERUSER) + ":" + password_ + "@127.0.0.1:" +
           std::to_string(port_) + "/" + database;
}

std::string PostgresCluster::CreateDatabase(const std::string& name, std::string& error) {
    if (!std::regex_match(name, std::regex("[a-z_][a-z0-9_]{0,62}"))) {
        error = "unsuitable database name " + name;
        return {};
    }
    try {
        pqxx::connection connection(Url("postgres"));
        pqxx::nontransaction work(connection);
        work.exec("CREATE DATABASE " + name);
    } catch (const std::exception& failure) {
        error = std::string("CREATE DATABASE failed: ") + failure.what();
        return {};
    }
    return Url(name);
}

}  // namespace vexlo::testing
