// How vexlo-cloud serves: where it listens, with how many threads, with which limits.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vexlo::cloud {

struct ServerOptions {
    std::string host = "127.0.0.1";
    std::uint16_t port = 8787;
    std::size_t threads = 4;  // moving bytes: reads, writes, TLS
    // Handling requests, which may wait for the store: writes waiting together share one commit,
    // so there are enough of these for the writes of many clients at once.
    std::size_t workers = 64;
    std::string tlsCertFile;  // HTTPS when both are given
    std::string tlsKeyFile;
    std::size_t maxBodyBytes = 64 * 1024;
    std::size_t maxHeaderBytes = 16 * 1024;
    std::chrono::seconds idleTimeout{60};
    std::chrono::seconds keepAliveInterval{30};
};

}  // namespace vexlo::cloud
