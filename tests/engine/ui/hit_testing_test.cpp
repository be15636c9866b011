// Which widgets are under a pointer (topmost first), which control a press goes to, clicks,
// taps by name and the dump scripts read.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"

namespace vexlo::ui {
namespace {

std::vector<std::string> Names(const std::vector<Widget*>& widgets) {
    std::vector<std::string> names;
    for (const Widget* w : widgets) names.push_back(w->name);
    return names;
}

PointerEvent Pointer(PointerPhase phase, glm::vec2 p, std::int64_t id = MOUSE_POINTER_ID) {
    return {phase, id, p.x, p.y};
}

// A 1080 x 1920 window (one pixel per canvas unit): a backdrop, a panel with two buttons, and a
// label on the start button that does not catch pointers.
class HitTesting : public ::testing::Test {
  protected:
    void SetUp() override {
        ui.SetWindowSize({1080, 1920});
        canvas = &ui.AddCanvas("screen");
        backdrop = &canvas->Add<Image>("backdrop");
        backdrop->rect = RectTransform::Stretched();
        panel = &canvas->Add<Image>("panel");
        panel->rect = RectTransform::Anchored({0.5f, 0.5f}, {0, 0}, {800, 600});
        start = &panel->Add<Button>("startButton");
        start->rect = RectTransform::Anchored({0.5f, 0.5f}, {-200, 0}, {300, 150});
        start->onClick = [this] { ++startClicks; };
        label = &start->Add<Text>("label");
        label->rect = RectTransform::Stretched();
        label->text = "START";
        retry = &panel->Add<Button>("retryButton");
        retry->rect = RectTransform::Anchored({0.5f, 0.5f}, {200, 0}, {300, 150});
        retry->onClick = [this] { ++retryClicks; };
    }
    void Click(glm::vec2 p) {
        ui.HandleEvent(Pointer(PointerPhase::Down, p));
        ui.HandleEvent(Pointer(PointerPhase::Up, p));
    }

