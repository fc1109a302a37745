/*
 * Shows queued popups one at a time, the front entry being the one on screen. Each entry's hide
 * subscription leads to Forget, which either advances the queue or drops the waiting entry. A
 * separate popup on top is raised again after each queued show, so that the queue does not cover
 * it.
 */
#include "game/ui/menu/popup_manager.h"

#include <algorithm>

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<PopupManager>();
}

void PopupManager::Describe(Schema<PopupManager>&) {}

void PopupManager::Awake() { KeepFirst(); }

void PopupManager::Show(Popup& popup) {
    if (PopupManager* manager = Instance())
        manager->ShowPopup(popup);
    else
        popup.Show();
}

void PopupManager::ShowPopup(Popup& popup) {
    Popup* added = &popup;
    // The head's hide moves the queue on; a waiting popup's hide takes it out.
    queue.push_back({&popup, popup.OnHide.Subscribe([this, added] { Forget(added); })});
    if (queue.size() == 1) ShowHead();
}

void PopupManager::Forget(Popup* popup) {
    const bool head = !queue.empty() && queue.front().popup.Get() == popup;
    for (Queued& entry : queue)
        if (entry.popup.Get() == popup) entry.hidden.Reset();
    // With A, B and C queued, hiding A shows B, while hiding C only erases its entry.
    if (head) {
        ShowNext();
        return;
    }
    std::erase_if(queue, [popup](const Queued& entry) { return entry.popup.Get() == popup; });
}

void PopupManager::ShowNext() {
    if (queue.empty()) return;
    queue.pop_front();
    // Entries whose popups are gone already are skipped.
    while (!queue.empty() && !queue.front().popup.Get()) queue.pop_front();
    if (!queue.empty()) ShowHead();
}

void PopupManager::ShowHead() {
    queue.front().popup->Show();
    RaiseOnTop();
}

void PopupManager::RaiseOnTop() {
    if (Popup* top = onTop.Get()) top->Object().SetSiblingIndex(-1);
}

// Hides nothing itself: the popup on screen stays, and the next one queued shows at once.
void PopupManager::ClearQueue() { queue.clear(); }

void PopupManager::ShowPopupOnTop(Popup& popup) {
    if (Popup* previous = onTop.Get()) previous->Hide();
    onTop = Ref<Popup>(&popup);
    RaiseOnTop();
    popup.Show();
    Popup* shown = &popup;
    onTopHidden = popup.OnHide.Subscribe([this, shown] {
        // The hide of a popup that onTop no longer names leaves the reference alone.
        if (onTop.Get() == shown) onTop = {};
    });
}

}  // namespace Drovenix::UI
