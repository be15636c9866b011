/*
 * Owns the canvases and takes their widget trees through layout, input, updates and drawing. A
 * press goes to the control of the topmost widget under it, and that control is captured by
 * pointer id, so it also gets the later moves and the release wherever they happen. Keys and typed
 * text go to the focused widget. Captures and focus are kept as handles and looked up at each use,
 * with null handled as a widget that is gone. Hit tests, Tap, Dump and BuildDrawList run Layout
 * first, so they work on current rectangles.
 */
#include "engine/ui/ui_system.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace vexlo::ui {

namespace {

// The pointer id of taps made by Tap(), apart from the mouse and any finger.
constexpr std::int64_t TAP_POINTER_ID = 1'000'000;
constexpr float VISIBLE_ALPHA = 0.001f;

// True for the ancestor itself as well, which Tap needs when the widget it names is the topmost
// hit.
bool IsBelow(const Widget* widget, const Widget* ancestor) {
    for (const Widget* w = widget; w != nullptr; w = w->parent()) {
        if (w == ancestor) return true;
    }
    return false;
}

float RoundTenth(float v) {
    return std::round(v * 10.0f) / 10.0f;
}

}  // namespace

UiSystem::UiSystem(std::shared_ptr<GlyphAtlas> atlas)
    : atlas_(atlas ? std::move(atlas) : std::make_shared<GlyphAtlas>()) {}
UiSystem::~UiSystem() = default;

Canvas& UiSystem::AddCanvas(std::string name, int sortingOrder) {
    auto canvas = std::make_unique<Canvas>();
    canvas->name = std::move(name);
    canvas->sortingOrder = sortingOrder;
    canvases_.push_back(std::move(canvas));
    // Canvases are held by pointer, so this reference stays valid when the vector grows, until
    // RemoveCanvas destroys the canvas.
    return *canvases_.back();
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const auto& c) { return c.get() == &canvas; });
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> ordered;
    for (const auto& c : canvases_) ordered.push_back(c.get());
    // Lowest order first, which is the painting order. The stable sort keeps canvases of equal
    // order as they were added, so the later one lies on top.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return ordered;
}

void UiSystem::SetWindowSize(glm::vec2 windowSize) {
    windowSize_ = windowSize;
}

void UiSystem::Layout() {
    for (const auto& canvas : canvases_) canvas->LayoutForWindow(windowSize_);
}

// Walks active widgets, parents before children, in the order DrawWidget paints them. An inactive
// widget hides its whole subtree, and once blocksRaycasts is off it stays off for all below.
template <typename F>
void UiSystem::Visit(Widget& widget, const std::optional<Rect>& clip, bool blocks, F&& visit) {
    if (!widget.activeSelf()) return;
    blocks = blocks && widget.blocksRaycasts;
    visit(widget, clip, blocks);
    std::optional<Rect> childClip = clip;
    if (widget.clipChildren) {
        const Rect own = widget.WindowRect();
        // A widget's clip applies to its children, not to itself, and nested clips narrow each
        // other: 0 to 100 within 50 to 200 leaves 50 to 100.
        childClip = clip ? clip->Intersect(own) : own;
    }
    for (const auto& child : widget.children()) Visit(*child, childClip, blocks, visit);
}

std::vector<Widget*> UiSystem::WidgetsAt(glm::vec2 window) {
    Layout();
    std::vector<Widget*> hits;
    for (Canvas* canvas : canvases()) {
        Visit(*canvas, std::nullopt, true,
              [&](Widget& w, const std::optional<Rect>& clip, bool blocks) {
                  if (!blocks || !w.raycastTarget) return;
                  if (clip && !clip->Contains(window)) return;
                  if (w.ContainsWindowPoint(window)) hits.push_back(&w);
              });
    }
    // Widgets were collected in painting order, so reversing puts the topmost first, where callers
    // look with front().
    std::reverse(hits.begin(), hits.end());
    return hits;
}

// The nearest control at or above the hit, so a press on a label inside a button goes to the
// button.
Widget* UiSystem::ControlFor(Widget* hit) const {
    for (Widget* w = hit; w != nullptr; w = w->parent()) {
        if (w->isControl()) return w;
    }
    return nullptr;
}

Widget* UiSystem::PressedBy(std::int64_t pointerId) const {
    auto found = captures_.find(pointerId);
    return found == captures_.end() ? nullptr : found->second.control.get();
}

