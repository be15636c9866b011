/*
 * Keeps the widget tree and works out where each widget lies in the window. A parent owns its
 * children, while the child's pointer back up drives the path and the inherited switches and
 * opacity. Layout runs from the root down, storing a size and a local-to-window matrix in each
 * widget. Point conversion, bounds and hit tests only read those two values, so they answer for
 * the last layout, not for a rect changed since.
 */
#include "engine/ui/widget.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace vexlo::ui {

namespace {

// The widget's path ends with `path` at a '/' boundary.
bool PathEndsWith(std::string_view full, std::string_view path) {
    // The size check comes first because the subtractions below are unsigned and would wrap. The
    // '/' test keeps "startButton" from matching "menu/restartButton", where the character before
    // the match is 'e'.
    if (path.empty() || full.size() < path.size()) return false;
    if (full.substr(full.size() - path.size()) != path) return false;
    return full.size() == path.size() || full[full.size() - path.size() - 1] == '/';
}

// Searches depth first, testing a child before its subtree, so the first match is also the first
// in drawing order. An unnamed child is not tested, since its Path() is that of its nearest named
// ancestor and it could be returned in that ancestor's place; its children are still searched.
Widget* FindBelow(Widget& widget, std::string_view path) {
    for (const auto& child : widget.children()) {
        if (!child->name.empty() && PathEndsWith(child->Path(), path)) return child.get();
        if (Widget* found = FindBelow(*child, path)) return found;
    }
    return nullptr;
}

}  // namespace

// The widget holds the sole lasting owner of the token. Handles keep weak pointers to it, so they
// yield null once the widget is gone.
Widget::Widget() : token_(std::make_shared<Widget*>(this)) {}

Widget::~Widget() = default;

Widget& Widget::Adopt(std::unique_ptr<Widget> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
}

void Widget::Destroy(Widget& child) {
    // Looks at direct children only; a deeper descendant or a stranger leaves the tree unchanged.
    auto found = std::find_if(children_.begin(), children_.end(),
                              [&](const auto& c) { return c.get() == &child; });
    if (found != children_.end()) children_.erase(found);
}

