#include "engine/system/thread_priority.hpp"

#if defined(__linux__)
#include <sys/resource.h>
#endif

namespace vexlo {

void LowerCurrentThreadPriority() {
#if defined(__linux__)
    // On Linux a nice value belongs to the thread that sets it, not to the whole process.
    constexpr int BACKGROUND_NICE = 10;
    (void)setpriority(PRIO_PROCESS, 0, BACKGROUND_NICE);
#endif
}

}  // namespace vexlo
