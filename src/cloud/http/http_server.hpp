// The listening side: a fixed pool of threads running one io_context, plain HTTP or HTTPS.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "cloud/http/http_message.hpp"
#include "cloud/http/server_options.hpp"
#include "core/util/result.hpp"

namespace vexlo::cloud {

class HttpServer final {
  public:
    HttpServer(ServerOptions options, RequestHandler& handler);
    ~HttpServer();

    // Binds the address (port 0: any free one) and loads the certificate; gives the bound port.
    Result<std::uint16_t> Listen();
    // Serves until SIGTERM or SIGINT: then stops accepting, calls `onStopping` (which closes the
    // watches), lets running requests finish and returns.
    void Run(const std::function<void()>& onStopping);
    // Stops as SIGTERM does; safe from any thread.
    void Stop();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace vexlo::cloud
