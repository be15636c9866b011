// The small top-down picture of a level on its tile, as a list of marks the view draws in order
// (back to front). Positions are in tile units (pixels of the tile, x right, y up).
#pragma once

#include <vector>

#include "core/level/level_description.hpp"
#include "core/util/color.hpp"
#include "core/util/vector3.hpp"

namespace vexlo {

enum class PreviewMarkKind {
    Start,
    End,
    Platform,
    FallingPlatform,
    Teleporter,
    SmallLily,
    LargeLily,
};

struct PreviewMark {
    PreviewMarkKind kind = PreviewMarkKind::Platform;
    Vector3 position;
    float scale = 1;
    Color color;

    friend bool operator==(const PreviewMark&, const PreviewMark&) = default;
};

struct LevelPreview {
    float scaleCorrection = 1;
    Vector3 levelCenter;
    std::vector<PreviewMark> marks;
};

inline constexpr int ONE_UNIT_IN_PIXELS = 40;  // one grid cell in the tile
inline constexpr int DEFAULT_GRID_SIZE = 7;    // cells that fit without shrinking
inline constexpr float TELEPORT_IMAGE_DEFAULT_SCALE = 0.7f;
inline constexpr float LARGE_LILY_SCALE = 2.0f;

// ((position − levelCenter) × ONE_UNIT_IN_PIXELS × scaleCorrection) as (x, z, 0): grid x goes
// right and grid z goes up in the tile.
Vector3 GetRelativePositionInUIcoordinates(const Vector3& position, const Vector3& levelCenter,
                                           float scaleCorrection);

// An accessible level shows its start, end, falling and teleporter marks and its lilies; a locked
// one only its silhouette, every platform tinted `levelLockedWaterColor`.
LevelPreview CreateLevelDescription(const LevelDescription& levelDescription,
                                    bool isLevelAccessible, const Color& levelLockedWaterColor);

}  // namespace vexlo
