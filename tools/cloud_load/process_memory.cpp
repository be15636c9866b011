/*
 * Scans the lines of /proc/PID/status for VmRSS and divides its KiB count by 1024; a file that
 * cannot be opened yields no lines, hence no figure.
 */
#include "process_memory.hpp"

#include <fstream>
#include <sstream>
#include <string>

namespace vexlo::cloudload {

std::optional<double> ResidentMib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (!line.starts_with("VmRSS:")) continue;
        std::istringstream fields(line.substr(6));
        double kib = 0;
        if (fields >> kib) return kib / 1024.0;
    }
    return std::nullopt;
}

}  // namespace vexlo::cloudload
