/*
 * Opens an SDL window with an OpenGL context and owns both until the Window is destroyed. Create
 * tries desktop GL first and then ES, with a fresh window for each attempt, and the Window keeps
 * the flavour that worked in api_. The context is made current on the thread that calls Create, so
 * drawing and Present belong on that thread.
 */
#include "engine/platform/window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

namespace vexlo {

namespace {

void RequestContext(GlApi api) {
    // These attributes are global to SDL and are read while the window and context are created, so
    // this must run before SDL_CreateWindow. The reset keeps values from a failed desktop attempt
    // out of the ES one.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (api == GlApi::Desktop33) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    }
}

}  // namespace

Result<std::unique_ptr<Window>> Window::Create(const WindowOptions& options) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return Error{std::string("Cannot start the video system: ") + SDL_GetError()};
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

    std::string lastError;
    for (GlApi api : {GlApi::Desktop33, GlApi::Es30}) {
        RequestContext(api);
        SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                              SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        if (window == nullptr) {
            // Copied at once, since later SDL calls can overwrite the text. When both attempts
            // fail, the final message holds the error of the ES one.
            lastError = SDL_GetError();
            continue;
        }
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (context == nullptr) {
            lastError = SDL_GetError();
            // The window was made with this attempt's attributes, so the next flavour starts with
            // a new one.
            SDL_DestroyWindow(window);
            continue;
        }
        // The swap interval set below applies to the current context, so this has to come first.
        SDL_GL_MakeCurrent(window, context);
        // Adaptive vsync first, then plain vsync; a driver without either runs on the frame limiter alone.
        if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
        if (!options.vsync) SDL_GL_SetSwapInterval(0);
        return std::unique_ptr<Window>(new Window(window, context, api));
    }
    return Error{"Cannot create an OpenGL 3.3 or OpenGL ES 3.0 context: " + lastError};
}

Window::Window(SDL_Window* window, void* context, GlApi api) : window_(window), context_(context), api_(api) {}

Window::~Window() {
    // The context goes before the window it was created for.
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
}

PixelSize Window::windowSize() const {
    PixelSize size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

PixelSize Window::drawableSize() const {
    PixelSize size;
    SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    return size;
}

float Window::pixelRatio() const {
    const PixelSize w = windowSize();
    const PixelSize d = drawableSize();
    // A window 540 wide with 1080 drawable pixels gives 2. A width of zero gives 1 instead of
    // dividing by zero.
    return w.width > 0 ? static_cast<float>(d.width) / static_cast<float>(w.width) : 1.0f;
}

void Window::SetFullscreen(bool on) {
    // Asking for the present state must stop here: a second call with true would store the
    // full-screen size in windowedSize_.
    if (on == fullscreen_) return;
    if (on) windowedSize_ = windowSize();
    // On failure fullscreen_ keeps its old value, so a later call can try again.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
    fullscreen_ = on;
    // Without a window manager (X servers of test machines, kiosks) SDL leaves the window at the
    // size of the screen.
    if (!on) SDL_SetWindowSize(window_, windowedSize_.width, windowedSize_.height);
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void Window::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace vexlo
