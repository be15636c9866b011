/*
 * Checks which clip SoundManager sends to its audio output and at what time, with a Scheduler that
 * the tests advance by hand as the clock. One table of operations serves two tests: with sound on
 * it gives the expected log, with sound off the same calls must leave the log empty. The output
 * stamps each request with the scheduler's time, so delayed sounds appear only once the clock has
 * been moved far enough.
 */
#include "core/ui/menu/sound_manager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/data/preference_store.hpp"

namespace vexlo {
namespace {

struct Played {
    double time;
    std::string what;  // "play <clip>", "start <clip>" or "stop <clip>"
};

// Keeps running loops apart from the log, so a test can clear the log and still ask which loops
// play.
class RecordingOutput final : public AudioOutput {
  public:
    explicit RecordingOutput(const Scheduler& clock) : clock_(clock) {}

    void PlayClip(SoundClip clip) override { Record("play", clip); }
    void StartLoop(SoundClip clip) override {
        Record("start", clip);
        loops_.insert(clip);
    }
    void StopLoop(SoundClip clip) override {
        Record("stop", clip);
        loops_.erase(clip);
    }
    bool IsLoopPlaying(SoundClip clip) const override { return loops_.contains(clip); }

    std::vector<Played> log;

  private:
    void Record(const char* verb, SoundClip clip) {
        log.push_back({clock_.Now(), std::string(verb) + " " + std::string(SoundClipName(clip))});
    }
    // A reference, so the scheduler must outlive this output.
    const Scheduler& clock_;
    std::set<SoundClip> loops_;
};

class SoundManagerTest : public ::testing::Test {
  protected:
    void SetSound(bool on) { preferences.SetSoundEnabled(on); }

    MemoryPreferenceStore store;
    PlayerPreferences preferences{store, ""};
    Scheduler scheduler;
    RecordingOutput output{scheduler};
    // Comes after the output, preferences and scheduler it is built from, and is therefore
    // destroyed before them.
    SoundManager sounds{output, preferences, scheduler};
};

// The call receives its manager as an argument, so one row can run against a fresh manager or the
// fixture's own.
struct OperationCase {
    const char* name;
    std::function<void(SoundManager&)> call;
    std::vector<Played> expected;  // with sound on, over the first second
};

// Holds one row for each sound and variant. The end of a teleport is expected at 0.1 although its
// caller passes no delay.
const std::vector<OperationCase>& Operations() {
    static const std::vector<OperationCase> cases = {
        {"theme", [](SoundManager& s) { s.PlayMainMenuTheme(); }, {{0, "start mainTheme"}}},
        {"waves", [](SoundManager& s) { s.PlayWaveSound(); }, {{0, "start waveSound"}}},
        {"button", [](SoundManager& s) { s.PlayButtonSound(); }, {{0, "play buttonSound"}}},
        {"tobble", [](SoundManager& s) { s.PlayTobbleSound(); }, {{0, "play tobbleSound"}}},
        {"title",
         [](SoundManager& s) { s.PlayTitleEntranceSound(0.25); },
         {{0.25, "play titleEntranceSound"}}},
        {"shortJump",
         [](SoundManager& s) { s.PlayJumpSound(true); },
         {{0, "play tobbleShortJumpSound"}}},
        {"longJump",
         [](SoundManager& s) { s.PlayJumpSound(false); },
         {{0, "play tobbleLongJumpSound"}}},
        {"inWater", [](SoundManager& s) { s.PlayInWaterSound(); }, {{0, "play inWaterSound"}}},
        {"wood", [](SoundManager& s) { s.PlayWoodInWaterSound(); }, {{0, "play woodInWaterSound"}}},
        {"teleportStart",
         [](SoundManager& s) { s.PlayTeleportSound(true); },
         {{0, "play teleportStartSound"}}},
        {"teleportEnd",
         [](SoundManager& s) { s.PlayTeleportSound(false); },
         {{0.1, "play teleportEndSound"}}},
        {"rewind", [](SoundManager& s) { s.PlayRewindSound(); }, {{0, "play rewindSound"}}},
        {"success", [](SoundManager& s) { s.PlaySuccessSound(); }, {{0, "play successSound"}}},
        {"failed", [](SoundManager& s) { s.PlayFailedSound(); }, {{0, "play failedSound"}}},
        {"page", [](SoundManager& s) { s.PlayTurnPageSound(0.5); }, {{0.5, "play turnPageSound"}}},
        {"creation",
         [](SoundManager& s) { s.PlayLevelCreation(); },
         {{0, "play levelCreationSound"}}},
        {"instructionNow",
         [](SoundManager& s) { s.PlayInstructionSound(0); },
         {{0, "play instructionSound"}}},
        {"instructionLater",
         [](SoundManager& s) { s.PlayInstructionSound(0.75); },
         {{0.75, "play instructionSound"}}},
        {"intro", [](SoundManager& s) { s.PlayLevelIntro(); }, {{0, "play levelIntroSound"}}},
    };
    return cases;
}

// Frames of 1/128 s: a sound is heard at the first frame at or after its time.
constexpr double FRAME = 1.0 / 128;

void AdvanceInSteps(Scheduler& scheduler, double seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so 1.0 gives 128 steps. 1/128 is exact in
    // binary, so the steps add up without drift.
    for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5); ++i) scheduler.Advance(FRAME);
}

