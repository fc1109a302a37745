/*
 * Fills the message popup with words and coloured buttons, and supplies the board that shows
 * notices. Board, GenericQuestion and GenericMessage each fetch "GenericPopup" and pass their
 * words to GenericPopup::Setup, which builds the buttons. Board also shows or queues the popup,
 * while the question and the message return it unshown, so their caller has to show it. The two
 * waiting popups work alike, with a single reason line set by LoadingPopup::Setup.
 */
#include "game/ui/menu/generic_popup.h"

#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/image.h"
#include "game/data/so_text.h"
#include "game/run/game_time.h"
#include "game/ui/menu/popup_manager.h"

namespace Drovenix::UI {

namespace {

/// The message popup for notices, the popup queue for the rest.
class Board final : public NoticeBoard {
public:
    Popup& Show(const Notice& notice, NoticeWay way) override {
        Popup& popup = Popups::Get("GenericPopup");
        popup.Get<GenericPopup>()->Setup(notice.title, notice.content, notice.buttons);
        // Now bypasses the queue and shows the popup at once; otherwise PopupManager takes it.
        if (way == NoticeWay::Now)
            popup.Show();
        else
            PopupManager::Show(popup);
        if (notice.holdsTheRun) {
            if (Gameplay::GameTime* clock = Gameplay::GameTime::Instance()) {
                using Applicant = Gameplay::GameTime::PauseApplicants;
                // Pause and Unpause name the same applicant, so hiding the popup lifts the pause
                // taken here. With no GameTime instance there is no clock to stop and the notice
                // just shows.
                clock->Pause(Applicant::PausePopup);
                popup.OnHide.Add(clock, [clock] { clock->Unpause(Applicant::PausePopup); });
            }
        }
        return popup;
    }
    void Queue(Popup& popup) override { PopupManager::Show(popup); }
    void OnTop(Popup& popup) override {
        // Without a manager there is no queue to rise above, so the popup is simply shown.
        if (PopupManager* manager = PopupManager::Instance())
            manager->ShowPopupOnTop(popup);
        else
            popup.Show();
    }
};

Board board;
const bool registered = RegisterClasses<GenericPopup, LoadingPopup, PurchasingPopup>();
// The comma expression stores the board's address and yields true, which lets a namespace-scope
// constant do the hookup during static initialisation.
const bool showsNotices = (AppState::Get().noticeBoard = &board, true);

}  // namespace

// grey takes the cream plate. white leaves the switch for the last return, which also gives a
// value outside the listed colours the white plate.
std::string GenericPopup::SpriteOf(GenericButtonColor color) {
    switch (color) {
        case GenericButtonColor::blue:
            return "ui/kit/button_blue";
        case GenericButtonColor::grey:
            return "ui/kit/button_cream";
        case GenericButtonColor::green:
            return "ui/kit/button_green";
        case GenericButtonColor::orange:
            return "ui/kit/button_orange";
        case GenericButtonColor::yellow:
            return "ui/kit/button_yellow";
        case GenericButtonColor::purple:
            return "ui/kit/button_purple";
        case GenericButtonColor::red:
            return "ui/kit/button_red";
        case GenericButtonColor::white:
            break;
    }
    return "ui/kit/button_white";
}

// Buttons are appended to the row in the order given and nothing already there is removed, so a
// second call on the same popup adds to the first call's buttons.
void GenericPopup::Setup(const std::string& titleText, const std::string& contentText,
                         const std::vector<Button>& buttons) {
    if (Text* label = title.Get()) label->SetText(titleText);
    if (Text* label = content.Get()) label->SetText(contentText);
    RectTransform* row = buttonsContainer.Get();
    // Without a row the title and the text are still set, and only the buttons are left out.
    if (!row) return;
    Popup* popup = Get<Popup>();
    for (const Button& spec : buttons) {
        SceneObject& made = Instantiate(Templates::Get(buttonTemplate), &row->Object());
        made.SetName(spec.text.empty() ? "Button" : spec.text);
        if (auto* image = made.Get<Image>()) image->sprite = SpriteOf(spec.color);
        if (auto* label = made.GetInChildren<Text>(true)) {
            label->SetText(spec.text);
            // White outlined words do not read on the pale plates: those take ink.
            if (spec.color == GenericButtonColor::grey || spec.color == GenericButtonColor::white) {
                label->color = Color::Hex(0x231a3a);
                label->outlineWidth = 0;
            }
        }
        if (auto* button = made.Get<eng::Button>()) {
            // A copy, because spec refers into the caller's list, which may be gone by the time
            // the button is pressed.
            std::function<void()> action = spec.action;
            // The action runs before this press hides the popup. An empty action, such as the null
            // one from GenericMessage::Tell, only closes it.
            presses += button->OnClick.Subscribe([action, popup] {
                if (action) action();
                if (popup) popup->Hide();
            });
        }
    }
}

void GenericPopup::ClosePopup() {
    if (Popup* popup = Get<Popup>()) popup->Hide();
}

Popup& GenericPopup::ShowMessage(const std::string& titleText, const std::string& contentText,
                                 const std::string& action) {
    return Notices::Tell(titleText, contentText, action);
}

void GenericPopup::Describe(Schema<GenericPopup>& schema) {
    schema.Field("title", &GenericPopup::title)
        .Field("content", &GenericPopup::content)
        .Field("buttonsContainer", &GenericPopup::buttonsContainer)
        .Field("buttonTemplate", &GenericPopup::buttonTemplate)
        .Method("ClosePopup", &GenericPopup::ClosePopup);
}

void GenericQuestion::Answer::Describe(Schema<Answer>& schema) {
    schema.Field("text", &Answer::text).Field("color", &Answer::color);
}

void GenericQuestion::Describe(Schema<GenericQuestion>& schema) {
    schema.Field("title", &GenericQuestion::title)
        .Field("content", &GenericQuestion::content)
        .Field("first", &GenericQuestion::first)
        .Field("second", &GenericQuestion::second);
}

Popup& GenericQuestion::Ask(std::function<void()> onFirst, std::function<void()> onSecond) const {
    using Brackenspire::Data::SOText;
    Popup& popup = Popups::Get("GenericPopup");
    // The order of the list sets the order of the buttons, so each action must stay beside its own
    // answer's colour and text.
    if (auto* generic = popup.Get<GenericPopup>())
        generic->Setup(SOText::Of(title), SOText::Of(content),
                       {{std::move(onFirst), first.color, SOText::Of(first.text)},
                        {std::move(onSecond), second.color, SOText::Of(second.text)}});
    return popup;
}

void GenericMessage::Describe(Schema<GenericMessage>& schema) {
    schema.Field("title", &GenericMessage::title)
        .Field("close", &GenericMessage::close)
        .Field("color", &GenericMessage::color);
}

Popup& GenericMessage::Tell(const std::string& content) const {
    using Brackenspire::Data::SOText;
    Popup& popup = Popups::Get("GenericPopup");
    if (auto* generic = popup.Get<GenericPopup>())
        generic->Setup(SOText::Of(title), content, {{nullptr, color, SOText::Of(close)}});
    return popup;
}

Popup& LoadingPopup::Get(const std::string& message) {
    Popup& popup = Popups::Get("Loading");
    popup.Get<LoadingPopup>()->Setup(message);
    return popup;
}

Popup& PurchasingPopup::Get(const std::string& message) {
    Popup& popup = Popups::Get("Purchasing");
    // The reason line belongs to a LoadingPopup on the same popup; without one, the popup comes
    // back with its words untouched.
    if (auto* reason = popup.Get<LoadingPopup>()) reason->Setup(message);
    return popup;
}

void LoadingPopup::Setup(const std::string& message) {
    if (Text* label = explanation.Get()) label->SetText(message);
}

void LoadingPopup::Describe(Schema<LoadingPopup>& schema) { schema.Field("explanation", &LoadingPopup::explanation); }

}  // namespace Drovenix::UI
