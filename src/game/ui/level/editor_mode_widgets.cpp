/*
 * Builds the widgets of creation mode under one parent, registers them with the level screen at a
 * portrait and a landscape place each, and plays their looks through the tween engine. The
 * constructor does all the building, and the other methods only change what it made. The tools are
 * handled by index, so the tables of looks and elements, the `tools` array and the tween targets
 * must keep the same order. Each animation has its own tween target, which is killed before a new
 * one starts, so that two tweens of the same kind never drive one value.
 */
#include "game/ui/level/editor_mode_widgets.hpp"

namespace vexlo {

namespace {

using E = LevelUiElement;

constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 INK{0.17f, 0.22f, 0.36f, 1.0f};
constexpr glm::vec4 TOOL_COLOR{0.98f, 0.97f, 0.93f, 1.0f};
constexpr glm::vec4 TOOL_LIP{0.55f, 0.58f, 0.66f, 1.0f};
constexpr glm::vec4 TOGGLE_COLOR{0.40f, 0.78f, 0.62f, 1.0f};
constexpr glm::vec4 TOGGLE_LIP{0.16f, 0.46f, 0.34f, 1.0f};
constexpr glm::vec4 HISTORY_COLOR{0.58f, 0.56f, 0.93f, 1.0f};
constexpr glm::vec4 HISTORY_LIP{0.29f, 0.27f, 0.60f, 1.0f};

constexpr glm::vec2 TOOL_SIZE{128.0f, 128.0f};
// Between the middles of neighbouring tools in the portrait row: five tools of 128 span 4 * 186 +
// 128 = 872, which fits the panel's width of 960.
constexpr float TOOL_GAP = 186.0f;
// The landscape palette: its middle from the left edge's middle, and the distance between the
// middles of two tools side by side and of two rows.
constexpr glm::vec2 PALETTE_CENTRE{230.0f, -15.0f};
// Two columns span 190 + 128 = 318 and three rows 2 * 185 + 128 = 498, inside the landscape panel
// of 400 by 560.
constexpr glm::vec2 PALETTE_GAP{190.0f, 185.0f};

struct ToolLook {
    const char* name;
    art::IconId icon;
};

// The constructor picks these by fixed index for the button members, so a changed order here would
// give a member another tool's name and picture.
constexpr std::array<ToolLook, 5> TOOL_LOOKS = {{
    {"newCubeButton", art::IconId::ToolStone},
    {"newFallingCubeButton", art::IconId::ToolWooden},
    {"newTeleportButton", art::IconId::ToolTeleporter},
    {"newEndCubeButton", art::IconId::ToolEnd},
    {"deleteButton", art::IconId::ToolDelete},
}};

// Matched by index with `tools` when the slots are registered; a different order would put buttons
// into each other's slots.
constexpr std::array<E, 5> TOOL_ELEMENTS = {E::NewCubeButton, E::NewFallingCubeButton,
                                            E::NewTeleportButton, E::NewEndCubeButton,
                                            E::DeleteButton};

// Needs the button's first child to be its ui::Image, as the cast is unchecked; anything else
// added to a button has to come after that picture. Without icons only the size is set and the
// image's active state is left alone.
void Picture(ui::Button& button, UiIcons* icons, art::IconId icon, float size, glm::vec4 tint) {
    auto& image = static_cast<ui::Image&>(*button.children().front());
    image.rect.sizeDelta = glm::vec2(size);
    if (icons != nullptr) {
        SetIcon(image, icons, icon, tint);
        image.SetActive(true);
    }
}

ui::Button& AddTool(ui::Widget& parent, const ToolLook& look, UiIcons* icons) {
    ui::Button& button =
        LevelScreenWidgets::AddRoundButton(parent, look.name, TOOL_SIZE, TOOL_COLOR, TOOL_LIP);
    button.cornerRadius = 40.0f;
    button.outlineWidth = 7.0f;
    Picture(button, icons, look.icon, 92.0f, WHITE);
    return button;
}

// The count still available, in a small badge at the tool's upper right corner.
ui::Text& AddCounter(ui::Button& tool, const char* name, const Font* font) {
    // The badge itself has no name; `name` goes to the text inside, which is what the caller gets
    // back. It is added after the tool's picture, which therefore stays the first child that
    // Picture expects.
    ui::Image& badge = tool.Add<ui::Image>("");
    badge.rect = ui::RectTransform::Anchored({1.0f, 1.0f}, {-8.0f, -8.0f}, {74.0f, 58.0f});
    badge.color = INK;
    // Half the height of 58, which makes the ends round.
    badge.cornerRadius = 29.0f;
    badge.outlineWidth = 4.0f;
    badge.outlineColor = WHITE;
    // Taps on the badge should go to the tool under it, not stop here.
    badge.raycastTarget = false;
    ui::Text& text = badge.Add<ui::Text>(name);
    text.rect = ui::RectTransform::Stretched(4.0f);
    text.font = font;
    text.FitOnOneLine(40.0f, 20.0f);
    text.richText = false;
    text.color = WHITE;
    return text;
}

// Returns the text, not the pill around it. Code that places or hides the whole pill has to go
// through the text's parent(), as the constructor and SetCreationMode do, so the text must stay a
// direct child of the pill.
ui::Text& AddSolvabilityPill(ui::Widget& parent, const Font* font) {
    ui::Image& pill = parent.Add<ui::Image>("");
    pill.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 76.0f});
    pill.color = {1.0f, 1.0f, 1.0f, 0.88f};
    pill.cornerRadius = 38.0f;
    pill.raycastTarget = false;
    ui::Text& text = pill.Add<ui::Text>("solvabilityText");
    text.rect = ui::RectTransform::Stretched(10.0f);
    text.font = font;
    text.FitOnOneLine(40.0f, 22.0f);
    text.color = INK;
    return text;
}

