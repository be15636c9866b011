/*
 * Derives the stored camera fields in two stages: LevelArea gives the centre and radius of the
 * cells, then a search widens the camera distance one hundredth at a time until the whole level
 * fits or the upper limit is met. Each stage works in hundredths, the unit in which LevelFraming
 * holds its values.
 */
#include "core/input/level_framing.hpp"

#include <algorithm>

#include "core/input/camera_controller.hpp"
#include "core/input/level_area.hpp"
#include "core/level/level_serializer.hpp"
#include "core/util/rounding.hpp"

namespace vexlo {

namespace {

constexpr std::int32_t MIN_DISTANCE_HUNDREDTHS = 750;
constexpr std::int32_t MAX_DISTANCE_HUNDREDTHS = 1300;

Vector3 CellPoint(const IntVector3& cell) {
    return {static_cast<float>(cell.x), 0.0f, static_cast<float>(cell.z)};
}

bool FramesEveryPlatform(const Vector3& camera, const std::vector<SimpleCubeDescriptor>& cells) {
    return std::all_of(cells.begin(), cells.end(), [&](const SimpleCubeDescriptor& cube) {
        return CameraController::IsWithinStartMargins(CameraModel::WorldToViewportPoint(
            camera, CameraModel::REFERENCE_ASPECT, CellPoint(cube.p)));
    });
}

}  // namespace

LevelFraming FrameLevel(const std::vector<SimpleCubeDescriptor>& cu) {
    std::vector<SimpleCubeDescriptor> cells;
    cells.reserve(cu.size() + 1);
    // A default descriptor has cell (0, 0, 0), the start platform's, so the list is not empty even
    // when cu is.
    cells.push_back(SimpleCubeDescriptor{});
    cells.insert(cells.end(), cu.begin(), cu.end());

    LevelArea area;
    area.CalculateHullPointsCenterAndRadius(cells);
    LevelFraming framing;
    framing.c = LevelSerializer::ConvertToIntVector3(area.center * 100.0f);
    framing.ra = RoundToInt(area.radius * 100.0f);

    // Continues from the rounded centre so that p and d agree with the stored c: 3.146 is stored
    // as 315 and used as 3.15.
    const Vector3 focus = LevelSerializer::ConvertIntVector3ToVector3(framing.c) / 100.0f;
    std::int32_t hundredths = MIN_DISTANCE_HUNDREDTHS;
    // The limit is tested first, so 1300 is accepted without checking the fit.
    while (
        hundredths < MAX_DISTANCE_HUNDREDTHS &&
        !FramesEveryPlatform(CameraModel::PositionLookingAt(focus, hundredths / 100.0f), cells)) {
        ++hundredths;
    }
    framing.p = LevelSerializer::ConvertToIntVector3(
        CameraModel::PositionLookingAt(focus, hundredths / 100.0f) * 100.0f);
    framing.d = hundredths;
    return framing;
}

}  // namespace vexlo
