// A widget that hides itself after its first frame, once only, and outlives nothing it points at.
#include "game/ui/deactivate.hpp"

#include <gtest/gtest.h>

#include "engine/ui/ui_system.hpp"

namespace vexlo {
namespace {

TEST(Deactivate, HidesAfterTheFirstFrameOnly) {
    ui::UiSystem ui;
    ui::Canvas& canvas = ui.AddCanvas("screen");
    ui::Widget& panel = canvas.Add<ui::Widget>("panel");
    Deactivate deactivate(panel);
    EXPECT_TRUE(panel.activeSelf());
    deactivate.AfterFrame();
    EXPECT_FALSE(panel.activeSelf());
    // Shown again by its screen, it stays shown.
    panel.SetActive(true);
    deactivate.AfterFrame();
    EXPECT_TRUE(panel.activeSelf());
}

TEST(Deactivate, WidgetDestroyedBeforeTheFrameEndsIsLeftAlone) {
    ui::UiSystem ui;
    ui::Canvas& canvas = ui.AddCanvas("screen");
    Deactivate deactivate(canvas.Add<ui::Widget>("panel"));
    canvas.Destroy(*canvas.children().front());
    deactivate.AfterFrame();
    EXPECT_TRUE(canvas.children().empty());
}

}  // namespace
}  // namespace vexlo
