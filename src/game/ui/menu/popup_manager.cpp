#include "game/ui/menu/popup_manager.h"

#include <algorithm>

namespace Drovenix::UI {

namespace {
const auto registered = RegisterClass<PopupManager>("PopupManager");
}

void PopupManager::Describe(Schema<PopupManager>&) {}

void PopupManager::Awake() {
    if (instance && instance != this) {
        Destroy(*this);
        return;
    }
    instance = this;
}

void PopupManager::OnDestroy() {
    for (Ref<Popup>& entry : queue)
        if (Popup* popup = entry.Get()) popup->OnHide.RemoveAll(this);
    if (instance == this) instance = nullptr;
}

void PopupManager::Show(Popup& popup) {
    if (instance)
        instance->ShowPopup(popup);
    else
        popup.Show();
}

void PopupManager::ShowPopup(Popup& popup) {
    queue.emplace_back(&popup);
    Popup* added = &popup;
    // The head's hide moves the queue on; a waiting popup's hide takes it out.
    popup.OnHide.Add(this, [this, added] { Forget(added); });
    if (queue.size() == 1) ShowHead();
}

void PopupManager::Forget(Popup* popup) {
    const bool head = !queue.empty() && queue.front().Get() == popup;
    popup->OnHide.RemoveAll(this);
    if (head) {
        ShowNext();
        return;
    }
    std::erase_if(queue, [popup](const Ref<Popup>& entry) { return entry.Get() == popup; });
}

void PopupManager::ShowNext() {
    if (queue.empty()) return;
    queue.pop_front();
    // Entries whose popups are gone already are skipped.
    while (!queue.empty() && !queue.front().Get()) queue.pop_front();
    if (!queue.empty()) ShowHead();
}

void PopupManager::ShowHead() {
    queue.front()->Show();
    RaiseOnTop();
}

void PopupManager::RaiseOnTop() {
    if (Popup* top = onTop.Get()) top->Object().SetSiblingIndex(-1);
}

void PopupManager::ClearQueue() {
    for (Ref<Popup>& entry : queue)
        if (Popup* popup = entry.Get()) popup->OnHide.RemoveAll(this);
    queue.clear();
}

void PopupManager::ShowPopupOnTop(Popup& popup) {
    if (Popup* previous = onTop.Get()) previous->Hide();
    onTop = Ref<Popup>(&popup);
    RaiseOnTop();
    popup.Show();
    Popup* shown = &popup;
    popup.OnHide.Add(this, [this, shown] {
        if (onTop.Get() == shown) onTop = {};
    });
}

}  // namespace Drovenix::UI
