/*
 * Derives a level board and a set of counts from the editor's platforms. Both are worked out from
 * the platforms alone, so the counters stored in a state play no part.
 */
#include "core/editor/editor_state.hpp"

#include <algorithm>

#include "core/util/rounding.hpp"

namespace vexlo {

LevelDescription BoardOf(const EditorState& state) {
    LevelDescription level;
    for (const EditorPlatform& platform : state.platforms) {
        SimpleCubeDescriptor cube;
        cube.p = platform.cell;
        cube.e = platform.isEnd ? 1 : 0;
        cube.f = platform.falls ? 1 : 0;
        if (platform.partner) {
            cube.d = *platform.partner;
            // Colour channels become whole hundredths: 0.25 turns into 25.
            cube.c = {RoundToInt(platform.teleportColor.r * 100.0), RoundToInt(platform.teleportColor.g * 100.0),
                      RoundToInt(platform.teleportColor.b * 100.0)};
            level.tp = 1;
        }
        if (platform.falls) level.f = 1;
        level.b.mx = std::min(level.b.mx, cube.p.x);
        level.b.mz = std::min(level.b.mz, cube.p.z);
        level.b.Mx = std::max(level.b.Mx, cube.p.x);
        level.b.Mz = std::max(level.b.Mz, cube.p.z);
        level.cu.push_back(cube);
    }
    return level;
}

EditorCounts CountPlatforms(const std::vector<EditorPlatform>& platforms) {
    EditorCounts counts;
    int members = 0;
    for (const EditorPlatform& platform : platforms) {
        // The end test comes first, so a platform that is both end and falling counts as neither
        // stone nor wood.
        if (platform.isEnd) {
            counts.end = true;
        } else if (platform.falls) {
            ++counts.fallingCubes;
        } else {
            ++counts.cubes;
        }
        if (platform.partner) ++members;
    }
    // Both members of a pair name a partner, so four such platforms make two teleporters.
    counts.teleporters = members / 2;
    return counts;
}

}  // namespace vexlo
