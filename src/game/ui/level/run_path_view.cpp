/*
 * Marks the path of a failed run with numbered badges and rings the cell where it went wrong.
 * Update reads the path from the player move, gives a badge from a pool to each cube that has an
 * order, and switches off the badges left over. Place projects board positions into the layer
 * through the function given to Attach, anew on each call, so the marks keep up with a moving
 * camera. The pool and the time at which the path appeared last between calls, and that time sets
 * when each badge grows in.
 */
#include "game/ui/level/run_path_view.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "core/board/cube.hpp"

namespace vexlo {

namespace {

constexpr glm::vec4 INK{0.17f, 0.22f, 0.36f, 1.0f};
constexpr glm::vec4 FAINT{1.0f, 1.0f, 1.0f, 0.72f};
constexpr glm::vec4 FAULT{0.93f, 0.25f, 0.31f, 1.0f};
constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};
// The badge sits on the platform's near left corner, so that the instruction stays in sight.
constexpr float BADGE_CORNER = 0.3f;
constexpr float BADGE_SHARE = 0.42f;  // of a cell's width on screen
constexpr float MIN_BADGE = 44.0f;
constexpr float MAX_BADGE = 96.0f;
constexpr float RING_SHARE = 1.05f;
constexpr float PULSE_SPEED = 5.0f;
constexpr glm::vec4 RING_FILL{0.93f, 0.25f, 0.31f, 0.16f};
constexpr float EDGE_MARGIN = 8.0f;
// The badges come one after the other in the path's order, each growing in.
constexpr float BADGE_STAGGER = 0.04f;
constexpr float MAX_STAGGER = 0.8f;
constexpr float BADGE_GROW = 0.15f;

}  // namespace

// ring_ is created inside layer_ by the initialiser list, so the class has to declare layer_
// before ring_.
RunPathView::RunPathView(ui::Widget& parent, const Font* font)
    : layer_(parent.Add<ui::Widget>("runPath")), font_(font), ring_(layer_.Add<ui::Image>("")) {
    layer_.rect = ui::RectTransform::Stretched();
    layer_.blocksRaycasts = false;
    layer_.SetSiblingIndex(0);
    ring_.name = "pathFault";
    ring_.color = RING_FILL;
    ring_.outlineColor = FAULT;
    ring_.raycastTarget = false;
    ring_.SetActive(false);
}

void RunPathView::Attach(const LevelManager& level, WorldToWindow worldToWindow) {
    level_ = &level;
    worldToWindow_ = std::move(worldToWindow);
}

bool RunPathView::ShowsPath(RunOutcome outcome) {
    return outcome == RunOutcome::InWater || outcome == RunOutcome::PlatformsMissed ||
           outcome == RunOutcome::RewindFailed || outcome == RunOutcome::Loop;
}

// Adds badges until `index` exists and then reuses them, so the pool grows to the largest number
// shown at once. The reference points into a vector and is good only until a later call adds a
// badge.
RunPathView::Badge& RunPathView::BadgeAt(std::size_t index) {
    while (badges_.size() <= index) {
        Badge badge;
        badge.disc = &layer_.Add<ui::Image>("pathMark");
        badge.disc->raycastTarget = false;
        badge.disc->outlineWidth = 4.0f;
        badge.number = &badge.disc->Add<ui::Text>("pathOrder");
        badge.number->rect = ui::RectTransform::Stretched(4.0f);
        badge.number->font = font_;
        badge.number->autoShrink = true;
        badge.number->minFontSize = 14.0f;
        badge.number->wrap = false;
        badge.number->raycastTarget = false;
        badges_.push_back(badge);
    }
    return badges_[index];
}

// Empty when no projection is attached or when either conversion gives no point. The last step
// moves the origin from the pivot to the middle: with the pivot at (0, 0) and a layer of 1000 by
// 600, the local point (500, 300) becomes (0, 0).
std::optional<glm::vec2> RunPathView::LayerPoint(const Vector3& point) const {
    if (!worldToWindow_) return std::nullopt;
    const std::optional<glm::vec2> window = worldToWindow_(point);
    if (!window) return std::nullopt;
    const std::optional<glm::vec2> local = layer_.WindowToLocal(*window);
    if (!local) return std::nullopt;
    // Children are anchored at the layer's middle, which need not be its pivot.
    return *local - (glm::vec2(0.5f) - layer_.rect.pivot) * layer_.size();
}

// Measured between the middles of the cell's left and right edges, sideways only. It is 0 when
// either point can't be projected; Place then falls back to the smallest badge and hides the ring.
float RunPathView::CellWidth(float x, float z) const {
    const std::optional<glm::vec2> left = LayerPoint({x - 0.5f, 0.0f, z});
    const std::optional<glm::vec2> right = LayerPoint({x + 0.5f, 0.0f, z});
    return left && right ? std::fabs(right->x - left->x) : 0.0f;
}

