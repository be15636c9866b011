/*
 * Builds a shippable level from a designed board in one pass: parse, solve, check, flag, frame,
 * decorate. The order matters, since the flags are read off the solved board, the feature checks
 * compare those flags with the declared features, and the lilies are tested against the camera
 * position that framing has just stored. The wood check rests on a second solve of a copy with its
 * wood made stone. A board given as JSON leaves after the solves with its fields unchanged. A
 * failed check returns an error that names the board's title and source line.
 */
#include "level_builder.hpp"

#include <algorithm>
#include <cmath>
#include <random>

#include "core/browse/built_in_levels.hpp"
#include "core/input/camera_controller.hpp"
#include "core/input/camera_model.hpp"
#include "core/input/level_framing.hpp"
#include "core/level/level_hash.hpp"
#include "core/level/level_serializer.hpp"
#include "core/util/rounding.hpp"

namespace vexlo::tools {

namespace {

// In hundredths of a unit like the other stored positions, so the lilies lie at y = -0.21.
constexpr std::int32_t LILY_HEIGHT = -21;

struct Point {
    float x;
    float z;
};

// Distances from a point of water to the nearest platform: by the larger axis (how far it keeps
// off the platform squares) and straight.
void NearestPlatform(const LevelDescription& level, Point point, float& chebyshev,
                     float& straight) {
    // The start platform at the origin is not listed in cu, so its distances are the starting
    // values. They also make the result valid for an empty list: point (1.5, -1) then gives 1.5 by
    // the larger axis and about 1.80 straight.
    chebyshev = std::max(std::fabs(point.x), std::fabs(point.z));
    straight = std::hypot(point.x, point.z);
    for (const SimpleCubeDescriptor& cube : level.cu) {
        const float dx = std::fabs(point.x - static_cast<float>(cube.p.x));
        const float dz = std::fabs(point.z - static_cast<float>(cube.p.z));
        chebyshev = std::min(chebyshev, std::max(dx, dz));
        straight = std::min(straight, std::hypot(dx, dz));
    }
}

// Reads the camera position from level.p, so the level must be framed first. The margins of 6% at
// the sides and 5% at top and bottom keep a lily's centre off the screen edge, and viewport.z > 0
// rejects points behind the camera.
bool InView(const LevelDescription& level, Point point) {
    const Vector3 camera{level.p.x / 100.0f, level.p.y / 100.0f, level.p.z / 100.0f};
    const Vector3 viewport = CameraModel::WorldToViewportPoint(
        camera, CameraModel::REFERENCE_ASPECT, {point.x, LILY_HEIGHT / 100.0f, point.z});
    return viewport.z > 0 && viewport.x > 0.06f && viewport.x < 0.94f && viewport.y > 0.05f &&
           viewport.y < 0.95f;
}

}  // namespace

// Teleport and FallingWood add nothing here, because they are properties of platforms and not
// instructions a player places.
InstructionSet AllowedFor(std::uint8_t features) {
    InstructionSet allowed = InstructionSet::Directions();
    if (features & LevelCharacteristic::Jump) allowed = allowed.With(CubeInstruction::Jump);
    if (features & LevelCharacteristic::Rewind) allowed = allowed.With(CubeInstruction::Rewind);
    return allowed;
}

Solver::Result SolveAsStone(const LevelDescription& board, InstructionSet allowed,
                            std::uint64_t nodeLimit) {
    LevelDescription stone = board;
    // The wood flag of each platform and that of the whole level are cleared together, so the copy
    // does not still claim to have wood.
    for (SimpleCubeDescriptor& cube : stone.cu) cube.f = 0;
    stone.f = 0;
    return Solver::Solve(stone, allowed, {.nodeLimit = nodeLimit});
}

bool WoodMatters(const Solver::Result& withWood, const Solver::Result& asStone) {
    // The counts of an abandoned search are incomplete, so they prove nothing about the wood. With
    // a finished one, 5 instructions with wood against 4 as stone counts as a change, as does 1
    // minimal solution against 3 at equal length.
    if (asStone.gaveUp) return false;
    return asStone.instructions < withWood.instructions ||
           asStone.minimalSolutions > withWood.minimalSolutions;
}

// Needs level.b and level.p filled in. Points are drawn at random and rejected until one passes
// every test; the same seed repeats the same draws, so a rebuild with the same standard library
// leaves the lilies where they were.
void PlaceLilies(LevelDescription& level, std::uint32_t seed) {
    std::mt19937 random(seed);
    const LevelBounds& b = level.b;
    std::uniform_real_distribution<float> xs(static_cast<float>(b.mx) - 1.8f,
                                             static_cast<float>(b.Mx) + 1.8f);
    std::uniform_real_distribution<float> zs(static_cast<float>(b.mz) - 1.5f,
                                             static_cast<float>(b.Mz) + 1.8f);
    std::vector<Point> placed;
    // The large lily keeps farther from the platforms than the small one.
    for (const float clearance : {1.0f, 0.8f}) {
        for (int attempt = 0; attempt < 100000; ++attempt) {
            // Rounded to hundredths before the tests, so the point tested is the one stored.
            const Point point{std::round(xs(random) * 100.0f) / 100.0f,
                              std::round(zs(random) * 100.0f) / 100.0f};
            float chebyshev = 0;
            float straight = 0;
            NearestPlatform(level, point, chebyshev, straight);
            // The lower limit keeps the lily off the platform squares and the upper one keeps it
            // from drifting away from the board. A point 1.5 to the side and 1 in front of the
            // nearest platform passes both, at 1.5 and about 1.80.
            if (chebyshev < clearance || straight > 2.2f || !InView(level, point)) continue;
            const bool apart = std::all_of(placed.begin(), placed.end(), [&](const Point& other) {
                return std::hypot(point.x - other.x, point.z - other.z) > 1.8f;
            });
            if (!apart) continue;
            placed.push_back(point);
            break;
        }
    }
    while (placed.size() < 2) placed.push_back({static_cast<float>(b.Mx) + 1.5f, -1.0f});
    // The loop above guarantees two entries, even if the random search ran out of attempts.
    level.l = {RoundToInt(placed[0].x * 100.0f), LILY_HEIGHT, RoundToInt(placed[0].z * 100.0f)};
    level.s = {RoundToInt(placed[1].x * 100.0f), LILY_HEIGHT, RoundToInt(placed[1].z * 100.0f)};
}

Result<BuiltLevel> BuildLevel(const BoardSource& source, bool featuresMustBeNeeded) {
    const auto fail = [&](const std::string& problem) {
        return Error{"\"" + source.title + "\" (line " + std::to_string(source.line) +
                     "): " + problem};
    };
    BuiltLevel built;
    // A drawn board has its rows as text; one single row opening with a brace is taken as JSON.
    const bool literal = source.rows.size() == 1 && source.rows[0].front() == '{';
    if (literal) {
        Result<LevelDescription> parsed = LevelSerializer::FromJson(source.rows[0]);
        if (!parsed) return fail(parsed.error());
        built.description = std::move(parsed).value();
    } else {
        Result<LevelDescription> board = DescriptionFromRows(source.rows);
        if (!board) return fail(board.error());
        built.description = std::move(board).value();
    }
    LevelDescription& level = built.description;

    const InstructionSet allowed = AllowedFor(source.features);
    // The necessity report is what the Jump and Rewind checks below and the difficulty table read.
    built.solve = Solver::Solve(level, allowed, {.reportNecessity = true});
    // A separate search run for its node count alone, so that effort is measured the same way for
    // every board.
    built.searchNodes = Solver::Solve(level, allowed, {.referenceSearch = true}).nodes;
    if (!built.solve.solvable) return fail("no solution with the instructions it offers");
    if (level.HasFallingWood()) built.asStone = SolveAsStone(level, allowed);
    if (literal) return built;

    // The solution goes onto the board before the flags are set, because j and r record what the
    // solution uses. A declared Jump that the solution does without therefore shows up as a
    // feature mismatch below.
    level = Solver::WithSolution(level, built.solve.solution);
    const auto uses = [&](CubeInstruction instruction) {
        return static_cast<std::uint8_t>(level.HasInstruction(instruction) ? 1 : 0);
    };
    level.i = 1;
    level.j = uses(CubeInstruction::Jump);
    level.r = uses(CubeInstruction::Rewind);
    if (CharacteristicsOf(level) != source.features) {
        return fail("features " + std::to_string(source.features) +
                    " declared, the solved board has " + std::to_string(CharacteristicsOf(level)));
    }
    if (featuresMustBeNeeded) {
        if (level.j == 1 && !built.solve.necessary.jump) return fail("solvable without Jump");
        if (level.r == 1 && !built.solve.necessary.rewind) return fail("solvable without Rewind");
        if (built.asStone && !WoodMatters(built.solve, *built.asStone)) {
            return fail("its wood changes nothing: as stone it clears the same way");
        }
    }
    // Stripping waits until the feature checks are done, since those need the solution on the
    // board.
    if (source.stripped) {
        if (level.j == 1 || level.r == 1) {
            return fail("a level shipped without its solution cannot offer Jump or Rewind");
        }
        level = Solver::WithSolution(level, {});
        level.i = 0;
    }
    level.t = source.title;
    level.a = source.author;

    const LevelFraming framing = FrameLevel(level.cu);
    // d is in hundredths, so the limit is a camera value of 13.00.
    if (framing.d >= 1300) return fail("too wide for the camera to frame");
    level.c = framing.c;
    level.ra = framing.ra;
    level.p = framing.p;
    level.d = framing.d;
    // Must follow the framing, as the lilies are tested against level.p. Seeding from title and
    // author gives each level its own arrangement that survives changes to the file's order.
    PlaceLilies(level, static_cast<std::uint32_t>(LevelHashCode(source.title + source.author)));
    return built;
}

}  // namespace vexlo::tools
