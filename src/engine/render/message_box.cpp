/*
 * Shows a title and a message in a small window and blocks until it is closed. `ShowMessageWindow`
 * first rules out running without a display, then tries `OwnWindow`, which paints its plates with
 * `Fill` and its text with `Words`, and falls back on SDL's plain message box. The result tells
 * whether a box was shown.
 */
#include "engine/render/message_box.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "engine/render/font.h"

namespace eng {

namespace {

constexpr int Width = 540, Height = 400, Margin = 36;
constexpr SDL_Color Ink{0x23, 0x1a, 0x3a, 0xff}, White{0xff, 0xff, 0xff, 0xff};
constexpr SDL_Color Navy{0x2b, 0x2f, 0x52, 0xff}, Plate{0x3d, 0x43, 0x72, 0xff};
constexpr SDL_Color Green{0x58, 0xd6, 0x5c, 0xff}, GreenLip{0x2f, 0x9e, 0x4a, 0xff};

/// A plate with rounded corners, row by row.
void Fill(SDL_Renderer* renderer, SDL_Rect area, SDL_Color colour, int radius = 14) {
    SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
    // Capped at half the shorter side so that opposite corners cannot overlap. A radius of 0
    // leaves every inset at 0, a plain rectangle.
    radius = std::min({radius, area.w / 2, area.h / 2});
    for (int row = 0; row < area.h; ++row) {
        const int fromEdge = std::min(row, area.h - 1 - row);
        int inset = 0;
        if (fromEdge < radius) {
            // Measured from the middle of the row to the centre of the corner's circle. With
            // radius 14, the outermost row has dy 13.5 and is inset by 14 - sqrt(13.75), rounded
            // to 10; the row 13 further in is inset by 0.
            const double dy = radius - fromEdge - 0.5;
            inset = static_cast<int>(std::lround(radius - std::sqrt(radius * radius - dy * dy)));
        }
        // Both ends of an SDL line are drawn, hence the - 1.
        SDL_RenderDrawLine(renderer, area.x + inset, area.y + row, area.x + area.w - 1 - inset, area.y + row);
    }
}

/// Outlined white words, as the game writes them, centred on `centreX`; their height.
int Words(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, int centreX, int top, int wrap) {
    // The outline setting stays on the font, so it is put back to 0 before the fill is rendered.
    // An outline of 3 adds 3 pixels on each side: the fill therefore wraps 6 narrower and is drawn
    // 3 lower, on top of the dark copy.
    TTF_SetFontOutline(font, 3);
    SDL_Surface* outline = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), Ink, static_cast<Uint32>(wrap));
    TTF_SetFontOutline(font, 0);
    SDL_Surface* fill = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), White, static_cast<Uint32>(wrap - 6));
    int height = 0;
    // If either surface could not be made, nothing is drawn and the height is 0; freeing a null
    // surface does nothing.
    if (outline && fill) {
        SDL_Texture* back = SDL_CreateTextureFromSurface(renderer, outline);
        SDL_Texture* front = SDL_CreateTextureFromSurface(renderer, fill);
        const SDL_Rect behind{centreX - outline->w / 2, top, outline->w, outline->h};
        const SDL_Rect ahead{centreX - fill->w / 2, top + 3, fill->w, fill->h};
        SDL_RenderCopy(renderer, back, nullptr, &behind);
        SDL_RenderCopy(renderer, front, nullptr, &ahead);
        SDL_DestroyTexture(back);
        SDL_DestroyTexture(front);
        height = outline->h;
    }
    SDL_FreeSurface(outline);
    SDL_FreeSurface(fill);
    return height;
}

/// The game's own small window: the kit's navy plate, the message and a green OK.
bool OwnWindow(const std::string& title, const std::string& text) {
    const std::string fontFile = Font::DefaultFile();
    if (fontFile.empty() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // Remembers whether this call started SDL_ttf, so that the end does not shut it down for
    // someone already using it.
    const bool ttfStarted = !TTF_WasInit() && TTF_Init() == 0;
    TTF_Font* heading = TTF_OpenFont(fontFile.c_str(), 34);
    TTF_Font* body = TTF_OpenFont(fontFile.c_str(), 24);
    for (TTF_Font* font : {heading, body})
        if (font) TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Width, Height,
                                          SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    // With a font or the renderer missing the loop never runs, but the cleanup below still does,
    // and false sends the caller to the fallback.
    const bool shown = heading && body && renderer;
    const SDL_Rect button{Width / 2 - 110, Height - Margin - 76, 220, 76};
    for (bool open = shown; open;) {
        // The whole picture is painted again after each event, from back to front: the dark plate
        // shows as a 4 pixel border around the lighter one.
        Fill(renderer, {0, 0, Width, Height}, Navy, 0);
        Fill(renderer, {Margin / 2, Margin / 2, Width - Margin, Height - Margin}, Ink);
        Fill(renderer, {Margin / 2 + 4, Margin / 2 + 4, Width - Margin - 8, Height - Margin - 8}, Plate);
        // The title's height pushes the message down: a title 50 high starts at 42 and ends at 92,
        // and the message starts at 110.
        const int used = Words(renderer, heading, title, Width / 2, Margin + 6, Width - 2 * Margin);
        Words(renderer, body, text, Width / 2, Margin + 24 + used, Width - 3 * Margin);
        Fill(renderer, {button.x - 4, button.y - 4, button.w + 8, button.h + 8}, Ink);
        Fill(renderer, button, GreenLip);
        // Being 8 pixels shorter, the bright plate leaves the darker one visible as a lip along
        // the bottom.
        Fill(renderer, {button.x, button.y, button.w, button.h - 8}, Green);
        Words(renderer, heading, "OK", Width / 2, button.y + 12, button.w);
        SDL_RenderPresent(renderer);

        SDL_Event event;
        // Sleeps until something happens; a failed wait ends the loop instead of spinning.
        if (!SDL_WaitEvent(&event)) break;
        if (event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
            open = false;
        if (event.type == SDL_KEYDOWN && (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_ESCAPE ||
                                          event.key.keysym.sym == SDLK_KP_ENTER))
            open = false;
        // Only the place of release counts: x from 160 to 379 and y from 288 to 363.
        if (event.type == SDL_MOUSEBUTTONUP) {
            const SDL_Point at{event.button.x, event.button.y};
            if (SDL_PointInRect(&at, &button)) open = false;
        }
    }
    // The renderer goes before its window, and the fonts before SDL_ttf is shut down.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (heading) TTF_CloseFont(heading);
    if (body) TTF_CloseFont(body);
    if (ttfStarted) TTF_Quit();
    // SDL counts the starts of a subsystem, so this undoes only the one made above.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shown;
}

}  // namespace

bool ShowMessageWindow(const std::string& title, const std::string& text) {
    // Without a display a window would have nowhere to go.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) return false;
    // Either variable is enough: the first names an X display, the second a Wayland one.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
    if (OwnWindow(title, text)) return true;
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace eng
