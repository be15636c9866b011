// The level camera over time: the opening flight by page, pans within the level's area, zoom
// limits, the shake and the easing back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/input/camera_controller.hpp"

namespace vexlo {
namespace {

// Logs each hook as text in order of arrival, arguments included, so that a test can compare a
// whole sequence at once and catch a missing, extra or misplaced call.
class RecordingCameraHooks final : public CameraHooks {
  public:
    void IgnoreInput() override { calls.push_back("IgnoreInput"); }
    void AllowInput() override { calls.push_back("AllowInput"); }
    void EnableButtons(bool enable) override {
        calls.push_back(enable ? "EnableButtons(true)" : "EnableButtons(false)");
    }
    void OnLevelStart(std::int32_t hash) override {
        calls.push_back("OnLevelStart " + std::to_string(hash));
    }
    void PlayLevelIntro() override { calls.push_back("PlayLevelIntro"); }
    void LevelBasicInfoModified() override { calls.push_back("LevelBasicInfoModified"); }
    std::vector<std::string> calls;
};

// Campaign level 1 with its stored camera and area.
std::shared_ptr<LevelDescription> LevelOne() {
    auto level = std::make_shared<LevelDescription>();
    for (const IntVector3& p : {IntVector3{0, 0, 1}, {0, 0, 2}, {1, 0, 2}, {2, 0, 2}}) {
        level->cu.push_back({p, 0, 0, 0, {}, {}});
    }
    level->cu.back().e = 1;
    // Positions and radius are stored in hundredths: 181 is 1.81 world units and 149 is 1.49.
    level->p = {181, 650, -248};
    level->c = {67, 0, 133};
    level->ra = 149;
    return level;
}

// Compares by straight-line distance, so the tolerance bounds the whole error rather than each
// axis. The bound is inclusive, which makes a tolerance of 0 a demand for equality.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_LE(Distance(actual, expected), tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

// A controller wired to recording hooks on a 1000 by 2000 portrait screen. The controller is
// handed a pointer to the hooks member, so a Flight must stay where it was built: a copy's camera
// could still report to the first one's hooks. A null level stands for a page without a
// description.
struct Flight {
    explicit Flight(Page page, std::shared_ptr<LevelDescription> level = LevelOne(),
                    bool editor = false) {
        CameraControllerSetup setup;
        setup.hooks = &hooks;
        setup.currentPage = page;
        setup.currentLevelDescription = std::move(level);
        setup.currentLevelHashCode = 1234;
        setup.levelEditor = editor;
        setup.screenWidth = 1000;
        setup.screenHeight = 2000;
        camera = CameraController(setup);
    }
    void Frames(double seconds, double dt = 1.0 / 60.0) {
        // The small margin stops rounding in the running sum from adding a frame: 1.0 second at
        // 0.25 gives exactly four updates. A duration that is no multiple of dt is rounded up to
        // the next whole frame.
        for (double t = 0; t < seconds - 1e-9; t += dt) camera.Update(dt);
    }
    // Declared before the camera, so the hooks are built first and destroyed last.
    RecordingCameraHooks hooks;
    CameraController camera;
};

TEST(CameraFlight, CampaignLevelFliesToItsStoredPositionWithInputSuspended) {
    Flight f(Page::StandardLevels);
    f.camera.StartIntroduction();
    const Vector3 stored{1.81f, 6.5f, -2.48f};
    // The flight begins 14 units back from the area's centre, beyond the zoom limit of 13, and the
    // camera is there as soon as StartIntroduction returns, before any update.
    const Vector3 from = CameraModel::PositionLookingAt({0.67f, 0, 1.33f}, 14);
    ExpectNear(f.camera.Position(), from);
    EXPECT_TRUE(f.camera.doingIntroduction);
    EXPECT_EQ(f.hooks.calls, (std::vector<std::string>{"IgnoreInput", "PlayLevelIntro"}));

    f.Frames(1.0, 0.25);  // halfway in time, sin(45 degrees) of the way
    ExpectNear(f.camera.Position(), from + (stored - from) * std::sin(0.25f * 3.14159265f), 1e-3f);
    // The second second completes the flight exactly. Input, buttons and the level start must be
    // reported now and not earlier, in this order, because the list checked before the flight held
    // just the first two calls.
    f.Frames(1.0, 0.25);
    ExpectNear(f.camera.Position(), stored);
    EXPECT_FALSE(f.camera.doingIntroduction);
    EXPECT_EQ(f.hooks.calls,
              (std::vector<std::string>{"IgnoreInput", "PlayLevelIntro", "AllowInput",
                                        "EnableButtons(true)", "OnLevelStart 1234"}));
    // The stored area is used as it stands.
    ExpectNear(f.camera.levelArea.center, {0.67f, 0, 1.33f});
    EXPECT_FLOAT_EQ(f.camera.levelArea.radius, 1.49f);
    // The distance is measured to the focus point once the camera has arrived. Later pans and
    // zooms start from it, so a stale value would make the first gesture jump.
    EXPECT_NEAR(f.camera.cameraDistance, Distance(stored, f.camera.worldFocusPoint), 1e-4f);
}

TEST(CameraFlight, OtherPagesFrameTheLevelAnewAndOnlyDescribedLevelsStartTutorials) {
    struct Case {
        Page page;
        bool described;
        std::vector<std::string> calls;  // after the flight
    };
    // A described created level never reports a level start. Without a description the created
    // page reports one with hash 0, not the 1234 of the setup, and does so before input is
    // suspended; the scanned page then makes no calls at all.
    const std::vector<Case> cases = {
        {Page::FeaturedLevels,
         true,
         {"IgnoreInput", "PlayLevelIntro", "AllowInput", "EnableButtons(true)",
          "OnLevelStart 1234"}},
        {Page::CreatedLevels,
         true,
         {"IgnoreInput", "PlayLevelIntro", "AllowInput", "EnableButtons(true)"}},
        {Page::CreatedLevels,
         false,
         {"OnLevelStart 0", "IgnoreInput", "PlayLevelIntro", "AllowInput", "EnableButtons(true)"}},
        {Page::ScannedLevels, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.page));
        Flight f(c.page, c.described ? LevelOne() : nullptr);
        const Vector3 before = f.camera.Position();
        f.camera.StartIntroduction();
        // Slightly longer than the two-second flight, so the closing calls have been made.
        f.Frames(2.1);
        EXPECT_EQ(f.hooks.calls, c.calls);
        if (c.described) {
            CameraController reference;
            // Matches the 1000 by 2000 screen. It has to be set before the calculation, because
            // the distance that frames a level depends on the aspect.
            reference.viewAspect = 0.5f;
            const Vector3 expected =
                reference.CalculateStartPosition(*LevelOne(), {0.67f, 0, 1.33f});
            ExpectNear(f.camera.Position(), expected);
            // The recomputed area: the listed platforms only, without the start cell.
            EXPECT_NE(f.camera.levelArea.radius, 1.49f);
        } else {
            // The hooks of a flight may run without a description, but the camera itself does not
            // move.
            ExpectNear(f.camera.Position(), before);
        }
    }
}

TEST(CameraFlight, ALevelWithoutPlatformsOrGameFlowHasNoFlight) {
    auto empty = std::make_shared<LevelDescription>();
    // A description with an empty platform list differs from a null one: here not even the input
    // hooks are called.
    Flight f(Page::StandardLevels, empty);
    f.camera.StartIntroduction();
    EXPECT_FALSE(f.camera.doingIntroduction);
    EXPECT_TRUE(f.hooks.calls.empty());
}

TEST(CameraPan, FocusStaysInsideTheAreaCircleOrTheEditorsSquare) {
    Flight f(Page::StandardLevels);
    f.camera.StartIntroduction();
    f.Frames(2.1);
    // Replaces the level's own area with round numbers. The focus starts about 1.49 from the new
    // centre, inside the circle, so the pan itself has to bring it to the rim.
    f.camera.levelArea.center = {0, 0, 0};
    f.camera.levelArea.radius = 2;
    const float distance = f.camera.cameraDistance;
    // Push the focus toward -x far beyond the circle: it stops 2 units from the centre.
    f.camera.MoveCamera({3000, 0, 0});
    EXPECT_NEAR(Distance(f.camera.worldFocusPoint, {}), 2, 1e-4f);
    EXPECT_LT(f.camera.worldFocusPoint.x, -1.9f);
    // A pan slides the focus and rebuilds the position from it, so the zoom distance must come out
    // unchanged even when the focus was clamped.
    EXPECT_NEAR(f.camera.cameraDistance, distance, 1e-6f);
    ExpectNear(f.camera.Position(),
               CameraModel::PositionLookingAt(f.camera.worldFocusPoint, distance));
    // The target has to move with the camera; otherwise the easing in the next updates would pull
    // the view back to where the pan began.
    ExpectNear(f.camera.cameraTargetPosition, f.camera.Position());

    Flight editor(Page::CreatedLevels, LevelOne(), true);
    editor.camera.StartIntroduction();
    editor.Frames(2.1);
    for (const Vector3& push :
         {Vector3{-9000, 0, 0}, Vector3{0, -9000, 0}, Vector3{5000, 7000, 0}}) {
        // Repeated pushes show that the limit holds against accumulated movement and not just for
        // a single large step.
        for (int k = 0; k < 10; ++k) editor.camera.MoveCamera(push);
        const Vector3 focus = editor.camera.worldFocusPoint;
        // Each axis is limited by itself. A focus at (5, 5) would be allowed here although it is
        // 7.07 from the origin, which a circle of radius 5 would refuse.
        EXPECT_LE(std::fabs(focus.x), 5.0f);
        EXPECT_LE(std::fabs(focus.z), 5.0f);
    }
}

TEST(CameraPan, ASinglePlatformAreaPinsTheFocusToItsCentre) {
    auto single = std::make_shared<LevelDescription>();
    single->cu.push_back({{0, 0, 3}, 1, 0, 0, {}, {}});
    Flight f(Page::ScannedLevels, single);
    f.camera.StartIntroduction();
    f.Frames(2.1);
    // One platform gives a hull of a single point and so a radius of 0. The clamp must accept that
    // and return the centre itself.
    EXPECT_EQ(f.camera.levelArea.radius, 0);
    f.camera.MoveCamera({100, 200, 0});
    ExpectNear(f.camera.worldFocusPoint, f.camera.levelArea.center);
}

TEST(CameraZoom, PinchesStopAtTheDistanceLimitsAndMarkCreatedLevels) {
    struct Case {
        float pixels;
        float distance;
    };
    // A hundred pixels change the distance by one unit. From 9.5, for example, -250 would give 7.0
    // and stops at 7.5, and 450 would give 14 and stops at 13. A distance of 0 marks the case that
    // stays within the limits and is compared with the distance before the pinch.
    for (const Case& c : {Case{-250, 7.5f}, Case{450, 13}, Case{100, 0}}) {
        Flight f(Page::CreatedLevels);
        f.camera.StartIntroduction();
        f.Frames(2.1);
        const float before = f.camera.cameraDistance;
        // Drops the calls of the opening flight so that what remains comes from the pinch.
        f.hooks.calls.clear();
        f.camera.ApplyZoomDelta(c.pixels);
        const float expected = c.distance != 0 ? c.distance : before + 1.0f;
        EXPECT_NEAR(f.camera.cameraDistance, expected, 1e-4f);
        EXPECT_NEAR(Distance(f.camera.Position(), f.camera.worldFocusPoint), expected, 1e-4f);
        ExpectNear(f.camera.cameraTargetPosition, f.camera.Position());
        // One pinch gives one notice, also when the limit cut it short.
        EXPECT_EQ(f.hooks.calls, std::vector<std::string>{"LevelBasicInfoModified"});
    }
}

TEST(CameraShakeTest, ShakesAfterItsDelayThenEasesBackAtTenUnitsASecond) {
    Flight f(Page::StandardLevels);
    f.camera.StartIntroduction();
    f.Frames(2.1);
    const Vector3 rest = f.camera.Position();
    f.camera.Shake(0.25);
    // The clock reads 0.2 here, still short of the 0.25 delay, and 0.3 after the next run, when
    // the shake is under way.
    f.Frames(0.2);
    EXPECT_FALSE(f.camera.isShaking);
    ExpectNear(f.camera.Position(), rest);
    f.Frames(0.1);
    EXPECT_TRUE(f.camera.isShaking);
    float largest = 0;
    // Twenty frames reach about 0.63 seconds, or 0.38 after the delay, with the offset held to the
    // strength of 0.35 throughout. The lower bound after the loop proves that the camera really
    // moved.
    for (int k = 0; k < 20; ++k) {
        f.Frames(1.0 / 60.0);
        largest = std::max(largest, Distance(f.camera.Position(), rest));
        EXPECT_LE(Distance(f.camera.Position(), rest), 0.35f + 1e-4f);
    }
    EXPECT_GT(largest, 0.05f);
    f.Frames(0.2);
    EXPECT_FALSE(f.camera.isShaking);
    // The shake must leave nothing behind: the target never changed, so the camera ends where it
    // rested.
    ExpectNear(f.camera.Position(), rest);

    // A target set while shaking is reached only after the shake, at 10 units per second.
    f.camera.Shake(0);
    // A short update gets the shake going, so that the target below is set in the middle of it.
    f.camera.Update(0.01);
    f.camera.cameraTargetPosition = rest + Vector3{2, 0, 0};
    // Ends just after the shake, at 0.41 seconds. The target is 2 units off and takes about 0.2
    // seconds to reach, so waiting much longer would leave less than the full unit that the next
    // 0.1 second update is expected to cover.
    f.Frames(0.4);
    EXPECT_FALSE(f.camera.isShaking);
    const Vector3 after = f.camera.Position();
    f.camera.Update(0.1);
    EXPECT_NEAR(Distance(f.camera.Position(), after), 1.0f, 1e-3f);
}

TEST(CameraShakeTest, TheSameSeedGivesTheSameShakeAndItFades) {
    CameraShake a;
    CameraShake b;
    a.Start(0.4, 0.35f, 100, 90, true, 7);
    b.Start(0.4, 0.35f, 100, 90, true, 7);
    CameraShake other;
    other.Start(0.4, 0.35f, 100, 90, true, 8);
    bool differs = false;
    // Both shakes are sampled at the same times and must agree exactly, with tolerance 0. The
    // allowed offset shrinks in a straight line: at 0.2, halfway, it is 0.175 plus 0.02 of slack.
    for (double t = 0; t < 0.4; t += 0.005) {
        ExpectNear(a.OffsetAt(t), b.OffsetAt(t), 0);
        // Gathered over the whole shake, since two seeds may happen to agree at single moments;
        // one clear difference is enough.
        differs = differs || Distance(a.OffsetAt(t), other.OffsetAt(t)) > 1e-3f;
        // Each point lies within the strength as it fades over the shake.
        EXPECT_LE(a.OffsetAt(t).Magnitude(), 0.35f * (1.0f - static_cast<float>(t / 0.4)) + 0.02f)
            << t;
    }
    EXPECT_TRUE(differs);
    // Exactly zero at the end, so the camera does not jump when the shake is over.
    EXPECT_EQ(a.OffsetAt(0.4), Vector3{});
}

TEST(CameraRays, ScreenPointsAndTheirRaysAgree) {
    Flight f(Page::StandardLevels);
    f.camera.StartIntroduction();
    f.Frames(2.1);
    for (const Vector3& cell : {Vector3{0, 0, 2}, Vector3{2, 0, 2}, Vector3{0, 0, 0}}) {
        const Vector3 screen = f.camera.WorldToScreenPoint(cell);
        const ScreenRay ray = f.camera.ScreenPointToRay(screen);
        // Solves origin.y + along * direction.y = 0 for the level plane at height 0. It needs a
        // ray that is not level, which holds here because the camera looks down on these cells.
        const float along = -ray.origin.y / ray.direction.y;
        ExpectNear(ray.origin + ray.direction * along, cell, 1e-3f);
    }
}

}  // namespace
}  // namespace vexlo