    UiSystem ui;
    Canvas* canvas = nullptr;
    Image* backdrop = nullptr;
    Image* panel = nullptr;
    Button* start = nullptr;
    Text* label = nullptr;
    Button* retry = nullptr;
    int startClicks = 0;
    int retryClicks = 0;
    const glm::vec2 startCentre{340, 960};
    const glm::vec2 retryCentre{740, 960};
};

TEST_F(HitTesting, ListsCatchingWidgetsTopmostFirst) {
    EXPECT_EQ(Names(ui.WidgetsAt(startCentre)),
              (std::vector<std::string>{"startButton", "panel", "backdrop"}));
    EXPECT_EQ(Names(ui.WidgetsAt({540, 1500})), (std::vector<std::string>{"backdrop"}));
    EXPECT_TRUE(ui.IsPointerOverUi({10, 10}));

    // Hidden widgets and groups that let pointers through are skipped.
    start->SetActive(false);
    EXPECT_EQ(Names(ui.WidgetsAt(startCentre)), (std::vector<std::string>{"panel", "backdrop"}));
    start->SetActive(true);
    panel->blocksRaycasts = false;
    EXPECT_EQ(Names(ui.WidgetsAt(startCentre)), (std::vector<std::string>{"backdrop"}));
    panel->blocksRaycasts = true;
    canvas->SetActive(false);
    EXPECT_TRUE(ui.WidgetsAt(startCentre).empty());
    EXPECT_FALSE(ui.IsPointerOverUi(startCentre));
    canvas->SetActive(true);

    // A later sibling, and a canvas of higher sorting order, are on top.
    retry->rect.anchoredPosition = {-200, 0};
    EXPECT_EQ(ui.WidgetsAt(startCentre).front(), retry);
    start->SetAsLastSibling();
    EXPECT_EQ(ui.WidgetsAt(startCentre).front(), start);
    Canvas& popup = ui.AddCanvas("popup", 5);
    Image& blocker = popup.Add<Image>("popupPanelBlocksRaycasts");
    blocker.rect = RectTransform::Stretched();
    Canvas& below = ui.AddCanvas("below", -1);
    below.Add<Image>("ground").rect = RectTransform::Stretched();
    EXPECT_EQ(Names(ui.WidgetsAt(startCentre)),
              (std::vector<std::string>{"popupPanelBlocksRaycasts", "startButton", "retryButton",
                                        "panel", "backdrop", "ground"}));
}

TEST_F(HitTesting, ClippingAndTurnsLimitWhereAWidgetCanBeHit) {
    // A carousel area that clips its cards: the part of a card outside the area takes no pointer.
    Widget& area = canvas->Add("carouselArea");
    area.rect = RectTransform::Anchored({0.5f, 0.0f}, {0, 200}, {400, 200});
    area.clipChildren = true;
    Image& card = area.Add<Image>("card");
    // The area spans x 340..740 on screen, the card 590..790: half of it sticks out.
    card.rect = RectTransform::Anchored({0.5f, 0.5f}, {150, 0}, {200, 200});
    EXPECT_EQ(ui.WidgetsAt({690, 1720}).front(), &card);
    EXPECT_EQ(ui.WidgetsAt({770, 1720}).front(), backdrop);

    // A diamond (a square turned 45 degrees) is not hit in the corners of its bounds.
    Image& diamond = canvas->Add<Image>("diamond");
    diamond.rect = RectTransform::Anchored({0.5f, 1.0f}, {0, -300}, {200, 200});
    diamond.rect.localEulerAngles = {0, 0, 45};
    EXPECT_EQ(ui.WidgetsAt({540, 300}).front(), &diamond);
    EXPECT_EQ(ui.WidgetsAt({540 + 135, 300 - 135}).front(), backdrop);
}

TEST_F(HitTesting, ClicksNeedPressAndReleaseOnTheSameControl) {
    // Pressing the label presses the button it is on.
    EXPECT_TRUE(ui.HandleEvent(Pointer(PointerPhase::Down, startCentre)));
    EXPECT_TRUE(start->isPressed());
    EXPECT_EQ(ui.PressedBy(MOUSE_POINTER_ID), start);
    ui.Update(0.1f);
    EXPECT_LT(start->extraScale().x, 1.0f);  // visibly pushed in
    EXPECT_TRUE(ui.HandleEvent(Pointer(PointerPhase::Up, startCentre)));
    EXPECT_EQ(startClicks, 1);
    ui.Update(0.1f);
    EXPECT_FLOAT_EQ(start->extraScale().x, 1.0f);

    // Sliding off before letting go cancels; sliding back on clicks.
    ui.HandleEvent(Pointer(PointerPhase::Down, startCentre));
    ui.HandleEvent(Pointer(PointerPhase::Move, retryCentre));
    EXPECT_FALSE(start->isPressed());
    ui.HandleEvent(Pointer(PointerPhase::Up, retryCentre));
    EXPECT_EQ(startClicks, 1);
    EXPECT_EQ(retryClicks, 0);
    ui.HandleEvent(Pointer(PointerPhase::Down, startCentre));
    ui.HandleEvent(Pointer(PointerPhase::Move, retryCentre));
    ui.HandleEvent(Pointer(PointerPhase::Move, startCentre));
    ui.HandleEvent(Pointer(PointerPhase::Up, startCentre));
    EXPECT_EQ(startClicks, 2);

    // Two fingers press two buttons at once.
    ui.HandleEvent(Pointer(PointerPhase::Down, startCentre, 1));
    ui.HandleEvent(Pointer(PointerPhase::Down, retryCentre, 2));
    ui.HandleEvent(Pointer(PointerPhase::Up, retryCentre, 2));
    ui.HandleEvent(Pointer(PointerPhase::Up, startCentre, 1));
    EXPECT_EQ(startClicks, 3);
    EXPECT_EQ(retryClicks, 1);

    // Outside any widget the interface takes nothing, and a release it never saw is not its own.
    backdrop->SetActive(false);
    EXPECT_FALSE(ui.HandleEvent(Pointer(PointerPhase::Down, {540, 1800})));
    EXPECT_FALSE(ui.HandleEvent(Pointer(PointerPhase::Up, {540, 1800})));
    // A press on a widget that is no control is taken (the finger is over the interface).
    EXPECT_TRUE(ui.HandleEvent(Pointer(PointerPhase::Down, {540, 700})));
    EXPECT_TRUE(ui.HandleEvent(Pointer(PointerPhase::Up, {540, 700})));
}

TEST_F(HitTesting, UnpressableButtonsStillCoverWhatIsBelow) {
    // The retry button lies over the start button and is switched off: the press dies there.
    retry->rect.anchoredPosition = {-200, 0};
    retry->interactable = false;
    Click(startCentre);
    EXPECT_EQ(startClicks, 0);
    EXPECT_EQ(retryClicks, 0);
    EXPECT_FALSE(retry->pressable());

    // Switching off a whole group switches off every control in it.
    retry->interactable = true;
    panel->interactable = false;
    Click(startCentre);
    EXPECT_EQ(retryClicks, 0);
    EXPECT_FALSE(start->pressable());
    panel->interactable = true;
    Click(startCentre);
    EXPECT_EQ(retryClicks, 1);

    // Switched off while held: letting go does not click.
    ui.HandleEvent(Pointer(PointerPhase::Down, startCentre));
    retry->interactable = false;
    ui.HandleEvent(Pointer(PointerPhase::Up, startCentre));
    EXPECT_EQ(retryClicks, 1);
}

TEST_F(HitTesting, AWidgetDestroyedWhileHeldIsForgotten) {
    ui.HandleEvent(Pointer(PointerPhase::Down, startCentre));
    panel->Destroy(*start);
    EXPECT_EQ(ui.PressedBy(MOUSE_POINTER_ID), nullptr);
    EXPECT_TRUE(ui.HandleEvent(Pointer(PointerPhase::Move, retryCentre)));
    EXPECT_TRUE(ui.HandleEvent(Pointer(PointerPhase::Up, retryCentre)));
    EXPECT_EQ(retryClicks, 0);
}

TEST_F(HitTesting, ScriptsTapWidgetsByName) {
    EXPECT_TRUE(ui.Tap("startButton").ok());
    EXPECT_TRUE(ui.Tap("panel/retryButton").ok());
    EXPECT_TRUE(ui.Tap("startButton/label").ok());  // a tap on the label reaches its button
    EXPECT_EQ(startClicks, 2);
    EXPECT_EQ(retryClicks, 1);

    struct Case {
        const char* path;
        std::string error;
    };
    retry->interactable = false;
    const Case failures[] = {
        {"nextButton", "No widget named nextButton"},
        {"Button", "No widget named Button"},  // names match whole, not in part
        {"retryButton", "retryButton is not pressable"},
    };
    for (const Case& c : failures) {
        auto tapped = ui.Tap(c.path);
        ASSERT_FALSE(tapped.ok()) << c.path;
        EXPECT_EQ(tapped.error(), c.error);
    }
    start->rect.anchoredPosition = {-2000, 0};
    EXPECT_EQ(ui.Tap("startButton").error(), "startButton is off screen");
    start->rect.anchoredPosition = {-200, 0};
    start->SetActive(false);
    EXPECT_EQ(ui.Tap("startButton").error(), "startButton is hidden");
    start->SetActive(true);
    Canvas& popup = ui.AddCanvas("popup", 5);
    popup.Add<Image>("popupPanelBlocksRaycasts").rect = RectTransform::Stretched();
    EXPECT_EQ(ui.Tap("startButton").error(),
              "startButton is covered by popup/popupPanelBlocksRaycasts");
    EXPECT_EQ(startClicks, 2);
}

TEST_F(HitTesting, DumpListsVisibleNamedWidgetsInWindowPixels) {
    ui.SetWindowSize({540, 960});
    Text& hidden = panel->Add<Text>("faded");
    hidden.alpha = 0.0f;
    Widget& parked = panel->Add("parked");
    parked.rect.anchoredPosition = {-1500, 0};
    label->text = "<color=\"#FFD500\">START</color>";
    // A name typed by a player shows its markup as typed.
    Text& creator = panel->Add<Text>("levelCreatorText");
    creator.richText = false;
    creator.text = "<color=#FF0000>BRAM</color>";
    retry->interactable = false;

    const std::vector<WidgetInfo> infos = ui.Dump();
    std::vector<std::string> names;
    for (const WidgetInfo& info : infos) names.push_back(info.name);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "screen/backdrop", "screen/panel", "screen/panel/startButton",
                         "screen/panel/startButton/label", "screen/panel/retryButton",
                         "screen/panel/levelCreatorText"}));
    EXPECT_EQ(infos[2].rect, (Rect{95, 442.5f, 150, 75}));
    EXPECT_TRUE(infos[2].pressable);
    EXPECT_EQ(infos[3].text, "START");
    EXPECT_FALSE(infos[3].pressable);
    EXPECT_FALSE(infos[4].pressable);
    EXPECT_EQ(infos[5].text, "<color=#FF0000>BRAM</color>");

    const auto json = nlohmann::json::parse(ui.DumpJson());
    ASSERT_EQ(json.size(), infos.size());
    EXPECT_EQ(json[3]["name"], "screen/panel/startButton/label");
    EXPECT_EQ(json[3]["text"], "START");
    EXPECT_EQ(json[2]["rect"], nlohmann::json::parse("[95.0, 442.5, 150.0, 75.0]"));
    EXPECT_EQ(json[2]["pressable"], true);
}

}  // namespace
}  // namespace vexlo::ui