PointerInfo UiSystem::Pointer(const PointerEvent& event, const Widget& control) const {
    const glm::vec2 window{event.x, event.y};
    return {event.id, window, control.WindowToLocal(window).value_or(glm::vec2(0.0f))};
}

void UiSystem::Focus(Widget* widget) {
    Widget* old = focused_.get();
    if (old == widget) return;
    // Updated before the callbacks run, so a callback that asks for the same focus again returns
    // at the check above.
    focused_ = widget != nullptr ? widget->handle() : WidgetHandle();
    if (old != nullptr) old->OnFocusChanged(false);
    if (widget != nullptr) widget->OnFocusChanged(true);
    // Moving from one field straight to another reports true with the new rectangle, with no false
    // in between.
    if (onTextInputChanged) {
        if (widget != nullptr) {
            onTextInputChanged(true, widget->WindowRect());
        } else if (old != nullptr) {
            onTextInputChanged(false, Rect{});
        }
    }
}

bool UiSystem::HandlePointer(const PointerEvent& event) {
    const glm::vec2 window{event.x, event.y};
    if (event.phase == PointerPhase::Down) {
        const std::vector<Widget*> hits = WidgetsAt(window);
        // A press on nothing clears the focus and is not captured, so its later moves and release
        // also return false.
        if (hits.empty()) {
            Focus(nullptr);
            return false;
        }
        Widget* control = ControlFor(hits.front());
        // Stored even without a control: the empty handle makes the rest of the gesture count as
        // taken by the interface.
        captures_[event.id] = {control != nullptr ? control->handle() : WidgetHandle()};
        Focus(control != nullptr && control->focusable() ? control : nullptr);
        if (control != nullptr) control->OnPointerDown(Pointer(event, *control));
        return true;
    }
    auto capture = captures_.find(event.id);
    if (capture == captures_.end()) return false;
    Widget* control = capture->second.control.get();
    // The control is read out first, because erasing invalidates the iterator. Erasing before the
    // null check frees the id even when the control is gone.
    if (event.phase == PointerPhase::Up) captures_.erase(capture);
    if (control == nullptr) return true;
    const std::vector<Widget*> hits = WidgetsAt(window);
    // Asks for the topmost hit, so a control that is covered at this point counts as outside
    // although its rectangle contains the pointer.
    const bool inside = !hits.empty() && ControlFor(hits.front()) == control;
    if (event.phase == PointerPhase::Move) {
        control->OnPointerDrag(Pointer(event, *control), inside);
    } else {
        control->OnPointerUp(Pointer(event, *control), inside);
    }
    return true;
}

bool UiSystem::HandleEvent(const InputEvent& event) {
    if (const auto* pointer = std::get_if<PointerEvent>(&event)) return HandlePointer(*pointer);
    if (const auto* resize = std::get_if<ResizeEvent>(&event)) {
        SetWindowSize({static_cast<float>(resize->width), static_cast<float>(resize->height)});
        // Reported as not taken, so the caller can still act on the new size.
        return false;
    }
    Widget* field = focused_.get();
    if (field == nullptr) return false;
    bool taken = false;
    if (const auto* key = std::get_if<KeyEvent>(&event)) taken = field->OnKey(*key);
    if (const auto* text = std::get_if<TextInputEvent>(&event)) taken = field->OnTextInput(*text);
    // Handling the key may have ended the field's wish for focus; dropping it here closes text
    // input without waiting for Update.
    if (!field->wantsFocus()) Focus(nullptr);
    return taken;
}

Widget* UiSystem::Find(std::string_view path) {
    for (Canvas* canvas : canvases()) {
        if (canvas->name == path) return canvas;
        if (Widget* found = canvas->Find(path)) return found;
    }
    return nullptr;
}

