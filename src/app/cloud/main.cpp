// vexlo-cloud: the community server (serve) and the operator's commands on its database.
#include <sys/resource.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "cloud/api/cloud_service.hpp"
#include "cloud/http/http_server.hpp"
#include "cloud/stats/puzzle_statistics.hpp"
#include "cloud/store/store.hpp"
#include "cloud/tree/push_key.hpp"
#include "cloud/tree/tree_path.hpp"
#include "core/board/solver.hpp"
#include "core/level/level_hash.hpp"
#include "core/level/level_serializer.hpp"

namespace {

using namespace vexlo::cloud;

constexpr int EXIT_OK = 0;
constexpr int EXIT_FAILURE_ = 1;
constexpr int EXIT_USAGE = 2;
// Submitted levels are judged with this many solver choices at most.
constexpr std::uint64_t SUBMISSION_NODE_LIMIT = 5'000'000;

constexpr const char* USAGE =
    "usage: vexlo-cloud COMMAND [OPTIONS]\n\n"
    "commands:\n"
    "  serve [--listen HOST:PORT] [--db URL] [--tls-cert FILE --tls-key FILE] [--data-dir DIR]\n"
    "        [--threads N] [--token-seconds S]\n"
    "      serve the community database (default 127.0.0.1:8787, sqlite:vexlo-cloud.db)\n"
    "  get PATH [--db URL] [--data-dir DIR]\n"
    "      print the value at PATH as JSON\n"
    "  submissions [--db URL] [--data-dir DIR]\n"
    "      list the levels sent under NEW with the solver's verdict\n"
    "  notify --title T --body B [--db URL] [--data-dir DIR]\n"
    "      send a push message to every connected client\n";

struct Arguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
};

bool ParseArguments(const std::vector<std::string>& args, const std::vector<std::string>& known,
                    Arguments& parsed) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!arg.starts_with("--")) {
            parsed.positional.push_back(arg);
            continue;
        }
        std::string name = arg.substr(2);
        std::string value;
        if (const std::size_t equals = name.find('='); equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            std::cerr << "vexlo-cloud: --" << name << " needs a value\n";
            return false;
        }
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            std::cerr << "vexlo-cloud: unknown option --" << name << '\n';
            return false;
        }
        parsed.options[name] = value;
    }
    return true;
}

std::string Option(const Arguments& args, const std::string& name, const std::string& fallback) {
    auto at = args.options.find(name);
    return at == args.options.end() ? fallback : at->second;
}

std::string DataDir(const Arguments& args) {
    if (auto at = args.options.find("data-dir"); at != args.options.end()) return at->second;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::string(xdg) + "/vexlo-cloud";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.local/share/vexlo-cloud";
    }
    return ".";
}

vexlo::Result<std::unique_ptr<Store>> Open(const Arguments& args) {
    const std::string dataDir = DataDir(args);
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    return OpenStore(Option(args, "db", "sqlite:vexlo-cloud.db"), dataDir);
}

