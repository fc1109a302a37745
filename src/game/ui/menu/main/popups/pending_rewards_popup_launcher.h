#pragma once

#include <deque>
#include <vector>

#include "engine/ui/ui_fwd.h"
#include "game/common/assets_fwd.h"
#include "game/common/engine.h"
#include "game/data/records/product.h"
#include "game/ui/kit/forward.h"
#include "game/ui/menu/generic_popup.h"

namespace Brackenspire {
enum class Feature : int;
}

namespace Drovenix::UI {

/// On the first menu visit of the application: offers to resume a run that
/// was cut off, then shows the popups owed to the player one at a time
/// through the popup queue, once the menu tutorial is over.
class PendingRewardsPopupLauncher final : public Component {
public:
    BRACKEN_NESTED_ENUM(RewardSection, int, StarterPack, Rewards, RookieGifts, LaunchChallenge, GalacticPinata,
                        GemsBank, Ranking, WeaponOffer, Missions, Purchases)

    static inline Event<> OnLevelLaunched;

    /// A section reported ready: queued once per visit (missions each time).
    void Queue(RewardSection section);
    void ProcessPending();
    std::size_t Pending() const { return currentPendingSections.size(); }
    bool Ready() const { return ready; }

    static void Describe(Schema<PendingRewardsPopupLauncher>& schema);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnFeatureUnlocked(Brackenspire::Feature feature);
    Routine QueueUnlocked(RewardSection section);
    Routine Begin();
    void CheckResume();
    void ResumeGame();
    void Discard();
    Popup* Fetch(RewardSection section);

    Brackenspire::Vantorel::SOVantorelPlayer* vanTorelPlayer = nullptr;
    /// Holds what purchases completed during the login gave (cut off before).
    Brackenspire::Vantorel::SOVantorelPurchaseManager* purchaseManager = nullptr;
    std::vector<Brackenspire::Data::Product> completedPurchases;
    Gameplay::SOResumeGameplayData* resumeData = nullptr;
    Gameplay::SOModifiersCollection* includedModifiers = nullptr;
    /// The resume offer's words: its title and body, the discard button's
    /// (red, first) and the resume button's (green).
    Brackenspire::Data::SOText* title = nullptr;
    Brackenspire::Data::SOText* content = nullptr;
    Brackenspire::Data::SOText* cancelText = nullptr;
    Brackenspire::Data::SOText* resumeText = nullptr;
    std::deque<RewardSection> currentPendingSections;
    std::vector<RewardSection> showedPopups;
    Ref<Popup> currentPopup;
    /// The shown popup's hiding, which lets the next section through.
    Subscription currentHidden;
    bool resumeChecked = false;
    bool ready = false;
    Subscriptions listening;
};

}  // namespace Drovenix::UI