// Accepts a sound up to one frame late. One due at 0.1 is heard at frame 13, at 0.1015625, which
// is below the limit of 0.1078125.
void ExpectSameTimes(const std::vector<Played>& actual, const std::vector<Played>& expected) {
    // Stops here on different lengths, since the loop indexes both lists.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_GE(actual[i].time, expected[i].time - 1e-9) << actual[i].what;
        EXPECT_LT(actual[i].time, expected[i].time + FRAME) << actual[i].what;
        EXPECT_EQ(actual[i].what, expected[i].what);
    }
}

TEST_F(SoundManagerTest, EachOperationPlaysItsClipAtItsTimeWhileSoundIsOn) {
    for (const OperationCase& c : Operations()) {
        SCOPED_TRACE(c.name);
        // Each row gets its own clock starting at zero, so expected times need no offset.
        Scheduler clock;
        RecordingOutput out{clock};
        SoundManager manager{out, preferences, clock};
        c.call(manager);
        AdvanceInSteps(clock, 1.0);
        ExpectSameTimes(out.log, c.expected);
    }
}

TEST_F(SoundManagerTest, NothingPlaysWhileSoundIsOffButStopsStillWork) {
    // Started directly on the output, so that there are loops to stop later while the setting is
    // off.
    output.StartLoop(SoundClip::mainTheme);
    output.StartLoop(SoundClip::waveSound);
    output.log.clear();
    SetSound(false);
    for (const OperationCase& c : Operations()) c.call(sounds);
    // A full second covers the longest delay in the table, 0.75, so a delayed sound would show up
    // too.
    AdvanceInSteps(scheduler, 1.0);
    EXPECT_TRUE(output.log.empty());

    sounds.StopMainMenuTheme();
    sounds.StopWaveSound();
    EXPECT_FALSE(output.IsLoopPlaying(SoundClip::mainTheme));
    EXPECT_FALSE(output.IsLoopPlaying(SoundClip::waveSound));
}

// The instruction is requested with sound on and still plays at 1.5, although sound was off in
// between. The page sound is requested with sound off and never comes, even after sound returns.
TEST_F(SoundManagerTest, TheSettingIsReadAtTheCall) {
    // Absent key means sound on; the setting may change between calls.
    sounds.PlayInstructionSound(1.5);
    SetSound(false);
    sounds.PlayTurnPageSound(0.5);
    AdvanceInSteps(scheduler, 1.0);
    EXPECT_TRUE(output.log.empty());
    SetSound(true);
    sounds.PlayButtonSound();
    AdvanceInSteps(scheduler, 1.0);
    ExpectSameTimes(output.log, {{1.0, "play buttonSound"}, {1.5, "play instructionSound"}});
}

TEST_F(SoundManagerTest, RepeatedEffectsOverlapAndTeleportEndFollowsStart) {
    sounds.PlayButtonSound();
    // A single step puts the clock at 0.05, so the teleport end falls at 0.05 + 0.1 = 0.15.
    scheduler.Advance(0.05);
    sounds.PlayButtonSound();
    sounds.PlayTeleportSound(true);
    sounds.PlayTeleportSound(false);
    AdvanceInSteps(scheduler, 0.5);
    ExpectSameTimes(output.log, {{0, "play buttonSound"},
                                 {0.05, "play buttonSound"},
                                 {0.05, "play teleportStartSound"},
                                 {0.15, "play teleportEndSound"}});
}

// Both managers ask for the same clip at 0.5 on the same output. The second is destroyed before
// that time, so exactly one is heard, and the instance stays the first manager throughout.
TEST_F(SoundManagerTest, FirstManagerIsTheInstanceAndDestroyingOneDropsItsDelayedSounds) {
    EXPECT_EQ(SoundManager::Instance(), &sounds);
    {
        SoundManager second{output, preferences, scheduler};
        EXPECT_EQ(SoundManager::Instance(), &sounds);
        second.PlayTitleEntranceSound(0.5);
        sounds.PlayTitleEntranceSound(0.5);
    }
    AdvanceInSteps(scheduler, 1.0);
    ExpectSameTimes(output.log, {{0.5, "play titleEntranceSound"}});
}

}  // namespace
}  // namespace vexlo
