/*
 * Flattens a level into a list of marks for a small picture seen from above. The level's bounds
 * give a centre and a scale, and each mark's position is taken relative to that centre and scaled
 * to fit. The list holds the lilies first, then the start, then the cubes, each followed by its
 * teleporter if it has one. A locked level gives away only its platform layout, in the locked
 * tint.
 */
#include "core/browse/level_preview.hpp"

#include <algorithm>

namespace vexlo {

namespace {

Vector3 FromHundredths(const IntVector3& v) {
    return {static_cast<float>(v.x) / 100.0f, static_cast<float>(v.y) / 100.0f,
            static_cast<float>(v.z) / 100.0f};
}

Vector3 FromCell(const IntVector3& v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

}  // namespace

Vector3 GetRelativePositionInUIcoordinates(const Vector3& position, const Vector3& levelCenter,
                                           float scaleCorrection) {
    const Vector3 relative =
        (position - levelCenter) * (static_cast<float>(ONE_UNIT_IN_PIXELS) * scaleCorrection);
    // Level z becomes the picture's y, and height is dropped.
    return {relative.x, relative.z, 0};
}

LevelPreview CreateLevelDescription(const LevelDescription& levelDescription,
                                    bool isLevelAccessible, const Color& levelLockedWaterColor) {
    LevelPreview preview;
    const LevelBounds& b = levelDescription.b;
    // Bounds are inclusive, hence the + 1: from -2 to 5 is 8 cells, or 9.6 with the 1.2 factor.
    const float width = static_cast<float>(b.Mx - b.mx + 1) * 1.2f;
    const float depth = static_cast<float>(b.Mz - b.mz + 1) * 1.2f;
    const float grid = static_cast<float>(DEFAULT_GRID_SIZE);
    // The longer side sets one scale for both axes, so the shape is kept. Levels that already fit
    // are not enlarged.
    if (width > grid || depth > grid) preview.scaleCorrection = grid / std::max(width, depth);
    preview.levelCenter = {static_cast<float>(b.mx + b.Mx) / 2.0f, 0,
                           static_cast<float>(b.mz + b.Mz) / 2.0f};

    const float sc = preview.scaleCorrection;
    const auto place = [&](PreviewMarkKind kind, const Vector3& at, float scale, Color color) {
        preview.marks.push_back(
            {kind, GetRelativePositionInUIcoordinates(at, preview.levelCenter, sc), scale, color});
    };
    const Color tint = isLevelAccessible ? Color::White() : levelLockedWaterColor;

    if (isLevelAccessible) {
        // An all-zero position means there is no lily to draw.
        if (levelDescription.s != IntVector3{}) {
            place(PreviewMarkKind::SmallLily, FromHundredths(levelDescription.s), sc,
                  Color::White());
        }
        if (levelDescription.l != IntVector3{}) {
            place(PreviewMarkKind::LargeLily, FromHundredths(levelDescription.l),
                  LARGE_LILY_SCALE * sc, Color::White());
        }
    }
    // The start sits at the origin and is added even when the cube list is empty.
    place(isLevelAccessible ? PreviewMarkKind::Start : PreviewMarkKind::Platform, Vector3{}, sc,
          tint);

    for (const SimpleCubeDescriptor& cube : levelDescription.cu) {
        PreviewMarkKind kind = PreviewMarkKind::Platform;
        // End is tested first, so a cube marked as both end and falling shows as the end.
        if (isLevelAccessible && cube.e == 1) {
            kind = PreviewMarkKind::End;
        } else if (isLevelAccessible && cube.f == 1) {
            kind = PreviewMarkKind::FallingPlatform;
        }
        place(kind, FromCell(cube.p), sc, tint);
        // Only x and z are tested; a purely vertical value adds no teleporter mark. Colour parts
        // are in hundredths, so 42 becomes 0.42.
        if (isLevelAccessible && (cube.d.x != 0 || cube.d.z != 0)) {
            place(PreviewMarkKind::Teleporter, FromCell(cube.p), TELEPORT_IMAGE_DEFAULT_SCALE * sc,
                  {static_cast<float>(cube.c.x) / 100.0f, static_cast<float>(cube.c.y) / 100.0f,
                   static_cast<float>(cube.c.z) / 100.0f, 1.0f});
        }
    }
    return preview;
}

}  // namespace vexlo