// `y` is the offset from the panel's middle. The two fields use -20 and -140, which leaves 20
// units between them at a height of 100.
ui::InputField& AddNameField(ui::Widget& panel, const char* name, const Font* font, float y) {
    ui::InputField& field = panel.Add<ui::InputField>(name);
    field.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {0.0f, y}, {640.0f, 100.0f});
    field.font = font;
    field.fontSize = 50.0f;
    field.color = {0.93f, 0.95f, 0.98f, 1.0f};
    field.cornerRadius = 50.0f;
    field.textColor = INK;
    field.SetCharacterLimit(24);
    return field;
}

}  // namespace

// Members are initialised in the order the header declares them, not in the order of this list.
// The counters need their tool buttons, and the name fields and the greeting need the prompt, so
// those declarations must stay ahead of what uses them.
EditorModeWidgets::EditorModeWidgets(ui::Widget& parent, LevelScreenWidgets& screen,
                                     UiIcons* icons, PopupPrompt::Services popupServices,
                                     TweenEngine& tweens)
    : toggleModeButton(LevelScreenWidgets::AddRoundButton(parent, "toggleModeButton",
                                                          {170.0f, 170.0f}, TOGGLE_COLOR,
                                                          TOGGLE_LIP)),
      creationButtonsBackground(parent.Add<ui::Image>("")),
      newCubeButton(AddTool(parent, TOOL_LOOKS[0], icons)),
      newFallingCubeButton(AddTool(parent, TOOL_LOOKS[1], icons)),
      newTeleportButton(AddTool(parent, TOOL_LOOKS[2], icons)),
      newEndCubeButton(AddTool(parent, TOOL_LOOKS[3], icons)),
      deleteButton(AddTool(parent, TOOL_LOOKS[4], icons)),
      newCubeNumberText(AddCounter(newCubeButton, "newCubeNumberText", popupServices.font)),
      newFallingCubeNumberText(
          AddCounter(newFallingCubeButton, "newFallingCubeNumberText", popupServices.font)),
      newTeleportNumberText(
          AddCounter(newTeleportButton, "newTeleportNumberText", popupServices.font)),
      undoButton(LevelScreenWidgets::AddRoundButton(parent, "undoButton", {140.0f, 140.0f},
                                                    HISTORY_COLOR, HISTORY_LIP)),
      redoButton(LevelScreenWidgets::AddRoundButton(parent, "redoButton", {140.0f, 140.0f},
                                                    HISTORY_COLOR, HISTORY_LIP)),
      solvabilityText(AddSolvabilityPill(parent, popupServices.font)),
      chooseCreatorNamePopupPrompt(popupServices, "chooseCreatorNamePopupPrompt", AppearFrom::Top,
                                   true),
      levelCreatorInputField(AddNameField(chooseCreatorNamePopupPrompt.popupPanelRectTransform,
                                          "levelCreatorInputField", popupServices.font, -20.0f)),
      levelCreatorInputField2(AddNameField(chooseCreatorNamePopupPrompt.popupPanelRectTransform,
                                           "levelCreatorInputField2", popupServices.font,
                                           -140.0f)),
      greetingText(chooseCreatorNamePopupPrompt.promptText),
      tweens_(tweens),
      icons_(icons) {
    // Filled here because `tools` is declared before the button references, which are not yet
    // bound when it is initialised. SelectTool finds a tool by its enum value, so the order has to
    // follow LevelEditorTool.
    tools = {&newCubeButton, &newFallingCubeButton, &newTeleportButton, &newEndCubeButton,
             &deleteButton};
    creationButtonsBackground.color = {1.0f, 1.0f, 1.0f, PANEL_ALPHA};
    creationButtonsBackground.cornerRadius = 60.0f;
    // Only a backdrop: it must not take the pointer.
    creationButtonsBackground.raycastTarget = false;
    // The portrait size; ApplyLayout swaps it when the orientation changes.
    creationButtonsBackground.rect =
        ui::RectTransform::Anchored({0.5f, 0.5f}, {0.0f, 0.0f}, {960.0f, 210.0f});
    // Play is the picture for edit mode; ShowToggleFor changes it later.
    Picture(toggleModeButton, icons, art::IconId::Play, 96.0f, WHITE);
    Picture(undoButton, icons, art::IconId::Retry, 80.0f, WHITE);
    Picture(redoButton, icons, art::IconId::Retry, 80.0f, WHITE);
    // Redo's arrow turns the other way.
    static_cast<ui::Image&>(*redoButton.children().front()).rect.localScale.x = -1.0f;

    // The second field only echoes the name; the prompt's text greets with it.
    levelCreatorInputField2.interactable = false;
    // Scripts and checks find the prompt's accept button by this name.
    chooseCreatorNamePopupPrompt.acceptImage->name = "acceptButton";
    chooseCreatorNamePopupPrompt.popupPanelRectTransform.rect.sizeDelta = {860.0f, 620.0f};
    ui::Text& prompt = chooseCreatorNamePopupPrompt.promptText;
    prompt.rect = ui::RectTransform::Anchored({0.5f, 1.0f}, {0.0f, -120.0f}, {780.0f, 190.0f});
    prompt.fontSize = 48.0f;
    // A long greeting may shrink from 48 down to 26 to stay inside its box.
    prompt.autoShrink = true;
    prompt.minFontSize = 26.0f;

    // Portrait: the tools in a row over the bottom bar, undo and redo where the start button
    // rests in play mode, the toggle under the hints button, the pill under the creator.
    // Landscape: the tools in a palette of two columns on the left (a single column of five
    // has no room between the count badge and the back button), the rest at the right.
    for (std::size_t k = 0; k < tools.size(); ++k) {
        // Centres the row on the middle tool: k = 0 gives -372, k = 2 gives 0 and k = 4 gives 372.
        const float offset = (static_cast<float>(k) - 2.0f) * TOOL_GAP;
        // Whole-number division: the tools fall on rows 0, 0, 1, 1 and 2.
        const auto row = static_cast<float>(k / 2);
        // The delete tool, alone on the last row, sits in the middle.
        const float column = k == tools.size() - 1 ? 0.5f : static_cast<float>(k % 2);
        // Row 0 lies above the centre and row 2 below it. The first tool lands at (230 - 95, -15 +
        // 185) = (135, 170), the delete tool at (230, -15 - 185) = (230, -200).
        const glm::vec2 inPalette = PALETTE_CENTRE + glm::vec2((column - 0.5f) * PALETTE_GAP.x,
                                                               (1.0f - row) * PALETTE_GAP.y);
        screen.AddElement(TOOL_ELEMENTS[k], *tools[k], {{0.5f, 0.0f}, {offset, 340.0f}},
                          {{0.0f, 0.5f}, inPalette});
    }
    screen.AddElement(E::CreationButtonsBackground, creationButtonsBackground,
                      {{0.5f, 0.0f}, {0.0f, 340.0f}}, {{0.0f, 0.5f}, PALETTE_CENTRE});
    screen.AddElement(E::ToggleModeButton, toggleModeButton, {{1.0f, 1.0f}, {-120.0f, -300.0f}},
                      {{1.0f, 1.0f}, {-120.0f, -300.0f}});
    screen.AddElement(E::UndoButton, undoButton, {{0.5f, 0.0f}, {-100.0f, 140.0f}},
                      {{1.0f, 0.0f}, {-420.0f, 140.0f}});
    screen.AddElement(E::RedoButton, redoButton, {{0.5f, 0.0f}, {100.0f, 140.0f}},
                      {{1.0f, 0.0f}, {-240.0f, 140.0f}});
    // The pill is registered, not the text, so that both move together.
    screen.AddElement(E::SolvabilityText, *solvabilityText.parent(),
                      {{0.5f, 1.0f}, {0.0f, -320.0f}}, {{1.0f, 1.0f}, {-560.0f, -118.0f}});
    // A duration of 0 sets the look directly, so the first tool is already highlighted without an
    // animation.
    SelectTool(LevelEditorTool::DefaultCube, 0.0f);
}

