// The game's SDL window and its OpenGL context (desktop GL 3.3 core, else OpenGL ES 3.0).
#pragma once

#include <memory>
#include <string>

#include "core/util/result.hpp"
#include "engine/platform/gl_api.hpp"

struct SDL_Window;

namespace vexlo {

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

struct WindowOptions {
    std::string title = "Vexlo";
    // Portrait by default: the game is designed for a phone held upright.
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool hidden = false;
    bool vsync = true;
};

class Window final {
public:
    // Opens the window; fails with a readable message when SDL or every GL flavour is unavailable.
    static Result<std::unique_ptr<Window>> Create(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    GlApi api() const { return api_; }
    // Size in window coordinates (pointer events use these) and in drawable pixels (GL uses these).
    PixelSize windowSize() const;
    PixelSize drawableSize() const;
    // Drawable pixels per window pixel (2 on a typical high-DPI screen).
    float pixelRatio() const;

    bool isFullscreen() const { return fullscreen_; }
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }

    void SetTitle(const std::string& title);
    void Present();
    SDL_Window* sdlWindow() const { return window_; }

private:
    Window(SDL_Window* window, void* context, GlApi api);

    SDL_Window* window_;
    void* context_;
    GlApi api_;
    bool fullscreen_ = false;
    PixelSize windowedSize_;  // the size to go back to when leaving full screen
};

}  // namespace vexlo
