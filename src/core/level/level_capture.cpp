// Capture of the live level into a level description.
#include <algorithm>

#include "core/input/level_area.hpp"
#include "core/level/level_serializer.hpp"
#include "core/util/rounding.hpp"

namespace vexlo {

namespace {

IntVector3 Hundredths(const Vector3& v) {
    return LevelSerializer::ConvertToIntVector3(v * 100.0f);
}

// Red, green and blue travel as x, y and z, so a channel of 0.5 is stored as 50.
IntVector3 Hundredths(const Color& color) {
    return LevelSerializer::ConvertToIntVector3(Vector3{color.r, color.g, color.b} * 100.0f);
}

}  // namespace

// Makes one pass over the live cubes, gathering the flags and bounds along with the list.
// UpdateLevelDescriptionBasicInfo has to come after the loop because it computes the area from the
// finished cu.
LevelDescription LevelSerializer::GetCurrentLevelDescription(LiveLevel& level,
                                                             bool includesSolution) {
    LevelDescription description;
    description.i = ConvertBoolToByte(includesSolution);
    bool anyTeleport = false;
    bool anyFalls = false;
    bool anyJump = false;
    bool anyRewind = false;
    for (const LiveCube& cube : level.InitializeAllLevelCubesArray()) {
        if (cube.isStart) continue;
        SimpleCubeDescriptor descriptor;
        descriptor.p = ConvertToIntVector3(cube.position);
        descriptor.e = ConvertBoolToByte(cube.isEnd);
        descriptor.f = ConvertBoolToByte(cube.falls);
        // A teleporter leaves its instruction at 0 and is not counted for anyJump or anyRewind,
        // whatever cube.instruction holds.
        if (cube.teleportDestination) {
            descriptor.d = ConvertToIntVector3(*cube.teleportDestination);
            descriptor.c = Hundredths(cube.teleportColor);
            anyTeleport = true;
        } else {
            descriptor.i = ToInt(cube.instruction);
            anyJump = anyJump || cube.instruction == CubeInstruction::Jump;
            anyRewind = anyRewind || cube.instruction == CubeInstruction::Rewind;
        }
        anyFalls = anyFalls || cube.falls;
        // The bounds begin at 0, so the origin is inside them even though the start cube is
        // skipped: cells with x from 2 to 5 give mx 0 and Mx 5.
        LevelBounds& b = description.b;
        b.mx = std::min(b.mx, descriptor.p.x);
        b.mz = std::min(b.mz, descriptor.p.z);
        b.Mx = std::max(b.Mx, descriptor.p.x);
        b.Mz = std::max(b.Mz, descriptor.p.z);
        description.cu.push_back(descriptor);
    }
    description.tp = ConvertBoolToByte(anyTeleport);
    description.f = ConvertBoolToByte(anyFalls);
    // Without a solution j and r stay 0, even if a cube holds Jump or Rewind; the instruction
    // itself is still written to the cube's i.
    description.j = ConvertBoolToByte(includesSolution && anyJump);
    description.r = ConvertBoolToByte(includesSolution && anyRewind);
    UpdateLevelDescriptionBasicInfo(level, description);
    return description;
}

std::string LevelSerializer::GetCurrentLevelSerialization(LiveLevel& level, bool includesSolution) {
    return GetLevelSerialization(GetCurrentLevelDescription(level, includesSolution));
}

void LevelSerializer::UpdateLevelDescriptionBasicInfo(LiveLevel& level,
                                                      LevelDescription& levelDescription) {
    levelDescription.t = level.levelTitle();
    levelDescription.a = level.levelAuthor();
    levelDescription.d = RoundToInt(static_cast<double>(level.cameraDistance()) * 100.0);

    // The start platform is part of the area, as in every shipped level, though it is never listed.
    std::vector<SimpleCubeDescriptor> cells{SimpleCubeDescriptor{}};
    cells.insert(cells.end(), levelDescription.cu.begin(), levelDescription.cu.end());
    LevelArea area;
    area.CalculateHullPointsCenterAndRadius(cells);
    // The title, author, distance and platforms are already filled in at this call, while c, ra
    // and the lilies are not; the centre is therefore passed separately, and unrounded.
    levelDescription.p = Hundredths(level.CalculateStartPosition(levelDescription, area.center));
    levelDescription.c = Hundredths(area.center);
    levelDescription.ra = RoundToInt(static_cast<double>(area.radius) * 100.0);

    // Known lily positions take precedence, and the scene is then not searched.
    if (const std::optional<KnownLilies> lilies = level.knownLilies()) {
        levelDescription.l = Hundredths(lilies->large);
        levelDescription.s = Hundredths(lilies->small);
        return;
    }
    // A scale of exactly 1 counts as large. If several lilies fall in one class the last one wins,
    // and a class with none leaves its field unchanged.
    for (const LiveLily& lily : level.LiliesInScene()) {
        (lily.horizontalScale >= 1.0f ? levelDescription.l : levelDescription.s) =
            Hundredths(lily.position);
    }
}

}  // namespace vexlo
