// The path of a failed run on the board until retry: beside each platform the tobble reached, a
// faint badge with its place in the order of first landings, and a red ring, pulsing, round the
// cell where the run went wrong (in the water, the end reached too early, the Rewind that could
// not rewind, where the run was found to go round for ever). Drawn under the level screen's
// buttons, following the camera.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "core/board/level_manager.hpp"
#include "core/util/vector3.hpp"
#include "engine/text/font.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace vexlo {

class RunPathView final {
  public:
    using WorldToWindow = std::function<std::optional<glm::vec2>(const Vector3&)>;

    // The badges go into a layer at the back of `parent` (the screen's safe area).
    RunPathView(ui::Widget& parent, const Font* font);
    RunPathView(const RunPathView&) = delete;
    RunPathView& operator=(const RunPathView&) = delete;

    void Attach(const LevelManager& level, WorldToWindow worldToWindow);
    // Each frame, after the camera has moved: `time` drives the ring's pulse.
    void Update(float time);

    // The outcomes that leave their path on the board.
    static bool ShowsPath(RunOutcome outcome);

  private:
    struct Badge {
        ui::Image* disc = nullptr;
        ui::Text* number = nullptr;
    };

    Badge& BadgeAt(std::size_t index);
    // Where a point of the board shows in the layer, in canvas units from its middle.
    std::optional<glm::vec2> LayerPoint(const Vector3& point) const;
    // A cell's width on screen, in canvas units.
    float CellWidth(float x, float z) const;
    void Place(Badge& badge, float x, float z, int number, bool fault, float time);

    ui::Widget& layer_;
    const Font* font_;
    const LevelManager* level_ = nullptr;
    WorldToWindow worldToWindow_;
    std::vector<Badge> badges_;
    ui::Image& ring_;
    bool shown_ = false;
    float shownAt_ = 0.0f;
};

}  // namespace vexlo
