/*
 * Turns seconds into readout text: 0.02 gives "20.0 ms (50 fps)", and zero skips the division,
 * giving 0 fps.
 */
#include "core/ui/menu/frame_time_readout.hpp"

#include <cstdio>

namespace vexlo {

std::string FormatFrameTime(float deltaTime) {
    const double seconds = deltaTime;
    const double fps = seconds > 0 ? 1.0 / seconds : 0.0;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", seconds * 1000.0, fps);
    return text;
}

}  // namespace vexlo
