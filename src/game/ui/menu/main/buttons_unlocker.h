#pragma once

#include "game/common/assets_fwd.h"
#include "game/common/engine.h"
#include "game/data/user/so_progress.h"

namespace Drovenix::UI {

/// The side buttons of the main menu that wait for a feature: each shows
/// while its feature is due, and the first time a feature becomes due it is
/// unlocked and announced with the unlock popup. The three dated events show
/// only while they run.
class ButtonsUnlocker final : public Component {
public:
    static inline Event<Brackenspire::Feature> OnFeatureUnlocked;

    void CheckRookieGifts();
    void CheckLaunchChallenges();
    void CheckGalacticPinata();
    void CheckAll();

    static void Describe(Schema<ButtonsUnlocker>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    Routine RebuildLater();
    void Check(Brackenspire::Feature feature, const Ref<SceneObject>& button);
    void CheckDates();
    void Announce(Brackenspire::Feature feature);
    void HandleLevelUpdated(int level, Drovenix::Data::SOSystemData::RewardByUserLevel& reward);

    Brackenspire::Data::User::SOUserData* userData = nullptr;
    Ref<SceneObject> patrolButton, missionsButton, rewardsButton, dailyChellenges, gemsBank, characterCustomization,
        rookieGifts, launchChallenges, galacticPinata;
    Ref<SceneObject> chestAndPatrolContainer;
    Subscriptions listening;
};

}  // namespace Drovenix::UI
