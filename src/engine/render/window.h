#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/math.h"

namespace eng {

/// The window could not be made (no display, no drawing context).
class WindowError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    enum class Mode {
        Shown,      ///< a resizable window on the desktop
        Offscreen,  ///< no visible window; draws for screenshots (software drawing works)
        Headless,   ///< no window and no drawing at all: layout, stats and game logic only
    };
    Mode mode = Mode::Shown;
    int width = 540;
    int height = 960;
    std::string title = "Brackenspire";
};

/// The program's window and drawing context. The 9:16 picture, laid out at
/// 1080 x 1920 units, is scaled to the window's pixels and letterboxed. Its
/// event pump turns the mouse into touches (in layout units, y up), Escape
/// into the back key, closing or SIGTERM into quitting, focus loss into the
/// focus notice and minimising into the pause notice.
class Window final {
public:
    /// Throws `WindowError` with a message a player can read.
    static std::unique_ptr<Window> Open(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Handles the events waiting; false once the program should quit.
    bool PumpEvents();
    bool QuitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }

    /// Builds the frame, draws it and shows it.
    void Present();
    /// Writes the picture last drawn (drawing one when none was) as a PNG.
    bool Screenshot(const std::string& path);

    /// Draws the picture and reads the colour at a point in layout units.
    Color ReadPixel(Vec2 layout);

    bool CanDraw() const;
    Vec2i DrawableSize() const;
    /// Where the picture lies in the window, in pixels from the bottom-left.
    Rect PictureViewport() const;
    /// A window position (pixels from the top-left) in layout units, y up.
    Vec2 ToLayout(Vec2 windowPixels) const;
    /// The open window, or null.
    static Window* Current();

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    void DrawPicture();

    std::unique_ptr<Impl> impl_;
    bool quit_ = false;
};

}  // namespace eng
