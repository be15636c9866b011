// Canvas scaling to the window ("expand" from 1080 x 1920) and the anchored layout of widgets in
// window pixels, with pivots, scales and turns.
#include <gtest/gtest.h>

#include "engine/ui/ui_system.hpp"

namespace vexlo::ui {
namespace {

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

TEST(CanvasLayout, ExpandKeepsTheReferenceAreaInsideEveryWindow) {
    struct Case {
        glm::vec2 window;
        float scale;
        glm::vec2 canvas;
        Rect topRightBadge;  // 100 x 100, pivot at its top-right, 50 units in from the corner
        Rect bottomBar;      // stretched along the bottom, 20 units in from each side, 200 high
    };
    const Case cases[] = {
        {{720, 1280},
         2.0f / 3.0f,
         {1080, 1920},
         {620, 33.333f, 66.667f, 66.667f},
         {13.333f, 1146.667f, 693.333f, 133.333f}},
        {{1280, 720},
         0.375f,
         {3413.333f, 1920},
         {1223.75f, 18.75f, 37.5f, 37.5f},
         {7.5f, 645, 1265, 75}},
        {{1080, 2400}, 1.0f, {1080, 2400}, {930, 50, 100, 100}, {20, 2200, 1040, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
        EXPECT_NEAR(CanvasScaleFor(c.window), c.scale, 1e-5f);
        UiSystem ui;
        ui.SetWindowSize(c.window);
        Canvas& canvas = ui.AddCanvas("screen");
        Widget& badge = canvas.Add("badge");
        badge.rect = RectTransform::Anchored({1, 1}, {-50, -50}, {100, 100}, {1, 1});
        Widget& bar = canvas.Add("bar");
        bar.rect.anchorMin = {0, 0};
        bar.rect.anchorMax = {1, 0};
        bar.rect.pivot = {0.5f, 0};
        bar.rect.sizeDelta = {-40, 200};
        bar.rect.anchoredPosition = {0, 0};
        ui.Layout();
        EXPECT_NEAR(canvas.size().x, c.canvas.x, 0.01f);
        EXPECT_NEAR(canvas.size().y, c.canvas.y, 0.01f);
        ExpectRect(badge.WindowRect(), c.topRightBadge);
        ExpectRect(bar.WindowRect(), c.bottomBar);
    }
}

class NestedLayout : public ::testing::Test {
  protected:
    void SetUp() override {
        ui.SetWindowSize({1080, 1920});
        Canvas& canvas = ui.AddCanvas("screen");
        panel = &canvas.Add("panel");
        panel->rect = RectTransform::Anchored({0.5f, 0.5f}, {0, 0}, {400, 200});
        child = &panel->Add("child");
        child->rect = RectTransform::Anchored({1, 1}, {0, 0}, {100, 50}, {1, 1});
    }
    UiSystem ui;
    Widget* panel = nullptr;
    Widget* child = nullptr;
};

TEST_F(NestedLayout, ChildrenFollowTheirParentsAnchorsScaleAndTurns) {
    ui.Layout();
    // The panel is centred (340..740, 860..1060); the child sits in its top-right corner.
    ExpectRect(panel->WindowRect(), {340, 860, 400, 200});
    ExpectRect(child->WindowRect(), {640, 860, 100, 50});

    // Scaling about the panel's centre pivot keeps it centred and carries the child.
    panel->rect.localScale = {0.5f, 0.5f, 1};
    ui.Layout();
    ExpectRect(panel->WindowRect(), {440, 910, 200, 100});
    ExpectRect(child->WindowRect(), {590, 910, 50, 25});

    // A quarter turn on the screen (counter-clockwise, y up) puts the top-right corner at the
    // top-left.
    panel->rect.localScale = {1, 1, 1};
    panel->rect.localEulerAngles = {0, 0, 90};
    ui.Layout();
    ExpectRect(panel->WindowRect(), {440, 760, 200, 400});
    ExpectRect(child->WindowRect(), {440, 760, 50, 100});

    // A card turned 60 degrees about the vertical axis shows half its width.
    panel->rect.localEulerAngles = {0, 60, 0};
    ui.Layout();
    ExpectRect(panel->WindowRect(), {440, 860, 200, 200});
    // Edge-on it has no area and cannot be hit.
    panel->rect.localEulerAngles = {0, 90, 0};
    ui.Layout();
    EXPECT_NEAR(panel->WindowRect().width, 0.0f, 1e-3f);
    EXPECT_FALSE(panel->ContainsWindowPoint({540, 960}));
}

TEST_F(NestedLayout, StretchedChildrenGrowWithTheParent) {
    child->rect = RectTransform::Stretched(10);
    ui.Layout();
    ExpectRect(child->WindowRect(), {350, 870, 380, 180});
    panel->rect.sizeDelta = {600, 300};
    ui.Layout();
    ExpectRect(child->WindowRect(), {250, 820, 580, 280});
    // The local rectangle runs from -size * pivot to size * (1 - pivot).
    EXPECT_EQ(child->localMin(), glm::vec2(-290, -140));
    auto local = child->WindowToLocal({250, 820});
    ASSERT_TRUE(local.has_value());
    EXPECT_NEAR(local->x, -290, 1e-3f);
    EXPECT_NEAR(local->y, 140, 1e-3f);  // window y down, local y up
}

}  // namespace
}  // namespace vexlo::ui
