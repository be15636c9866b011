// Hides its widget once the first frame has been drawn: for objects that must run their start-up
// once and then stay hidden.
#pragma once

#include "engine/ui/widget.hpp"

namespace vexlo {

class Deactivate final {
  public:
    explicit Deactivate(ui::Widget& widget) : widget_(widget.handle()) {}
    // After each frame; the first call hides the widget, later ones do nothing.
    void AfterFrame() {
        if (done_) return;
        done_ = true;
        if (ui::Widget* widget = widget_.get()) widget->SetActive(false);
    }

  private:
    ui::WidgetHandle widget_;
    bool done_ = false;
};

}  // namespace vexlo
