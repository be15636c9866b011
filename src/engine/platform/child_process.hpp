// Desktop helper programs (file pickers, xdg tools) run without a shell: the arguments go to the
// program as they are, so a file or level name can never become a command. A running program is
// polled each frame and never blocks the game's loop.
#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/util/result.hpp"

namespace vexlo {

class ChildProcess final {
  public:
    struct Finished {
        int exitCode = -1;   // -1 when the program was killed by a signal
        std::string output;  // everything it wrote on its standard output
    };

    // Starts `argv[0]`, found on PATH, with its standard output read by the game and its
    // standard input and error on /dev/null.
    static Result<std::unique_ptr<ChildProcess>> Start(const std::vector<std::string>& argv);
    // The program's path on PATH, none when it is not installed.
    static std::optional<std::string> FindOnPath(const std::string& program);
    // Starts a program and waits for it, at most `timeoutSeconds`; for quick tools only.
    static Result<Finished> Run(const std::vector<std::string>& argv, double timeoutSeconds);

    // Kills a program still running.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Reads what is there without waiting; the result once the program has ended.
    std::optional<Finished> Poll();
    void Kill();

  private:
    ChildProcess(pid_t pid, int output) : pid_(pid), output_(output) {}
    void Drain();

    pid_t pid_;
    int output_;
    std::string read_;
    std::optional<Finished> finished_;
};

}  // namespace vexlo
