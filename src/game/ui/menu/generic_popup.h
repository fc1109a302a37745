#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/popup.h"
#include "engine/ui/widgets/text.h"
#include "game/common/assets_fwd.h"
#include "game/common/engine.h"
#include "game/common/notices.h"

namespace Drovenix::UI {

/// The message popup: a title, a text and a row of coloured buttons. Every
/// button runs its own action (or none) and then closes the popup. It shows
/// the notices of the folders below the screens.
class GenericPopup final : public Component {
public:
    using Button = Notice::Button;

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
    Subscriptions presses;
};

/// A question put with the message popup, worded by content: its title, its
/// text and its two answers, left to right.
struct GenericQuestion {
    struct Answer {
        Brackenspire::Data::SOText* text = nullptr;
        GenericButtonColor color = GenericButtonColor::blue;
        static void Describe(Schema<Answer>& schema);
    };

    Brackenspire::Data::SOText* title = nullptr;
    Brackenspire::Data::SOText* content = nullptr;
    Answer first;
    Answer second;

    /// Fetches "GenericPopup" with these words, not yet shown; an answer runs
    /// its action (if it has one) and closes the popup.
    Popup& Ask(std::function<void()> onFirst, std::function<void()> onSecond) const;
    static void Describe(Schema<GenericQuestion>& schema);
};

/// A message whose text is only known when it is shown: its title and the
/// word and colour of its one closing button.
struct GenericMessage {
    Brackenspire::Data::SOText* title = nullptr;
    Brackenspire::Data::SOText* close = nullptr;
    GenericButtonColor color = GenericButtonColor::blue;

    /// Fetches "GenericPopup" with this text, not yet shown.
    Popup& Tell(const std::string& content) const;
    static void Describe(Schema<GenericMessage>& schema);
};

/// "Loading" and "Purchasing": a reason line while something is awaited.
/// Hiding one that still waits in the queue takes it out of the queue.
class LoadingPopup final : public Component, public WaitingLine {
public:
    static Popup& Get(const std::string& message);
    void Setup(const std::string& message) override;

    static void Describe(Schema<LoadingPopup>& schema);

private:
    Ref<Text> explanation;
};

/// "Purchasing": a loading popup's reason line while a purchase runs. Its
/// owner (the purchase manager) holds the popup and hides it when it ends.
class PurchasingPopup final : public Component {
public:
    /// Fetches "Purchasing" saying `message`, not yet shown.
    static Popup& Get(const std::string& message);

    static void Describe(Schema<PurchasingPopup>&) {}
};

}  // namespace Drovenix::UI
