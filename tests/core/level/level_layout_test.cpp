/*
 * Checks that the canonical layout of a level depends on the puzzle and not on how its board is
 * listed or turned. A shorthand list of cells is expanded into level descriptions, and the layout
 * of each variant is compared with that of one shared base board. One test takes variants that
 * must give the same layout, the other takes variants that must not. Cells are relative to the
 * start at (0, 0), which the lists leave out, so moving the start changes the coordinates of a
 * whole list.
 */
#include "core/level/level_layout.hpp"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

// Shorthand for one platform, so that a whole board can be read at a glance. There is no height
// because Level puts each cell at y = 0.
struct Platform {
    int x;
    int z;
    char kind = 's';  // s stone, w wood, e end, t teleporter (partner in px, pz)
    // Both ends of a pair have to be written out, since nothing adds the way back. A partner at
    // (0, 0) would equal the empty partner of an ordinary platform.
    int px = 0;
    int pz = 0;
};

// Keeps the platforms in the order given, which lets a case test that the order does not matter.
// Camera, texts, bounds and the record's own feature flags stay at their defaults.
LevelDescription Level(std::initializer_list<Platform> platforms) {
    LevelDescription level;
    for (const Platform& p : platforms) {
        // Starts as plain stone; a letter other than e, w or t leaves it that way.
        SimpleCubeDescriptor cube{{p.x, 0, p.z}, 0, 0, 0, {}, {}};
        cube.e = p.kind == 'e';
        cube.f = p.kind == 'w';
        if (p.kind == 't') cube.d = {p.px, 0, p.pz};
        level.cu.push_back(cube);
    }
    return level;
}

// An L of stone, a wooden platform, two teleporter pairs and the end.
const LevelDescription BASE = Level({{0, 1},
                                     {0, 2, 'w'},
                                     {1, 2},
                                     {2, 2, 'e'},
                                     {1, 0, 't', 3, 3},
                                     {3, 3, 't', 1, 0},
                                     {-1, 1, 't', 2, 4},
                                     {2, 4, 't', -1, 1}});

// The variants apply one mapping to platforms and partners alike. Mirroring turns (x, z) into (-x,
// z), the quarter turn into (z, -x) and the half turn into (-x, -z). The plain stone at (1, 2)
// thus becomes (-1, 2), (2, -1) and (-1, -2). A partner that was not mapped along with its
// platform would describe a different puzzle.
TEST(LevelLayout, MirroredTurnedAndShiftedBoardsShareTheirLayout) {
    struct Case {
        const char* name;
        LevelDescription level;
    };
    // The start moves with the board: each variant lists the cells relative to its own start.
    const Case cases[] = {
        {"listed in another order", Level({{2, 4, 't', -1, 1},
                                           {2, 2, 'e'},
                                           {0, 1},
                                           {1, 0, 't', 3, 3},
                                           {0, 2, 'w'},
                                           {1, 2},
                                           {3, 3, 't', 1, 0},
                                           {-1, 1, 't', 2, 4}})},
        {"mirrored left to right", Level({{0, 1},
                                          {0, 2, 'w'},
                                          {-1, 2},
                                          {-2, 2, 'e'},
                                          {-1, 0, 't', -3, 3},
                                          {-3, 3, 't', -1, 0},
                                          {1, 1, 't', -2, 4},
                                          {-2, 4, 't', 1, 1}})},
        {"quarter turn", Level({{1, 0},
                                {2, 0, 'w'},
                                {2, -1},
                                {2, -2, 'e'},
                                {0, -1, 't', 3, -3},
                                {3, -3, 't', 0, -1},
                                {1, 1, 't', 4, -2},
                                {4, -2, 't', 1, 1}})},
        {"half turn", Level({{0, -1},
                             {0, -2, 'w'},
                             {-1, -2},
                             {-2, -2, 'e'},
                             {-1, 0, 't', -3, -3},
                             {-3, -3, 't', -1, 0},
                             {1, -1, 't', -2, -4},
                             {-2, -4, 't', 1, -1}})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CanonicalLayout(c.level), CanonicalLayout(BASE)) << c.name;
    }
}

// Guards against a canonical form that throws away too much. The first two cases keep the cells
// and change only what stands on them; the third keeps all four teleporter cells but links (1, 0)
// with (2, 4) instead of (3, 3).
TEST(LevelLayout, DifferentKindsOrPairingsAreDifferentPuzzles) {
    struct Case {
        const char* name;
        LevelDescription level;
    };
    // In the last case the start moves one cell along z, onto the stone at (0, 1). Every other
    // cell drops by one in z, so the wood goes from (0, 2) to (0, 1), and the old start now has to
    // be listed, as (0, -1).
    const Case cases[] = {
        {"stone instead of wood", Level({{0, 1},
                                         {0, 2},
                                         {1, 2},
                                         {2, 2, 'e'},
                                         {1, 0, 't', 3, 3},
                                         {3, 3, 't', 1, 0},
                                         {-1, 1, 't', 2, 4},
                                         {2, 4, 't', -1, 1}})},
        {"end moved", Level({{0, 1, 'e'},
                             {0, 2, 'w'},
                             {1, 2},
                             {2, 2},
                             {1, 0, 't', 3, 3},
                             {3, 3, 't', 1, 0},
                             {-1, 1, 't', 2, 4},
                             {2, 4, 't', -1, 1}})},
        {"teleporters paired the other way", Level({{0, 1},
                                                    {0, 2, 'w'},
                                                    {1, 2},
                                                    {2, 2, 'e'},
                                                    {1, 0, 't', 2, 4},
                                                    {2, 4, 't', 1, 0},
                                                    {-1, 1, 't', 3, 3},
                                                    {3, 3, 't', -1, 1}})},
        {"start elsewhere on the same cells", Level({{0, -1},
                                                     {0, 1, 'w'},
                                                     {1, 1},
                                                     {2, 1, 'e'},
                                                     {1, -1, 't', 3, 2},
                                                     {3, 2, 't', 1, -1},
                                                     {-1, 0, 't', 2, 3},
                                                     {2, 3, 't', -1, 0}})},
    };
    for (const Case& c : cases) {
        EXPECT_NE(CanonicalLayout(c.level), CanonicalLayout(BASE)) << c.name;
    }
}

}  // namespace
}  // namespace vexlo