std::string UtcTime(std::int64_t millis) {
    const std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Every open watch is a socket: thousands of them need the descriptors the hard limit allows.
void RaiseDescriptorLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

int Serve(const Arguments& args) {
    RaiseDescriptorLimit();
    ServerOptions server;
    const std::string listen = Option(args, "listen", "127.0.0.1:8787");
    const std::size_t colon = listen.rfind(':');
    if (colon == std::string::npos) {
        std::cerr << "vexlo-cloud: --listen takes HOST:PORT\n";
        return EXIT_USAGE;
    }
    server.host = listen.substr(0, colon);
    if (server.host.size() > 2 && server.host.front() == '[' && server.host.back() == ']') {
        server.host = server.host.substr(1, server.host.size() - 2);
    }
    try {
        const int port = std::stoi(listen.substr(colon + 1));
        if (port < 0 || port > 65535) throw std::out_of_range("port");
        server.port = static_cast<std::uint16_t>(port);
        server.threads = static_cast<std::size_t>(std::stoul(Option(args, "threads", "4")));
    } catch (const std::exception&) {
        std::cerr << "vexlo-cloud: bad --listen port or --threads\n";
        return EXIT_USAGE;
    }
    server.tlsCertFile = Option(args, "tls-cert", "");
    server.tlsKeyFile = Option(args, "tls-key", "");
    ServiceOptions service;
    try {
        service.tokenSeconds = std::stoll(Option(args, "token-seconds", "3600"));
    } catch (const std::exception&) {
        std::cerr << "vexlo-cloud: bad --token-seconds\n";
        return EXIT_USAGE;
    }

    auto store = Open(args);
    if (!store) {
        std::cerr << "vexlo-cloud: " << store.error() << '\n';
        return EXIT_FAILURE_;
    }
    auto cloud = CloudService::Create(*store.value(), service);
    if (!cloud) {
        std::cerr << "vexlo-cloud: " << cloud.error() << '\n';
        return EXIT_FAILURE_;
    }
    HttpServer http(server, *cloud.value());
    auto port = http.Listen();
    if (!port) {
        std::cerr << "vexlo-cloud: " << port.error() << '\n';
        return EXIT_FAILURE_;
    }
    cloud.value()->hub().Start();
    std::cerr << "vexlo-cloud: listening on " << (server.tlsCertFile.empty() ? "http" : "https")
              << "://" << server.host << ':' << port.value() << std::endl;
    http.Run([&] {
        cloud.value()->StopServing();
        cloud.value()->hub().Stop();
    });
    std::cerr << "vexlo-cloud: stopped" << std::endl;
    return EXIT_OK;
}

int Get(const Arguments& args) {
    if (args.positional.size() != 1) {
        std::cerr << USAGE;
        return EXIT_USAGE;
    }
    auto path = CheckedPath(args.positional[0]);
    if (!path) {
        std::cerr << "vexlo-cloud: " << path.error() << '\n';
        return EXIT_USAGE;
    }
    auto store = Open(args);
    if (!store) {
        std::cerr << "vexlo-cloud: " << store.error() << '\n';
        return EXIT_FAILURE_;
    }
    auto value = store.value()->Get(path.value());
    if (!value) {
        std::cerr << "vexlo-cloud: " << value.error() << '\n';
        return EXIT_FAILURE_;
    }
    std::cout << value.value().dump() << '\n';
    return EXIT_OK;
}

std::string Verdict(const std::string& levelString) {
    auto level = vexlo::LevelSerializer::DeserializeOrError(levelString);
    if (!level) return "not a level string";
    vexlo::Solver::Options options;
    options.nodeLimit = SUBMISSION_NODE_LIMIT;
    const vexlo::Solver::Result result =
        vexlo::Solver::Solve(level.value(), vexlo::Solver::DefaultAllowed(level.value()), options);
    if (result.solvable) {
        return "solvable with " + std::to_string(result.instructions) + " instructions";
    }
    if (result.gaveUp) return "undecided after " + std::to_string(result.nodes) + " choices";
    return "not solvable";
}

int Submissions(const Arguments& args) {
    if (!args.positional.empty()) {
        std::cerr << USAGE;
        return EXIT_USAGE;
    }
    auto store = Open(args);
    if (!store) {
        std::cerr << "vexlo-cloud: " << store.error() << '\n';
        return EXIT_FAILURE_;
    }
    auto sent = store.value()->Get("NEW");
    if (!sent) {
        std::cerr << "vexlo-cloud: " << sent.error() << '\n';
        return EXIT_FAILURE_;
    }
    if (!sent.value().is_object()) return EXIT_OK;
    std::cout << "user\tkey\ttime\thash\tverdict\n";
    for (const auto& [uid, levels] : sent.value().items()) {
        if (!levels.is_object()) continue;
        for (const auto& [key, level] : levels.items()) {
            const std::optional<std::int64_t> millis = PushKeyMillis(key);
            const std::string text = level.is_string() ? level.get<std::string>() : level.dump();
            std::cout << uid << '\t' << key << '\t' << (millis ? UtcTime(*millis) : "-") << '\t'
                      << vexlo::LevelHashCode(text) << '\t' << Verdict(text) << '\n';
        }
    }
    return EXIT_OK;
}

int Notify(const Arguments& args) {
    const std::string title = Option(args, "title", "");
    const std::string body = Option(args, "body", "");
    if (!args.positional.empty() || title.empty() || !args.options.contains("body")) {
        std::cerr << USAGE;
        return EXIT_USAGE;
    }
    auto store = Open(args);
    if (!store) {
        std::cerr << "vexlo-cloud: " << store.error() << '\n';
        return EXIT_FAILURE_;
    }
    const Json message = {{"title", title}, {"body", body}};
    auto sent = store.value()->Write(
        "messages", [&](StoreTransaction& transaction) { return transaction.Publish(message); });
    if (!sent) {
        std::cerr << "vexlo-cloud: " << sent.error() << '\n';
        return EXIT_FAILURE_;
    }
    std::cout << "sent\n";
    return EXIT_OK;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "help" || args[0] == "--help" || args[0] == "-h") {
        (args.empty() ? std::cerr : std::cout) << USAGE;
        return args.empty() ? EXIT_USAGE : EXIT_OK;
    }
    const std::string command = args[0];
    args.erase(args.begin());
    struct Command {
        const char* name;
        std::vector<std::string> options;
        int (*run)(const Arguments&);
    };
    const Command COMMANDS[] = {
        {"serve",
         {"listen", "db", "tls-cert", "tls-key", "data-dir", "threads", "token-seconds"},
         Serve},
        {"get", {"db", "data-dir"}, Get},
        {"submissions", {"db", "data-dir"}, Submissions},
        {"notify", {"db", "data-dir", "title", "body"}, Notify},
    };
    for (const Command& entry : COMMANDS) {
        if (command != entry.name) continue;
        Arguments parsed;
        if (!ParseArguments(args, entry.options, parsed)) return EXIT_USAGE;
        return entry.run(parsed);
    }
    std::cerr << "vexlo-cloud: unknown command '" << command << "'\n" << USAGE;
    return EXIT_USAGE;
}
