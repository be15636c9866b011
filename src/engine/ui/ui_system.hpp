// The interface of a screen: its canvases, pointer and keyboard routing, the widgets under a
// point, lookup and taps by name for scripts, the dump of what is visible, and the frame's draw
// list.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/util/result.hpp"
#include "engine/platform/input_event.hpp"
#include "engine/text/glyph_atlas.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/draw_list.hpp"

namespace vexlo::ui {

// One visible widget as scripts see it.
struct WidgetInfo {
    std::string name;  // path of named widgets, canvas first: "levelScreen/startButton"
    std::string text;  // as shown, without markup
    bool pressable = false;
    Rect rect;  // window pixels, y down
};

class UiSystem final {
  public:
    // Screens share one atlas for the whole run so glyphs drawn once stay drawn; without one the
    // system makes its own.
    explicit UiSystem(std::shared_ptr<GlyphAtlas> atlas = nullptr);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    Canvas& AddCanvas(std::string name, int sortingOrder = 0);
    void RemoveCanvas(Canvas& canvas);
    // In drawing order (lowest sorting order first).
    std::vector<Canvas*> canvases() const;

    // The window size in window pixels (what pointer events use).
    void SetWindowSize(glm::vec2 windowSize);
    glm::vec2 windowSize() const { return windowSize_; }
    // Recomputes every widget's rectangle; the calls below do it themselves.
    void Layout();

    // Routes one input event; true when the interface took it (a pointer that went down on a
    // widget, its moves and release, keys and text for a focused field).
    bool HandleEvent(const InputEvent& event);
    // Widgets that catch pointers at a window point, topmost first.
    std::vector<Widget*> WidgetsAt(glm::vec2 window);
    bool IsPointerOverUi(glm::vec2 window) { return !WidgetsAt(window).empty(); }
    // The widget a pointer is holding down, if any.
    Widget* PressedBy(std::int64_t pointerId) const;

    Widget* focused() const { return focused_.get(); }
    void Focus(Widget* widget);
    // Called with true when a text field starts editing (with its window rectangle, for the
    // on-screen keyboard or IME window) and with false when it stops.
    std::function<void(bool, const Rect&)> onTextInputChanged;

    // The first widget (by drawing order) whose path ends with `path`.
    Widget* Find(std::string_view path);
    // Presses and releases a pointer at the centre of the widget, as a finger would; fails when the
    // widget is missing, hidden, off screen or covered by another.
    Result<Done> Tap(std::string_view path);

    // Every visible named widget, in drawing order.
    std::vector<WidgetInfo> Dump();
    // The same as a JSON array of {"name", "text", "pressable", "rect": [x, y, w, h]}.
    std::string DumpJson();

    // Per-frame animations of the widgets (pressed dips, carets, switches).
    void Update(float deltaSeconds);
    // The frame's quads; glyphs are added to the atlas as needed.
    const DrawList& BuildDrawList();
    GlyphAtlas& atlas() { return *atlas_; }

  private:
    struct Capture {
        WidgetHandle control;  // may be empty: the pointer went down on a widget that is no control
    };

    template <typename F>
    void Visit(Widget& widget, const std::optional<Rect>& clip, bool blocks, F&& visit);
    void DrawWidget(Widget& widget, DrawContext& context, float parentAlpha);
    Widget* ControlFor(Widget* hit) const;
    PointerInfo Pointer(const PointerEvent& event, const Widget& control) const;
    bool HandlePointer(const PointerEvent& event);

    std::vector<std::unique_ptr<Canvas>> canvases_;
    glm::vec2 windowSize_{1080.0f, 1920.0f};
    std::map<std::int64_t, Capture> captures_;
    WidgetHandle focused_;
    std::shared_ptr<GlyphAtlas> atlas_;
    DrawList drawList_;
};

}  // namespace vexlo::ui
