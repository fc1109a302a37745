#include "engine/render/window.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/gpu.h"
#include "engine/render/graphics.h"
#include "engine/scene/runtime.h"

// Last: its macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xlib.h>

namespace eng {

namespace {

std::atomic<bool> terminated{false};
Window* current = nullptr;

// The first SIGTERM asks the main loop to quit as the window's close does;
// a second one, should the game be stuck, ends it outright.
extern "C" void OnTerminate(int) {
    terminated = true;
    std::signal(SIGTERM, SIG_DFL);
}

// Xlib calls this once the display has gone (the X server ended, the
// connection cut) and ends the program however it returns, from inside the
// event pump. The game quits there as on a close (quit notices, saves under
// way), then ends without the teardown of a window it no longer has.
extern "C" int OnDisplayLost(Display*) {
    LogWarning("The display has gone; quitting");
    Runtime::NotifyQuit();
    std::_Exit(1);
}

/// The software rasteriser's threads in the game's window, unless the
/// player's environment names a number. Left to itself it starts one a
/// core: on a machine of many cores, more threads to wake and more parts of
/// the screen to hand out than a portrait of half a million pixels needs.
/// A phone gives a game about four fast cores; a frame's drawing parted
/// four ways keeps its wait short, and the cores used follow the pixels
/// drawn, not the threads.
constexpr const char* RasteriserThreads = "4";

}  // namespace

struct Window::Impl {
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;
    bool minimised = false;
    bool drawn = false;
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    if (current) throw WindowError("a window is already open");
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    std::signal(SIGTERM, OnTerminate);
    terminated = false;
    if (options.mode != WindowOptions::Mode::Headless) {
        if (options.mode == WindowOptions::Mode::Offscreen && !std::getenv("SDL_VIDEODRIVER"))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
        if (options.mode == WindowOptions::Mode::Shown && !set("SDL_VIDEODRIVER") && !set("DISPLAY") &&
            !set("WAYLAND_DISPLAY"))
            throw WindowError("Cannot open a window: no display found (DISPLAY and WAYLAND_DISPLAY are unset)");
        // Read by the software rasteriser as its screen is made; a variable the user set is kept.
        if (options.mode == WindowOptions::Mode::Shown) setenv("LP_NUM_THREADS", RasteriserThreads, 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw WindowError(std::string("Cannot open a window (no display found): ") + SDL_GetError());
        impl->videoStarted = true;
        // Without a display SDL may settle for a driver that shows nothing;
        // a player asking for a window should hear that there is no display.
        std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (options.mode == WindowOptions::Mode::Shown && !std::getenv("SDL_VIDEODRIVER") &&
            (driver == "offscreen" || driver == "dummy" || driver == "evdev")) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            throw WindowError("Cannot open a window: no display found (DISPLAY and WAYLAND_DISPLAY are unset)");
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // Nothing is drawn with a depth or stencil test: without their
        // buffers software drawing neither clears nor carries them per tile.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.mode == WindowOptions::Mode::Offscreen) flags |= SDL_WINDOW_HIDDEN;
        impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
        if (!impl->window) {
            std::string reason = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            throw WindowError("Cannot open a window (no display found): " + reason);
        }
        impl->context = SDL_GL_CreateContext(impl->window);
        if (!impl->context) {
            std::string reason = SDL_GetError();
            SDL_DestroyWindow(impl->window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            throw WindowError("Cannot start drawing (no OpenGL ES 3 context): " + reason);
        }
        SDL_GL_SetSwapInterval(options.mode == WindowOptions::Mode::Shown ? 1 : 0);
        if (driver == "x11") XSetIOErrorHandler(OnDisplayLost);
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        LogDebug(fmt::format("Drawing with {}{}", renderer ? renderer : "an unnamed renderer",
                             std::getenv("LP_NUM_THREADS")
                                 ? fmt::format(" ({} rasteriser threads if software)", std::getenv("LP_NUM_THREADS"))
                                 : ""));
        GpuStart();
    }
    auto window = std::unique_ptr<Window>(new Window(std::move(impl)));
    current = window.get();
    return window;
}

Window::~Window() {
    if (impl_->context) {
        GpuStop();
        SDL_GL_DeleteContext(impl_->context);
    }
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (current == this) current = nullptr;
}

Window* Window::Current() { return current; }

bool Window::CanDraw() const { return impl_->context != nullptr; }

Vec2i Window::DrawableSize() const {
    if (!impl_->window) return {impl_->options.width, impl_->options.height};
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return {w, h};
}

Rect Window::PictureViewport() const {
    Vec2i size = DrawableSize();
    float scale = std::min(size.x / 1080.0f, size.y / 1920.0f);
    float w = std::round(1080 * scale), h = std::round(1920 * scale);
    return {std::floor((size.x - w) * 0.5f), std::floor((size.y - h) * 0.5f), w, h};
}

Vec2 Window::ToLayout(Vec2 windowPixels) const {
    Vec2 pixels = windowPixels;
    if (impl_->window) {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(impl_->window, &ww, &wh);
        Vec2i drawable = DrawableSize();
        pixels *=
            Vec2{static_cast<float>(drawable.x) / std::max(ww, 1), static_cast<float>(drawable.y) / std::max(wh, 1)};
    }
    Rect view = PictureViewport();
    float fromBottom = DrawableSize().y - pixels.y;
    return {(pixels.x - view.x) / view.width * 1080.0f, (fromBottom - view.y) / view.height * 1920.0f};
}

bool Window::PumpEvents() {
    if (terminated) quit_ = true;
    if (!impl_->videoStarted) return !quit_;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    PointerEvent pointer;
                    pointer.type =
                        event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down : PointerEvent::Type::Up;
                    pointer.position =
                        ToLayout({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
                    Input::Queue(pointer);
                }
                break;
            case SDL_MOUSEMOTION: {
                PointerEvent pointer;
                pointer.type = PointerEvent::Type::Move;
                pointer.position = ToLayout({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
                Input::Queue(pointer);
                break;
            }
            case SDL_MOUSEWHEEL: {
                PointerEvent pointer;
                pointer.type = PointerEvent::Type::Wheel;
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                pointer.position = ToLayout({static_cast<float>(x), static_cast<float>(y)});
                pointer.wheel = {static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)};
                Input::Queue(pointer);
                break;
            }
            case SDL_KEYDOWN:
                switch (event.key.keysym.sym) {
                    case SDLK_ESCAPE:
                    case SDLK_AC_BACK:
                        Input::QueueKey(Key::Back);
                        break;
                    case SDLK_RETURN:
                        Input::QueueKey(Key::Enter);
                        break;
                    case SDLK_BACKSPACE:
                        Input::QueueKey(Key::Backspace);
                        break;
                    case SDLK_LEFT:
                        Input::QueueKey(Key::Left);
                        break;
                    case SDLK_RIGHT:
                        Input::QueueKey(Key::Right);
                        break;
                    case SDLK_TAB:
                        Input::QueueKey(Key::Tab);
                        break;
                    case SDLK_SPACE:
                        Input::QueueKey(Key::Space);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_TEXTINPUT:
                Input::QueueText(event.text.text);
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        Runtime::NotifyFocus(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        Runtime::NotifyFocus(true);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        impl_->minimised = true;
                        Runtime::NotifyPause(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        if (impl_->minimised) Runtime::NotifyPause(false);
                        impl_->minimised = false;
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        quit_ = true;
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    return !quit_;
}

void Window::DrawPicture() {
    Graphics::BuildFrame();
    if (!CanDraw()) return;
    Vec2i size = DrawableSize();
    Rect view = PictureViewport();
    GLint x = static_cast<GLint>(view.x), y = static_cast<GLint>(view.y);
    GLsizei w = static_cast<GLsizei>(view.width), h = static_cast<GLsizei>(view.height);
    // The bars beside a picture narrower than the window are black; a
    // picture that fills the window has none to clear.
    if (x > 0 || y > 0 || w < size.x || h < size.y) {
        glViewport(0, 0, size.x, size.y);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    Color clear = Graphics::ClearColor();
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    Graphics::DrawFrame();
    glDisable(GL_SCISSOR_TEST);
    impl_->drawn = true;
}

void Window::Present() {
    DrawPicture();
    if (CanDraw()) SDL_GL_SwapWindow(impl_->window);
}

Color Window::ReadPixel(Vec2 layout) {
    if (!CanDraw()) return Color::Clear();
    DrawPicture();
    Rect view = PictureViewport();
    GLint x = static_cast<GLint>(view.x + layout.x / 1080.0f * view.width);
    GLint y = static_cast<GLint>(view.y + layout.y / 1920.0f * view.height);
    std::uint8_t pixel[4] = {0, 0, 0, 0};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return {pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f};
}

bool Window::Screenshot(const std::string& path) {
    if (!CanDraw()) {
        LogError("screenshot {}: nothing is drawn without a window", path);
        return false;
    }
    // Draw afresh: the back buffer is undefined after a swap.
    DrawPicture();
    Rect view = PictureViewport();
    int w = static_cast<int>(view.width), h = static_cast<int>(view.height);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(static_cast<GLint>(view.x), static_cast<GLint>(view.y), w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    std::vector<std::uint8_t> flipped(pixels.size());
    for (int row = 0; row < h; ++row)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row) * w * 4, w * 4,
                    flipped.begin() + static_cast<std::ptrdiff_t>(h - 1 - row) * w * 4);
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(flipped.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        LogError("screenshot {}: {}", path, SDL_GetError());
        return false;
    }
    bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) LogError("screenshot {}: {}", path, IMG_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace eng
