// One hidden window and GL context shared by the window tests of a binary.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/window.hpp"

namespace vexlo::testing {

inline Window* SharedTestWindow() {
    static std::unique_ptr<Window> window = [] {
        WindowOptions options;
        options.width = 64;
        options.height = 64;
        options.hidden = true;
        options.vsync = false;
        auto created = Window::Create(options);
        if (!created) ADD_FAILURE() << created.error();
        return created ? std::move(created).value() : nullptr;
    }();
    return window.get();
}

}  // namespace vexlo::testing