// For the solvability text the parent pill is switched, otherwise an empty pill would stay on
// screen. The casts give the list one common pointer type.
void EditorModeWidgets::SetCreationMode(bool on) {
    for (ui::Widget* widget :
         {static_cast<ui::Widget*>(&toggleModeButton), static_cast<ui::Widget*>(&undoButton),
          static_cast<ui::Widget*>(&redoButton), solvabilityText.parent(),
          static_cast<ui::Widget*>(&creationButtonsBackground)}) {
        widget->SetActive(on);
    }
    for (ui::Button* tool : tools) tool->SetActive(on);
}

// Changes the panel's size only; its two positions were handed to the level screen in the
// constructor.
void EditorModeWidgets::ApplyLayout(ScreenOrientation orientation) {
    // A row under the board in portrait, a column beside it in landscape.
    creationButtonsBackground.rect.sizeDelta = orientation == ScreenOrientation::Portrait
                                                   ? glm::vec2(960.0f, 210.0f)
                                                   : glm::vec2(400.0f, 560.0f);
}

void EditorModeWidgets::ShowToggleFor(bool editMode) {
    auto& image = static_cast<ui::Image&>(*toggleModeButton.children().front());
    if (icons_ != nullptr) {
        SetIcon(image, icons_, editMode ? art::IconId::Play : art::IconId::Edit, WHITE);
    }
}

