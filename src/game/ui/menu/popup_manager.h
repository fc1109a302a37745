#pragma once

#include <deque>

#include "engine/ui/popup.h"
#include "game/common/engine.h"
#include "game/common/singleton.h"

namespace Drovenix::UI {

/// Shows the popups that the game opens on its own one after another, each
/// when the one before has hidden, and keeps one popup above that queue. A
/// popup hidden while it still waits leaves the queue and never appears.
/// One live manager per scene; without one, `Show` shows a popup at once.
class PopupManager final : public SceneInstanceOf<PopupManager> {
public:
    /// Queues on the live manager, or shows at once when there is none.
    static void Show(Popup& popup);

    void ShowPopup(Popup& popup);
    void ClearQueue();
    void ShowPopupOnTop(Popup& popup);
    std::size_t Waiting() const { return queue.size(); }

    static void Describe(Schema<PopupManager>& schema);

private:
    void Awake() override;
    void ShowNext();
    void Forget(Popup* popup);
    void ShowHead();
    void RaiseOnTop();

    /// A waiting popup and the hide that takes it out of the queue.
    struct Queued {
        Ref<Popup> popup;
        Subscription hidden;
    };

    std::deque<Queued> queue;
    Ref<Popup> onTop;
    Subscription onTopHidden;
};

}  // namespace Drovenix::UI
