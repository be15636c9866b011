// The resident memory of another process, as the kernel reports it.
#pragma once

#include <sys/types.h>

#include <optional>

namespace vexlo::cloudload {

// VmRSS of /proc/PID/status in MiB; none when the process is gone or unreadable.
std::optional<double> ResidentMib(pid_t pid);

}  // namespace vexlo::cloudload