// Goes over all the tools, so the one selected before returns to its normal look without being
// remembered. A duration of 0 or less sets the end values at once.
void EditorModeWidgets::SelectTool(LevelEditorTool selected, float duration) {
    for (std::size_t k = 0; k < tools.size(); ++k) {
        ui::Button& tool = *tools[k];
        const bool active = k == static_cast<std::size_t>(selected);
        const float alpha = active ? 1.0f : DIMMED_ALPHA;
        // Both tweens of an earlier selection go first; a running one would keep writing its old
        // target over the new look.
        tweens_.Kill(toolScale_[k]);
        tweens_.Kill(toolFade_[k]);
        // `tool` is a reference, so the lambdas capture the button itself and stay valid after
        // this turn of the loop.
        const auto setScale = [&tool](float s) { tool.rect.localScale = glm::vec3(s, s, 1.0f); };
        const auto getScale = [&tool] { return tool.rect.localScale.x; };
        if (duration <= 0.0f) {
            tool.alpha = alpha;
            setScale(active ? SELECTED_SCALE : 1.0f);
            continue;
        }
        // A tool already at its target opacity needs no tween, as with those that stay dimmed.
        if (tool.alpha != alpha) {
            tweens_.To<float>(
                       toolFade_[k], [&tool] { return tool.alpha; },
                       [&tool](float a) { tool.alpha = a; }, alpha, duration)
                .SetEase(Ease::OutSine);
        }
        // The selected tool grows past its resting size and then settles: with a duration of 0.3
        // it reaches 1.5 after 0.3 seconds and 1.4 after another 0.1.
        if (active) {
            TweenTarget& target = toolScale_[k];
            tweens_.To<float>(target, getScale, setScale, SELECTED_OVERSHOOT, duration)
                .SetEase(Ease::OutSine)
                .OnComplete([this, &target, getScale, setScale, duration] {
                    // The settling tween uses the same target as the growth, so the Kill at the
                    // next selection reaches either phase.
                    tweens_.To<float>(target, getScale, setScale, SELECTED_SCALE, duration / 3.0f)
                        .SetEase(Ease::InSine);
                });
        } else if (getScale() != 1.0f) {
            tweens_.To<float>(toolScale_[k], getScale, setScale, 1.0f, duration)
                .SetEase(Ease::OutSine);
        }
    }
}