Result<Done> UiSystem::Tap(std::string_view path) {
    Layout();
    Widget* widget = Find(path);
    const std::string name(path);
    if (widget == nullptr) return Error{"No widget named " + name};
    if (!widget->activeInHierarchy()) return Error{name + " is hidden"};
    const auto corners = widget->WindowCorners();
    // The mean of the corners is the centre even when the widget is rotated.
    const glm::vec2 centre = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    if (!Rect{0, 0, windowSize_.x, windowSize_.y}.Contains(centre))
        return Error{name + " is off screen"};
    const std::vector<Widget*> hits = WidgetsAt(centre);
    Widget* control = ControlFor(widget);
    // The topmost hit may be a child of the named widget or share its control, so a label on a
    // button can be tapped by its own path.
    const bool reaches =
        !hits.empty() && (IsBelow(hits.front(), widget) ||
                          (control != nullptr && ControlFor(hits.front()) == control));
    if (!reaches) {
        return Error{
            name + " is covered by " +
            (hits.empty() ? std::string("nothing that takes taps") : hits.front()->Path())};
    }
    if (control != nullptr && !control->pressable()) return Error{name + " is not pressable"};
    HandlePointer({PointerPhase::Down, TAP_POINTER_ID, centre.x, centre.y});
    HandlePointer({PointerPhase::Up, TAP_POINTER_ID, centre.x, centre.y});
    return Done{};
}

std::vector<WidgetInfo> UiSystem::Dump() {
    Layout();
    const Rect screen{0, 0, windowSize_.x, windowSize_.y};
    std::vector<WidgetInfo> infos;
    for (Canvas* canvas : canvases()) {
        Visit(*canvas, std::nullopt, true, [&](Widget& w, const std::optional<Rect>& clip, bool) {
            if (&w == canvas || w.name.empty()) return;
            if (w.EffectiveAlpha() * w.color.a <= VISIBLE_ALPHA) return;
            const Rect rect = w.WindowRect();
            Rect visible = rect.Intersect(screen);
            // Decides only whether the widget is listed; the reported rectangle is the full one,
            // even for a row scrolled half out of view.
            if (clip) visible = visible.Intersect(*clip);
            if (visible.empty()) return;
            infos.push_back({w.Path(),
                             w.shownText(),
                             w.isControl() && w.pressable(),
                             {RoundTenth(rect.x), RoundTenth(rect.y), RoundTenth(rect.width),
                              RoundTenth(rect.height)}});
        });
    }
    return infos;
}

std::string UiSystem::DumpJson() {
    nlohmann::json out = nlohmann::json::array();
    for (const WidgetInfo& info : Dump()) {
        out.push_back({{"name", info.name},
                       {"text", info.text},
                       {"pressable", info.pressable},
                       {"rect", {info.rect.x, info.rect.y, info.rect.width, info.rect.height}}});
    }
    // Invalid UTF-8 in a name or text is replaced; the library's default handler would throw.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void UiSystem::Update(float deltaSeconds) {
    for (Canvas* canvas : canvases()) {
        Visit(*canvas, std::nullopt, true,
              [&](Widget& w, const std::optional<Rect>&, bool) { w.Update(deltaSeconds); });
    }
    // Checked after the updates, so a field hidden during this frame loses focus in the same
    // frame.
    if (Widget* field = focused_.get();
        field != nullptr && (!field->activeInHierarchy() || !field->wantsFocus())) {
        Focus(nullptr);
    }
}

void UiSystem::DrawWidget(Widget& widget, DrawContext& context, float parentAlpha) {
    if (!widget.activeSelf()) return;
    // Alpha multiplies down the tree: 0.5 within 0.5 draws at 0.25, and at zero the whole subtree
    // is skipped.
    const float alpha = parentAlpha * widget.alpha;
    if (alpha <= 0.0f) return;
    context.alpha = alpha;
    widget.Draw(context);
    // Pushed after the widget's own drawing, so that only its children are clipped, as in Visit.
    if (widget.clipChildren) context.list.PushClip(widget.WindowRect());
    for (const auto& child : widget.children()) DrawWidget(*child, context, alpha);
    if (widget.clipChildren) context.list.PopClip();
}

const DrawList& UiSystem::BuildDrawList() {
    Layout();
    // A glyph that overflows the atlas empties it; the frame is then drawn again from scratch.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::uint64_t generation = atlas_->generation();
        drawList_.Clear();
        DrawContext context(drawList_, *atlas_);
        for (Canvas* canvas : canvases()) DrawWidget(*canvas, context, 1.0f);
        // An unchanged generation means the atlas was not emptied on the way, so the glyph quads
        // in the list still match its contents.
        if (atlas_->generation() == generation) break;
    }
    return drawList_;
}

}  // namespace vexlo::ui
