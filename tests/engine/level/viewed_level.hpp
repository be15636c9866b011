// A level manager over a description with the real board and tobble views, advanced frame by frame
// the way the level screen does: the game clock, the run, then the tweens. Unless told otherwise
// the description's own instructions are placed and the platforms have appeared.
#pragma once

#include <memory>

#include "core/board/level_manager.hpp"
#include "core/board/teleports_colorizer.hpp"
#include "engine/tween/tween_engine.hpp"
#include "game/ui/level/level_board_view.hpp"
#include "game/ui/level/tobble_run_view.hpp"
#include "tests/core/board/board_fixtures.hpp"

namespace vexlo::test {

inline constexpr double VIEW_FRAME = 1.0 / 64;

struct ViewedLevelOptions {
    bool colorBlindMode = false;
    bool settled = true;
};

struct ViewedLevel {
    explicit ViewedLevel(const LevelDescription& description, ViewedLevelOptions options = {})
        : boardView(tweens, nullptr), tobble(nullptr) {
        LevelManagerSetup setup;
        setup.scheduler = &scheduler;
        setup.boardView = &boardView;
        setup.runView = &tobble;
        setup.teleportsColorizer = &colorizer;
        setup.colorBlindMode = options.colorBlindMode;
        setup.levelDescription = std::make_shared<LevelDescription>(description);
        manager = std::make_unique<LevelManager>(std::move(setup));
        manager->InitializeAllLevelCubesArray(true);
        boardView.SetBoard(&manager->GetBoard());
        tobble.Attach(manager->GetPlayerMove(), manager->GetBoard(), boardView);
        if (!options.settled) return;
        for (const SimpleCubeDescriptor& descriptor : description.cu) {
            Cube& cube = At(descriptor.p.x, descriptor.p.z);
            if (descriptor.i != 0 && cube.CanSetInstruction()) {
                cube.instruction.SetInstruction(ToCubeInstruction(descriptor.i), false, false,
                                                false, false);
            }
        }
        PlayIntros();
        Advance(3.0);
    }

    // What the level screen does one frame after the board is built.
    void PlayIntros() {
        for (Cube* cube : manager->GetAllCubesArray()) {
            if (cube->isStart) continue;
            const CubeIntroTiming timing = manager->GetCubeIntro(*cube);
            cube->DoIntro(timing.duration, timing.delay);
        }
    }

    void Advance(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += VIEW_FRAME) {
            const double dt = seconds - t < VIEW_FRAME ? seconds - t : VIEW_FRAME;
            scheduler.Advance(dt);
            manager->Update(dt);
            // The platforms' animations keep the run's time, as on the level screen.
            tweens.Update(static_cast<float>(manager->GetPlayerMove().LastAdvance()));
            tobble.Update(static_cast<float>(dt));
        }
    }

    Cube& At(int x, int z) const {
        return *manager->GetCubeAtPosition({static_cast<float>(x), 0, static_cast<float>(z)});
    }
    art::PlatformView View(int x, int z) const { return boardView.PlatformViewOf(At(x, z)); }

    Scheduler scheduler;
    TweenEngine tweens;
    TeleportsColorizer colorizer;
    LevelBoardView boardView;
    TobbleRunView tobble;
    std::unique_ptr<LevelManager> manager;
};

}  // namespace vexlo::test