// Fades the alpha inside the panel's colour, so the tools in front are not affected.
void EditorModeWidgets::FadePanel(bool toResting, float delay, float duration) {
    tweens_.Kill(panelFade_);
    ui::Image& panel = creationButtonsBackground;
    // Clears the panel at once, before the delay runs, so the fade in starts from nothing. A fade
    // out starts from the present alpha instead.
    if (toResting) panel.color.a = 0.0f;
    tweens_.To<float>(
               panelFade_, [&panel] { return panel.color.a; },
               [&panel](float a) { panel.color.a = a; }, toResting ? PANEL_ALPHA : 0.0f, duration)
        .SetEase(Ease::OutSine)
        .SetDelay(delay);
}

// One widget pulses at a time: starting a pulse ends the one before, and with `on` false that is
// all that happens, whichever widget is passed. The widget is held by pointer and reference, so it
// must outlive its pulse.
void EditorModeWidgets::Pulse(ui::Widget& widget, bool on) {
    if (pulsed_ != nullptr) {
        tweens_.Kill(pulse_);
        // The kill can land anywhere between 1 and 1.25, so the scale is put back by hand.
        pulsed_->rect.localScale = glm::vec3(pulsedScale_, pulsedScale_, 1.0f);
        pulsed_ = nullptr;
    }
    if (!on) return;
    pulsed_ = &widget;
    pulsedScale_ = 1.0f;
    widget.rect.localScale = glm::vec3(1.0f);
    // Half a second up and half a second back, repeated until Pulse is called again.
    tweens_.To<glm::vec3>(
               pulse_, [&widget] { return widget.rect.localScale; },
               [&widget](glm::vec3 s) { widget.rect.localScale = s; }, glm::vec3(1.25f, 1.25f, 1.0f),
               0.5f)
        .SetEase(Ease::OutSine)
        .SetLoops(-1, LoopType::Yoyo);
}

}  // namespace vexlo
