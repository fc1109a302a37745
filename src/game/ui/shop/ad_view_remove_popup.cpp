/*
 * Holds a pending action from Setup until the player either watches, which runs it, or closes,
 * which drops it. While enabled, the popup also follows monthly card updates to keep its icon
 * current.
 */
#include "game/ui/shop/ad_view_remove_popup.h"

#include "engine/ui/popup.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<AdViewRemovePopup>();
}

void AdViewRemovePopup::Setup(std::function<void()> action, const std::string& text) {
    watchAction = std::move(action);
    if (Text* label = description.Get()) label->SetText(text);
}

void AdViewRemovePopup::Watch() {
    // The action is moved out and the member cleared before anything runs, so a repeated press
    // finds nothing to call, and an action that calls Setup again does not have its new callback
    // wiped.
    auto action = std::move(watchAction);
    watchAction = nullptr;
    if (Popup* popup = Get<Popup>()) popup->Hide();
    if (action) action();
}

void AdViewRemovePopup::Close() {
    watchAction = nullptr;
    if (Popup* popup = Get<Popup>()) popup->Hide();
}

void AdViewRemovePopup::OnEnable() {
    if (cards) subscriptions += cards->OnProductUpdated.Subscribe([this](const auto&) { RefreshIcon(); });
    RefreshIcon();
}

// Dropping the subscription here keeps a later OnEnable from adding a second one.
void AdViewRemovePopup::OnDisable() { subscriptions.Clear(); }

void AdViewRemovePopup::RefreshIcon() { adMark.Show(benefits && benefits->Get().RemoveAds()); }

void AdViewRemovePopup::Describe(Schema<AdViewRemovePopup>& schema) {
    schema.Field("benefits", &AdViewRemovePopup::benefits)
        .Field("cards", &AdViewRemovePopup::cards)
        .Field("description", &AdViewRemovePopup::description)
        .Field("adMark", &AdViewRemovePopup::adMark)
        .Method("Watch", &AdViewRemovePopup::Watch)
        .Method("Close", &AdViewRemovePopup::Close);
}

}  // namespace Drovenix::UI
