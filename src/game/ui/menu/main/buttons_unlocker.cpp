/*
 * Decides which side buttons are shown and announces features the player has just earned.
 * `CheckAll` runs on enable and whenever the tutorial completes or is cancelled: it passes the
 * buttons through `Check`, which reads and updates the user's progress, and ends with
 * `CheckDates`, which narrows the event buttons to events that are running. The end of a day runs
 * `CheckDates` alone. The subscriptions in `listening` last from `OnEnable` to `OnDisable`.
 */
#include "game/ui/menu/main/buttons_unlocker.h"

#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/popup.h"
#include "engine/ui/rect_transform.h"
#include "game/common/online_date_time.h"
#include "game/common/shown.h"
#include "game/data/user/events/so_galactic_pinata.h"
#include "game/data/user/events/so_launch_challenges.h"
#include "game/data/user/rewards/so_rookie_gifts.h"
#include "game/data/user/so_user_data.h"
#include "game/ui/kit/names.h"
#include "game/ui/menu/main/popups/unlock_feature_popup.h"
#include "game/ui/menu/main/tutorial_manager.h"
#include "game/ui/menu/popup_manager.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<ButtonsUnlocker>();
}  // namespace

void ButtonsUnlocker::Describe(Schema<ButtonsUnlocker>& schema) {
    schema.Field("userData", &ButtonsUnlocker::userData)
        .Field("patrolButton", &ButtonsUnlocker::patrolButton)
        .Field("missionsButton", &ButtonsUnlocker::missionsButton)
        .Field("rewardsButton", &ButtonsUnlocker::rewardsButton)
        .Field("dailyChellenges", &ButtonsUnlocker::dailyChellenges)
        .Field("gemsBank", &ButtonsUnlocker::gemsBank)
        .Field("characterCustomization", &ButtonsUnlocker::characterCustomization)
        .Field("rookieGifts", &ButtonsUnlocker::rookieGifts)
        .Field("launchChallenges", &ButtonsUnlocker::launchChallenges)
        .Field("galacticPinata", &ButtonsUnlocker::galacticPinata)
        .Field("chestAndPatrolContainer", &ButtonsUnlocker::chestAndPatrolContainer);
}

void ButtonsUnlocker::OnEnable() {
    if (userData)
        listening += userData->Progress().OnLevelUpdated.Subscribe(this, &ButtonsUnlocker::HandleLevelUpdated);
    listening += OnlineDateTime::OnDayEnds.Subscribe(this, &ButtonsUnlocker::CheckDates);
    listening += TutorialManager::OnCompleted.Subscribe(this, &ButtonsUnlocker::CheckAll);
    listening += TutorialManager::OnCancelled.Subscribe([this](Brackenspire::TutorialStep) { CheckAll(); });
    CheckAll();
}

void ButtonsUnlocker::OnDisable() { listening.Clear(); }

void ButtonsUnlocker::Start() { StartRoutine(RebuildLater()); }

Routine ButtonsUnlocker::RebuildLater() {
    // Two frames pass first, so that buttons shown or hidden while the menu was being enabled have
    // settled before the container is laid out again.
    co_await NextFrame{};
    co_await NextFrame{};
    if (SceneObject* group = chestAndPatrolContainer.Get()) LayoutRebuilder::RebuildNow(RectOf(*group));
}

void ButtonsUnlocker::CheckAll() {
    Check(Feature::Patrol, patrolButton);
    Check(Feature::Missions, missionsButton);
    Check(Feature::DailyRewards, rewardsButton);
    Check(Feature::DailyChallenges, dailyChellenges);
    Check(Feature::GemsBank, gemsBank);
    Check(Feature::CharacterCustomization, characterCustomization);
    Check(Feature::RookieGifts, rookieGifts);
    Check(Feature::LaunchChallenges, launchChallenges);
    // This has to come last: `Check` shows the rookie gifts and launch challenges by progress
    // alone, and this call hides them again if their event is not active.
    CheckDates();
}

// A feature whose button this menu does not hold is neither shown nor announced.
void ButtonsUnlocker::Check(Feature feature, const Ref<SceneObject>& button) {
    if (!userData || !button) return;
    auto& progress = userData->Progress();
    SetShown(button, progress.ShouldBeUnlocked(feature));
    // `Unlock` is asked on each pass, and its true result is what brings up the popup; the
    // visibility set above does not depend on it.
    if (progress.Unlock(feature)) Announce(feature);
}

void ButtonsUnlocker::CheckDates() {
    // The pinata goes through `Check` here, so a change of day can unlock and announce it too;
    // `CheckGalacticPinata` below then has the final word on its visibility.
    Check(Feature::GalacticPinata, galacticPinata);
    CheckRookieGifts();
    CheckLaunchChallenges();
    CheckGalacticPinata();
}

void ButtonsUnlocker::CheckRookieGifts() {
    if (userData) SetShown(rookieGifts, userData->RookieGifts().Active());
}

void ButtonsUnlocker::CheckLaunchChallenges() {
    if (userData) SetShown(launchChallenges, userData->LaunchChallenges().Active());
}

void ButtonsUnlocker::CheckGalacticPinata() {
    if (userData) SetShown(galacticPinata, userData->GalacticPinata().Active());
}

void ButtonsUnlocker::Announce(Feature feature) {
    Popup& popup = Popups::Get("UnlockedFeaturePopup");
    // The popup is given its feature before it is handed to the manager, and listeners of
    // `OnFeatureUnlocked` are told after that.
    if (auto* unlock = popup.Get<UnlockFeaturePopup>()) unlock->Setup(feature);
    PopupManager::Show(popup);
    OnFeatureUnlocked(feature);
}

void ButtonsUnlocker::HandleLevelUpdated(int, SOSystemData::RewardByUserLevel&) {
    // A level-up changes only the visibility of this one button; unlocking and announcing stay
    // with `CheckAll`.
    if (userData) SetShown(dailyChellenges, userData->Progress().ShouldBeUnlocked(Feature::DailyChallenges));
}

}  // namespace Drovenix::UI