void RunPathView::Place(Badge& badge, float x, float z, int number, bool fault, float time) {
    // Badge 1 starts at once, badge 6 after 0.2 s, and from badge 21 on they all start at 0.8 s,
    // so a long path doesn't keep the player waiting.
    const float stagger = std::min(BADGE_STAGGER * static_cast<float>(number - 1), MAX_STAGGER);
    const float grown = std::clamp((time - shownAt_ - stagger) / BADGE_GROW, 0.0f, 1.0f);
    const std::optional<glm::vec2> at = LayerPoint({x - BADGE_CORNER, 0.0f, z - BADGE_CORNER});
    badge.disc->SetActive(at.has_value());
    if (!at) return;
    // A cell 200 wide gets a badge of 84, or of 96 at the fault, where 105 is cut to the maximum.
    // A cell 80 wide would get 33.6 and is raised to 44.
    const float side =
        std::clamp(CellWidth(x, z) * BADGE_SHARE * (fault ? 1.25f : 1.0f), MIN_BADGE, MAX_BADGE);
    // A cell at the edge of the screen keeps its badge on it.
    const glm::vec2 room =
        glm::max(layer_.size() * 0.5f - glm::vec2(side * 0.5f + EDGE_MARGIN), glm::vec2(0.0f));
    // In a layer 1000 wide, a badge of 84 is held within 450 of the middle: 500 less 42 and the
    // margin of 8. The floor of 0 on `room` keeps the clamp's bounds in order when the layer is
    // smaller than the badge.
    const glm::vec2 position = glm::clamp(*at, -room, room);
    badge.disc->rect = ui::RectTransform::Anchored({0.5f, 0.5f}, position, glm::vec2(side));
    badge.disc->rect.localScale = glm::vec3(std::sin(grown * 1.5707964f));
    badge.disc->cornerRadius = side * 0.5f;
    badge.disc->color = fault ? FAULT : FAINT;
    badge.disc->outlineColor = fault ? WHITE : glm::vec4(INK.r, INK.g, INK.b, 0.35f);
    badge.number->text = std::to_string(number);
    badge.number->fontSize = side * 0.58f;
    badge.number->color = fault ? WHITE : INK;
    if (fault) {
        const float width = CellWidth(x, z) * RING_SHARE;
        const std::optional<glm::vec2> middle = LayerPoint({x, 0.0f, z});
        ring_.SetActive(middle.has_value() && width > 0.0f);
        if (!middle) return;
        // The ring swings between 0.94 and 1.06 of its width. Unlike the badge it isn't held on
        // the screen, since it has to stay round its cell.
        const float pulse = 1.0f + 0.06f * std::sin(time * PULSE_SPEED);
        ring_.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, *middle, glm::vec2(width * pulse));
        ring_.cornerRadius = width * pulse * 0.5f;
        ring_.outlineWidth = std::max(5.0f, width * 0.07f);
    }
}

void RunPathView::Update(float time) {
    std::size_t used = 0;
    // Off by default in each call; only Place turns it on again, for the fault.
    ring_.SetActive(false);
    const bool shown =
        level_ != nullptr && level_->levelStarted && ShowsPath(level_->GetPlayerMove().Outcome());
    // Taken only when the path appears. Setting it on each call would keep the badges from ever
    // growing.
    if (shown && !shown_) shownAt_ = time;
    shown_ = shown;
    if (shown) {
        const RunPath& path = level_->GetPlayerMove().Path();
        const std::optional<RunPath::Cell> fault = path.Fault();
        bool faultNumbered = false;
        const std::vector<Cube*>& cubes = level_->GetAllCubesArray();
        for (std::uint32_t k = 0; k < cubes.size(); ++k) {
            // The path knows a cube by its index in this array, so the loop must not sort or
            // filter the cubes before asking.
            const std::optional<int> order = path.OrderOf(k);
            if (!order) continue;
            const IntVector3 cell = cubes[k]->Cell();
            const bool isFault = fault && fault->x == cell.x && fault->z == cell.z;
            faultNumbered |= isFault;
            Place(BadgeAt(used++), static_cast<float>(cell.x), static_cast<float>(cell.z), *order,
                  isFault, time);
        }
        // Into the water: the fault has no platform, and is the next cell reached.
        if (fault && !faultNumbered) {
            // With Reached() at 4 this badge reads 5 and starts growing after 0.16 s.
            Place(BadgeAt(used++), static_cast<float>(fault->x), static_cast<float>(fault->z),
                  path.Reached() + 1, true, time);
        }
    }
    // When no path is shown `used` is still 0, so this hides the whole pool.
    for (std::size_t k = used; k < badges_.size(); ++k) badges_[k].disc->SetActive(false);
}

}  // namespace vexlo
