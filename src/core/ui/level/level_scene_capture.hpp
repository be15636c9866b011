// The live level of the game scene as the level capture reads it: the level manager's board,
// title, author and lilies, and the camera's distance and framing.
#pragma once

#include "core/board/level_manager.hpp"
#include "core/input/camera_controller.hpp"
#include "core/level/live_level.hpp"

namespace vexlo {

class LevelSceneCapture final : public LiveLevel {
  public:
    LevelSceneCapture(LevelManager& levelManager, CameraController& camera)
        : levelManager_(levelManager), camera_(camera) {}

    std::vector<LiveCube> InitializeAllLevelCubesArray() override {
        return levelManager_.CaptureLiveCubes();
    }
    std::string levelTitle() const override { return levelManager_.levelTitle; }
    std::string levelAuthor() const override { return levelManager_.levelAuthor; }
    float cameraDistance() const override { return camera_.cameraDistance; }
    Vector3 CalculateStartPosition(const LevelDescription& levelDescription,
                                   const Vector3& levelCenter) override {
        return camera_.CalculateStartPosition(levelDescription, levelCenter);
    }
    std::optional<KnownLilies> knownLilies() const override {
        return levelManager_.GetKnownLilies();
    }
    std::vector<LiveLily> LiliesInScene() const override { return {}; }

  private:
    LevelManager& levelManager_;
    CameraController& camera_;
};

}  // namespace vexlo
