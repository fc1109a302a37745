#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class SceneObject;
}

namespace playtest {

/// One element of the interface as the player sees it: drawn, not
/// transparent, at least partly inside the picture and its masks.
struct Seen {
    eng::SceneObject* object = nullptr;
    /// In layout units, y up, clipped to the picture and the masks above it.
    eng::Rect visible;
    bool clipped = false;
    eng::Rect clip;
};

/// What the player can see and touch, read from the live screen canvases.
class Screen final {
public:
    /// Texts on screen as they read (rich-text tags taken out), in drawing order.
    static std::vector<std::string> Texts();
    /// Names of the buttons on screen, in drawing order.
    static std::vector<std::string> Buttons();
    /// Names of the open popups, oldest first.
    static std::vector<std::string> Popups();
    /// Whether a popup of that name is open and has finished springing in.
    static bool PopupShown(std::string_view name);
    static bool TextShown(std::string_view text);

    /// The centre of the widget of that name (or path ending, "Shop/Close")
    /// where a touch would reach it; throws `CommandFailed` saying why not
    /// (missing, hidden, off screen, clipped or covered).
    static eng::Vec2 TouchPointOfName(std::string_view name);
    /// The same for the widget that shows this text.
    static eng::Vec2 TouchPointOfText(std::string_view text);

    /// A text as it reads on screen: tags out when rich text is on.
    static std::string PlainText(std::string_view text, bool rich);
    /// "Canvas/Panel/Close".
    static std::string PathOf(const eng::SceneObject& object);
};

}  // namespace playtest