void Widget::SetSiblingIndex(std::size_t index) {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    auto self = std::find_if(siblings.begin(), siblings.end(),
                             [&](const auto& c) { return c.get() == this; });
    // Ownership is taken out first, so the erase drops an empty slot instead of destroying this
    // widget.
    std::unique_ptr<Widget> owned = std::move(*self);
    siblings.erase(self);
    // The index counts the siblings left after removal: moving A to 2 in A B C D gives B C A D.
    // Larger values are clamped to the end, which SetAsLastSibling relies on when it passes the
    // full count.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

void Widget::SetAsLastSibling() {
    if (parent_ != nullptr) SetSiblingIndex(parent_->children_.size());
}

Widget* Widget::Find(std::string_view path) {
    return FindBelow(*this, path);
}

std::string Widget::Path() const {
    std::string path = name;
    for (const Widget* up = parent_; up != nullptr; up = up->parent_) {
        // Unnamed groups add no segment, so wrapping widgets in one leaves their paths unchanged.
        if (up->name.empty()) continue;
        path = path.empty() ? up->name : up->name + "/" + path;
    }
    return path;
}

bool Widget::activeInHierarchy() const {
    for (const Widget* w = this; w != nullptr; w = w->parent_) {
        if (!w->active_) return false;
    }
    return true;
}

float Widget::EffectiveAlpha() const {
    float a = 1.0f;
    // Opacity multiplies along the chain: 0.5 inside a parent of 0.5 gives 0.25.
    for (const Widget* w = this; w != nullptr; w = w->parent_) a *= w->alpha;
    return a;
}

bool Widget::EffectiveInteractable() const {
    for (const Widget* w = this; w != nullptr; w = w->parent_) {
        if (!w->interactable) return false;
    }
    return true;
}

bool Widget::EffectiveBlocksRaycasts() const {
    for (const Widget* w = this; w != nullptr; w = w->parent_) {
        if (!w->blocksRaycasts) return false;
    }
    return true;
}

glm::vec2 Widget::LocalToWindow(glm::vec2 local) const {
    const glm::vec4 p = world_ * glm::vec4(local, 0.0f, 1.0f);
    return {p.x, p.y};
}

std::optional<glm::vec2> Widget::WindowToLocal(glm::vec2 window) const {
    // The widget's plane seen straight on: the x and y columns of its matrix.
    const float a = world_[0][0];
    // glm indexes the column first, so this is the y axis's share of window x.
    const float b = world_[1][0];
    const float c = world_[0][1];
    const float d = world_[1][1];
    const float det = a * d - b * c;
    // A widget scaled to zero or turned edge-on has no inverse, and dividing by its determinant
    // would blow up.
    if (std::abs(det) < 1e-9f) return std::nullopt;
    const glm::vec2 p = window - glm::vec2(world_[3][0], world_[3][1]);
    // Inverse of the 2x2 part. With scale 2 and y flipped, a = 2, d = -2 and det = -4, so an
    // offset of (10, -6) becomes local (5, 3).
    return glm::vec2((d * p.x - b * p.y) / det, (-c * p.x + a * p.y) / det);
}

std::array<glm::vec2, 4> Widget::WindowCorners() const {
    const glm::vec2 lo = localMin();
    const glm::vec2 hi = localMax();
    return {LocalToWindow(lo), LocalToWindow({hi.x, lo.y}), LocalToWindow(hi),
            LocalToWindow({lo.x, hi.y})};
}

Rect Widget::WindowRect() const {
    const auto corners = WindowCorners();
    // Starting from a real corner rather than zero keeps the window origin out of the bounds.
    glm::vec2 lo = corners[0];
    glm::vec2 hi = corners[0];
    for (const glm::vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Widget::ContainsWindowPoint(glm::vec2 window) const {
    // A widget seen edge-on (a card mid-flip) covers less than a pixel and takes no pointer.
    const float projectedArea =
        std::abs(world_[0][0] * world_[1][1] - world_[1][0] * world_[0][1]) * size_.x * size_.y;
    if (projectedArea < 1.0f) return false;
    const auto local = WindowToLocal(window);
    if (!local) return false;
    const glm::vec2 lo = localMin();
    const glm::vec2 hi = localMax();
    // Edges count as inside, so a point on a border shared by two widgets hits both.
    return local->x >= lo.x && local->y >= lo.y && local->x <= hi.x && local->y <= hi.y;
}

void Widget::Draw(DrawContext&) const {}

void Widget::LayoutInParent(glm::vec2 parentSize, glm::vec2 parentPivot,
                            const glm::mat4& parentWorld) {
    // Local coordinates have their origin at the pivot. For a parent 1000 wide with pivot 0.5, the
    // left edge is -500; anchors 0 and 1 span -500 to 500, and a sizeDelta of -40 makes this
    // widget 960 wide. Where both anchors coincide, sizeDelta alone is the size.
    const glm::vec2 parentMin = -parentSize * parentPivot;
    const glm::vec2 anchorLow = parentMin + rect.anchorMin * parentSize;
    const glm::vec2 anchorHigh = parentMin + rect.anchorMax * parentSize;
    size_ = anchorHigh - anchorLow + rect.sizeDelta;
    const glm::vec2 pivotPosition =
        anchorLow + (anchorHigh - anchorLow) * rect.pivot + rect.anchoredPosition;

    glm::mat4 local = glm::translate(glm::mat4(1.0f), glm::vec3(pivotPosition, 0.0f));
    // Turned about z first, then x, then y, so a card flip (y) turns whatever is on the card.
    local = glm::rotate(local, glm::radians(rect.localEulerAngles.y), glm::vec3(0, 1, 0));
    // Each glm call multiplies on the right, so the steps reach a point in reverse: scale first,
    // translation last.
    local = glm::rotate(local, glm::radians(rect.localEulerAngles.x), glm::vec3(1, 0, 0));
    local = glm::rotate(local, glm::radians(rect.localEulerAngles.z), glm::vec3(0, 0, 1));
    local = glm::scale(local, rect.localScale * extraScale());
    LayoutAsRoot(size_, parentWorld * local);
}

void Widget::LayoutAsRoot(glm::vec2 size, const glm::mat4& world) {
    size_ = size;
    world_ = world;
    // Size and matrix must be stored before this loop, because the children are placed from them.
    // Inactive children are laid out too.
    for (const auto& child : children_) child->LayoutInParent(size_, rect.pivot, world_);
}

}  // namespace vexlo::ui
