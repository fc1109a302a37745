#include "engine/render/message_box.h"

#include <cstdlib>

#include <SDL2/SDL.h>

namespace eng {

bool ShowMessageWindow(const std::string& title, const std::string& text) {
    // Without a display the system's message box would have nowhere to go.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy")) return false;
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace eng
