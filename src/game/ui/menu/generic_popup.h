#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/popup.h"
#include "engine/ui/widgets/text.h"
#include "game/common/engine.h"

namespace Drovenix::UI {

BRACKEN_ENUM(GenericButtonColor, int, blue, grey, green, orange, purple, yellow, red, white);

/// The message popup: a title, a text and a row of coloured buttons. Every
/// button runs its own action (or none) and then closes the popup.
class GenericPopup final : public Component {
public:
    struct Button {
        std::function<void()> action;  ///< empty: the button only closes
        GenericButtonColor color = GenericButtonColor::blue;
        std::string text;
    };

    void Setup(const std::string& title, const std::string& content, const std::vector<Button>& buttons);
    void ClosePopup();

    /// Fetches "GenericPopup", fills it with one closing button and queues it.
    static Popup& ShowMessage(const std::string& title, const std::string& content, const std::string& action);
    static std::string SpriteOf(GenericButtonColor color);

    static void Describe(Schema<GenericPopup>& schema);

private:
    Ref<Text> title;
    Ref<Text> content;
    Ref<RectTransform> buttonsContainer;
    std::string buttonTemplate = "ui/kit/button";
};

/// "Loading" and "Purchasing": a reason line while something is awaited.
/// Hiding one that still waits in the queue takes it out of the queue.
class LoadingPopup final : public Component {
public:
    static Popup& Get(const std::string& message);
    void Setup(const std::string& message);

    static void Describe(Schema<LoadingPopup>& schema);

private:
    Ref<Text> explanation;
};

}  // namespace Drovenix::UI
