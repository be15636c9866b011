// A node of the interface tree: a rectangle placed by its RectTransform, with children drawn
// after (above) it. Images, texts and controls derive from it; a bare Widget groups others.
#pragma once

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/input_event.hpp"
#include "engine/ui/rect_transform.hpp"

namespace vexlo::ui {

class DrawContext;
class UiSystem;
class Widget;

// A reference to a widget that notices when the widget is destroyed.
class WidgetHandle final {
  public:
    WidgetHandle() = default;
    explicit WidgetHandle(std::weak_ptr<Widget*> token) : token_(std::move(token)) {}
    Widget* get() const {
        auto token = token_.lock();
        return token ? *token : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const WidgetHandle& a, const WidgetHandle& b) {
        return a.get() == b.get();
    }

  private:
    std::weak_ptr<Widget*> token_;
};

// A pointer as a control sees it: where it is in window pixels and in the control's own units.
struct PointerInfo {
    std::int64_t id = MOUSE_POINTER_ID;
    glm::vec2 window{0.0f};
    glm::vec2 local{0.0f};  // canvas units from the pivot, y up
};

class Widget {
  public:
    Widget();
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // --- Tree ---
    template <typename T = Widget>
    T& Add(std::string childName) {
        auto child = std::make_unique<T>();
        T& ref = *child;
        child->name = std::move(childName);
        Adopt(std::move(child));
        return ref;
    }
    Widget& Adopt(std::unique_ptr<Widget> child);
    // Removes and destroys a child (and everything below it).
    void Destroy(Widget& child);
    Widget* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Widget>>& children() const { return children_; }
    // Drawing order among siblings: later siblings are drawn on top.
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    // The first widget below this one whose path ends with `path` ("panel/startButton").
    Widget* Find(std::string_view path);
    template <typename T>
    T* FindAs(std::string_view path) {
        return dynamic_cast<T*>(Find(path));
    }
    // Names of this widget and its named ancestors, outermost first, joined with '/'.
    std::string Path() const;
    WidgetHandle handle() const { return WidgetHandle(token_); }

    // --- State ---
    std::string name;
    RectTransform rect;
    // The widget's own tint; multiplied into what it draws.
    glm::vec4 color{1.0f};
    // Group opacity, multiplied down through the children.
    float alpha = 1.0f;
    // Group switch: false makes every control at or below this widget unpressable.
    bool interactable = true;
    // Group switch: false lets pointers pass through this widget and everything below it.
    bool blocksRaycasts = true;
    // Whether this widget itself catches pointers (a backdrop, a button, a tile).
    bool raycastTarget = false;
    // Clips the children's drawing and pointer hits to this widget's rectangle.
    bool clipChildren = false;

    void SetActive(bool on) { active_ = on; }
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    float EffectiveAlpha() const;
    bool EffectiveInteractable() const;
    bool EffectiveBlocksRaycasts() const;

    // --- Geometry (valid after the UiSystem's layout pass) ---
    glm::vec2 size() const { return size_; }
    // The rectangle in local units: from -size * pivot to size * (1 - pivot).
    glm::vec2 localMin() const { return -size_ * rect.pivot; }
    glm::vec2 localMax() const { return size_ * (glm::vec2(1.0f) - rect.pivot); }
    // Local canvas units (pivot at the origin, y up) to window pixels (y down).
    const glm::mat4& worldMatrix() const { return world_; }
    glm::vec2 LocalToWindow(glm::vec2 local) const;
    std::optional<glm::vec2> WindowToLocal(glm::vec2 window) const;
    // Corners in window pixels: bottom-left, bottom-right, top-right, top-left of the rectangle.
    std::array<glm::vec2, 4> WindowCorners() const;
    // The axis-aligned bounds of the corners in window pixels.
    Rect WindowRect() const;
    bool ContainsWindowPoint(glm::vec2 window) const;

    // --- Behaviour for derived widgets ---
    // Draws this widget only (the UiSystem draws the children).
    virtual void Draw(DrawContext& context) const;
    // The text as the player reads it (empty when the widget shows none).
    virtual std::string shownText() const { return {}; }
    // Controls take pointers; the press goes to the nearest control at or above the widget hit.
    virtual bool isControl() const { return false; }
    // A control that would react to a tap now.
    virtual bool pressable() const { return false; }
    virtual void OnPointerDown(const PointerInfo&) {}
    virtual void OnPointerDrag(const PointerInfo&, bool /*inside*/) {}
    // `inside`: released over the control it went down on, which makes it a click.
    virtual void OnPointerUp(const PointerInfo&, bool /*inside*/) {}
    // Keyboard focus (text fields).
    virtual bool focusable() const { return false; }
    // Asked after each key: false hands the focus back (a field that just ended its edit).
    virtual bool wantsFocus() const { return focusable(); }
    virtual void OnFocusChanged(bool /*focused*/) {}
    virtual bool OnKey(const KeyEvent&) { return false; }
    virtual bool OnTextInput(const TextInputEvent&) { return false; }
    virtual void Update(float /*deltaSeconds*/) {}
    // Extra transform applied about the pivot after the widget's own (a pressed button's dip).
    virtual glm::vec3 extraScale() const { return glm::vec3(1.0f); }

    // Computes size and matrices of this widget and its subtree inside the parent's rectangle.
    void LayoutInParent(glm::vec2 parentSize, glm::vec2 parentPivot, const glm::mat4& parentWorld);

  protected:
    // For roots (canvases): fixes this widget's size and matrix, then lays out the children.
    void LayoutAsRoot(glm::vec2 size, const glm::mat4& world);

  private:
    friend class UiSystem;

    Widget* parent_ = nullptr;
    std::vector<std::unique_ptr<Widget>> children_;
    bool active_ = true;
    glm::vec2 size_{0.0f};
    glm::mat4 world_{1.0f};
    std::shared_ptr<Widget*> token_;
};

}  // namespace vexlo::ui
