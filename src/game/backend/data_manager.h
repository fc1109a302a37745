#pragma once

#include <string>

#include "engine/ui/popup.h"
#include "game/backend/so_vantorel_player.h"
#include "game/data/message_texts.h"

namespace Brackenspire::Vantorel {

/// Keeps the signed-in player across scenes: resets it when it wakes and
/// saves when the application is paused or quits. Nothing is saved before a
/// sign-in has loaded a profile, so a failed start never overwrites a save.
///
/// It also watches the device store: when the disk refuses a save (it is
/// full) the player is told at once, in whatever scene, with a try-again;
/// the store keeps the writes and tries them again on its own meanwhile.
class DataManager final : public Component {
public:
    static void Describe(Schema<DataManager>& schema);

private:
    void Awake() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void HandleWriteFailed(const std::string& reason);
    void HandleWriteRecovered();
    void TellStorageFull();
    void TryAgain();

    SOVantorelPlayer* player = nullptr;
    /// The disk refused a save; its button tries again.
    Data::MessageTexts storageFull;
    /// The disk takes saves again.
    Data::MessageTexts storageBack;

    /// The storage notice on screen, kept above other popups.
    Ref<Popup> told;
    bool toldFailure = false;
    Subscriptions storeNotices;
};

}  // namespace Brackenspire::Vantorel
