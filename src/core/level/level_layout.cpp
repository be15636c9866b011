/*
 * Reduces a level to a text that does not depend on how the board is turned, mirrored or placed.
 * Platforms lists the cells with their kinds, each of the eight transforms is applied to a copy,
 * and Describe writes that copy in a normal form. The smallest of the eight texts is the result,
 * so boards that differ by such a transform arrive at the same one.
 */
#include "core/level/level_layout.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <vector>

namespace vexlo {

namespace {

// The numbers of the first four kinds are written into the text; a teleporter is written as T with
// its pair number.
enum class Kind : int { Start, Stone, Wood, End, Teleporter };

struct Platform {
    std::int32_t x = 0;
    std::int32_t z = 0;
    Kind kind = Kind::Stone;
    std::int32_t partnerX = 0;  // teleporters only, in the same frame as x and z
    std::int32_t partnerZ = 0;
};

using Transform = std::pair<std::int32_t, std::int32_t> (*)(std::int32_t, std::int32_t);

// The four quarter turns followed by the four mirrored forms. Each keeps the origin in place, and
// Describe does the shifting afterwards.
constexpr std::array<Transform, 8> TRANSFORMS = {
    [](std::int32_t x, std::int32_t z) {
        return std::pair{x, z};
    },
    [](std::int32_t x, std::int32_t z) {
        return std::pair{-z, x};
    },
    [](std::int32_t x, std::int32_t z) {
        return std::pair{-x, -z};
    },
    [](std::int32_t x, std::int32_t z) {
        return std::pair{z, -x};
    },
    [](std::int32_t x, std::int32_t z) {
        return std::pair{-x, z};
    },
    [](std::int32_t x, std::int32_t z) {
        return std::pair{z, x};
    },
    [](std::int32_t x, std::int32_t z) {
        return std::pair{x, -z};
    },
    [](std::int32_t x, std::int32_t z) {
        return std::pair{-z, -x};
    },
};

std::vector<Platform> Platforms(const LevelDescription& levelDescription) {
    std::vector<Platform> platforms{{0, 0, Kind::Start, 0, 0}};
    for (const SimpleCubeDescriptor& cube : levelDescription.cu) {
        Platform platform{cube.p.x, cube.p.z, Kind::Stone, 0, 0};
        // The order decides the kind when several marks are set: end before teleporter before
        // wood, so a falling teleporter counts as a teleporter.
        if (cube.e == 1) {
            platform.kind = Kind::End;
        } else if (cube.d != IntVector3{}) {
            platform.kind = Kind::Teleporter;
            platform.partnerX = cube.d.x;
            platform.partnerZ = cube.d.z;
        } else if (cube.f == 1) {
            platform.kind = Kind::Wood;
        }
        platforms.push_back(platform);
    }
    return platforms;
}

// The board in one frame: cells shifted to start at (0, 0), sorted, teleporters numbered by the
// order in which their pairs first appear.
std::string Describe(std::vector<Platform> platforms) {
    // Reading front() relies on the start platform, which Platforms puts in every list.
    std::int32_t minX = platforms.front().x;
    std::int32_t minZ = platforms.front().z;
    for (const Platform& p : platforms) {
        minX = std::min(minX, p.x);
        minZ = std::min(minZ, p.z);
    }
    for (Platform& p : platforms) {
        p.x -= minX;
        p.z -= minZ;
        // Partner cells move with the board, as they are matched against shifted cells below.
        p.partnerX -= minX;
        p.partnerZ -= minZ;
    }
    // Sorting removes the influence of the order in cu.
    std::sort(platforms.begin(), platforms.end(), [](const Platform& a, const Platform& b) {
        return std::tie(a.z, a.x, a.kind) < std::tie(b.z, b.x, b.kind);
    });
    std::map<std::pair<std::int32_t, std::int32_t>, int> pairNumbers;  // by the partner's cell
    int pairs = 0;
    std::string text;
    for (const Platform& p : platforms) {
        text += std::to_string(p.x) + ',' + std::to_string(p.z) + ',';
        if (p.kind != Kind::Teleporter) {
            text += std::to_string(static_cast<int>(p.kind));
        } else {
            // The first teleporter of a pair files its number under the partner's cell, where the
            // partner finds it later. Teleporters in the order A, B, A's partner, B's partner are
            // written T0, T1, T0, T1.
            const auto known = pairNumbers.find({p.x, p.z});
            const int number = known != pairNumbers.end() ? known->second : pairs++;
            if (known == pairNumbers.end())
                pairNumbers.emplace(std::pair{p.partnerX, p.partnerZ}, number);
            text += 'T' + std::to_string(number);
        }
        text += ';';
    }
    return text;
}

}  // namespace

std::string CanonicalLayout(const LevelDescription& levelDescription) {
    const std::vector<Platform> platforms = Platforms(levelDescription);
    std::string best;
    for (const Transform transform : TRANSFORMS) {
        std::vector<Platform> turned = platforms;
        for (Platform& p : turned) {
            std::tie(p.x, p.z) = transform(p.x, p.z);
            std::tie(p.partnerX, p.partnerZ) = transform(p.partnerX, p.partnerZ);
        }
        std::string text = Describe(std::move(turned));
        // A start with one stone beside it gives "0,0,0;0,1,1;" whichever side the stone is on, as
        // that is the smallest of its texts. The comparison is by characters, which suffices
        // because it picks the same winner for equal sets of texts.
        if (best.empty() || text < best) best = std::move(text);
    }
    return best;
}

}  // namespace vexlo
