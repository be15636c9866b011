// The command line of vexlo-cloud-load: where the server is, which process to weigh, how hard to
// push and for how long.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace vexlo::cloudload {

struct LoadOptions {
    std::string host;  // a loopback address as written in the URL, without brackets
    std::uint16_t port = 0;
    pid_t pid = 0;
    int watches = 10000;
    int writers = 64;
    int readers = 64;
    double seconds = 10;
};

// Upper bounds that keep a run bounded in count and time whatever it is asked.
constexpr int MAX_WATCHES = 20000;
constexpr int MAX_CLIENTS = 1000;
constexpr double MAX_SECONDS = 300;

// The options, or none with `error` saying what is wrong (a URL off the loopback included).
std::optional<LoadOptions> ParseLoadOptions(int argc, const char* const* argv, std::string& error);

// Host and port of an "http://HOST:PORT" URL when HOST is a loopback address literal.
std::optional<LoadOptions> ParseLoopbackUrl(const std::string& url, std::string& error);

}  // namespace vexlo::cloudload
