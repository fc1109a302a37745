/*
 * Turns ready reports from menu screens into popups shown one after another. Subscriptions made in
 * Awake feed Queue, which appends a section to a pending list; ProcessPending takes sections from
 * its front, has Fetch prepare the popup, and hands it to PopupManager. The shown popup's hide
 * event calls ProcessPending again, which keeps the chain moving. Nothing is taken from the list
 * until Begin has set ready, a frame after enabling, and the tutorial has reached its equip step.
 * Begin also offers a stored run for resuming before it queues completed purchases.
 */
#include "game/ui/menu/main/popups/pending_rewards_popup_launcher.h"

#include <algorithm>
#include <utility>

#include "engine/assets/content.h"
#include "engine/ui/popup.h"
#include "game/backend/so_vantorel_player.h"
#include "game/common/app_state.h"
#include "game/common/code_tools.h"
#include "game/data/local_saves.h"
#include "game/data/so_text.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/run/gameplay_modifiers.h"
#include "game/run/tables/so_resume_gameplay_data.h"
#include "game/shop/so_vantorel_purchase_manager.h"
#include "game/ui/equipment/chest_open_popup.h"
#include "game/ui/events/challenges/daily_challenge.h"
#include "game/ui/events/dated/galactic_pinata.h"
#include "game/ui/events/dated/launch_challenges.h"
#include "game/ui/events/login/rewards_controller.h"
#include "game/ui/events/ranking/ranking.h"
#include "game/ui/events/rookie/rookie_gifts.h"
#include "game/ui/kit/names.h"
#include "game/ui/menu/generic_popup.h"
#include "game/ui/menu/main/buttons_unlocker.h"
#include "game/ui/menu/main/notifications.h"
#include "game/ui/menu/main/play_button.h"
#include "game/ui/menu/popup_manager.h"
#include "game/ui/menu/scene_loader.h"
#include "game/ui/shop/offers/gems_bank.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<PendingRewardsPopupLauncher>();
using Brackenspire::TutorialStep;
using Section = PendingRewardsPopupLauncher::RewardSection;

// Gives the name Fetch passes to Popups::Get, or null for a section that has none. The switch has
// no default label, so a compiler that checks enum switches can point out a newly added section.
const char* PopupName(Section section) {
    switch (section) {
        case Section::StarterPack:
            return "StarterPack";
        case Section::Rewards:
            return "RewardsPopup";
        case Section::RookieGifts:
            return "RookieGifts";
        case Section::LaunchChallenge:
            return "LaunchChallenges";
        case Section::GalacticPinata:
            return "GalacticPinata";
        case Section::GemsBank:
            return "GemsBank";
        case Section::Ranking:
            return "RankingRewardsPopup";
        case Section::WeaponOffer:
            return "WeaponOffer";
        // Purchases never reaches this lookup from Fetch, which takes its chest popup from the
        // purchase manager. Missions does reach it, and the null makes ProcessPending drop the
        // section.
        case Section::Purchases:
        case Section::Missions:
            break;
    }
    return nullptr;
}
}  // namespace

void PendingRewardsPopupLauncher::Describe(Schema<PendingRewardsPopupLauncher>& schema) {
    schema.Field("vanTorelPlayer", &PendingRewardsPopupLauncher::vanTorelPlayer)
        .Field("resumeData", &PendingRewardsPopupLauncher::resumeData)
        .Field("includedModifiers", &PendingRewardsPopupLauncher::includedModifiers)
        .Field("purchaseManager", &PendingRewardsPopupLauncher::purchaseManager)
        .Field("title", &PendingRewardsPopupLauncher::title)
        .Field("content", &PendingRewardsPopupLauncher::content)
        .Field("cancelText", &PendingRewardsPopupLauncher::cancelText)
        .Field("resumeText", &PendingRewardsPopupLauncher::resumeText);
}

// The ready events are heard from the launcher's wake to its end, so that a
// screen that reports early, before the first frame, is not missed.
void PendingRewardsPopupLauncher::Awake() {
    // The callbacks capture this, so the subscriptions must not outlive the component; OnDestroy
    // clears them.
    listening += RankingController::OnRankingRewardWaiting.Subscribe([this] { Queue(Section::Ranking); });
    listening += RookieGiftsButton::OnRookieGiftReady.Subscribe([this] { Queue(Section::RookieGifts); });
    listening += LaunchChallengesButton::OnLaunchChallengeReady.Subscribe([this] { Queue(Section::LaunchChallenge); });
    listening += GalacticPinataButton::OnGalacticPinataReady.Subscribe([this] { Queue(Section::GalacticPinata); });
    listening += DailyRewardsNotification::OnDailyRewardReady.Subscribe([this] { Queue(Section::Rewards); });
    listening += MissionsNotificationCounter::OnMissionsRewarReady.Subscribe([this] { Queue(Section::Missions); });
    listening += GemsBankButton::OnGemsBankReady.Subscribe([this] { Queue(Section::GemsBank); });
    listening += ButtonsUnlocker::OnFeatureUnlocked.Subscribe(this, &PendingRewardsPopupLauncher::OnFeatureUnlocked);
}

void PendingRewardsPopupLauncher::OnDestroy() { listening.Clear(); }

void PendingRewardsPopupLauncher::OnEnable() {
    // The flag lives in AppState rather than here, so it outlasts this component. A launcher first
    // enabled after it is set does not run Begin: its ready stays false, and reported sections
    // wait in its list without being shown.
    if (!Drovenix::AppState::Get().pendingPopupsShown) StartRoutine(Begin());
}

// Two features have an event popup to show on unlocking; other features are ignored here.
void PendingRewardsPopupLauncher::OnFeatureUnlocked(Brackenspire::Feature feature) {
    if (feature == Brackenspire::Feature::LaunchChallenges)
        StartRoutine(QueueUnlocked(Section::LaunchChallenge));
    else if (feature == Brackenspire::Feature::RookieGifts)
        StartRoutine(QueueUnlocked(Section::RookieGifts));
}

// A feature just unlocked shows its event a frame later. An event its
// screen has already reported in this visit is not shown a second time.
Routine PendingRewardsPopupLauncher::QueueUnlocked(Section section) {
    co_await NextFrame{};
    Queue(section);
}

Routine PendingRewardsPopupLauncher::Begin() {
    // Sections reported during this frame are not lost: ProcessPending returns while ready is
    // false and leaves them in the list.
    co_await NextFrame{};
    // Must be set before the calls below, since Queue, and Discard after a refused offer, both
    // rely on ProcessPending getting past its ready check.
    ready = true;
    Drovenix::AppState::Get().pendingPopupsShown = true;
    if (!resumeChecked) CheckResume();
    // A purchase cut off before and completed at the login is shown as a live one is.
    if (purchaseManager) completedPurchases = purchaseManager->TakeUnshownRewards();
    // Purchases join the back of the list. If Ranking was reported during the first frame, the
    // list is Ranking, Purchases: the ranking popup comes first and the chest follows when it
    // hides.
    if (!completedPurchases.empty()) Queue(Section::Purchases);
    // Needed when no purchase was queued, as then nothing else would start the sections that
    // arrived before ready was set.
    if (!currentPendingSections.empty()) ProcessPending();
}

// A snapshot that cannot be read is dropped, so that no later run tries to
// restore from it, and the menu goes on as if there had been none.
void PendingRewardsPopupLauncher::CheckResume() {
    // Marked before the early returns, so the check runs once per launcher even when there is no
    // player or no snapshot.
    resumeChecked = true;
    if (!vanTorelPlayer) return;
    const int player = vanTorelPlayer->Id();
    const std::optional<std::string> stored = Brackenspire::Data::LocalSaves::Resume(player);
    if (!stored || !resumeData) return;
    try {
        resumeData->SetPlayerId(player);
        resumeData->ReadStored(*stored);
    } catch (const std::exception& error) {
        LogWarning("The stored run cannot be read and is dropped: {}", error.what());
        // The unreadable text goes to SetAside before the resume entry is dropped. It is passed
        // from the local string, which DropResume cannot affect.
        Brackenspire::Data::LocalSaves::SetAside(Brackenspire::Data::LocalSaves::ResumeKey(player), *stored, "run");
        Brackenspire::Data::LocalSaves::DropResume(player);
        return;
    }
    LogInfo("A stopped run is offered for resuming");
    ResumeGame();
}

// The offer itself clears a challenge's launch state, whatever the answer:
// a resumed run takes its rules from the snapshot, and a discarded one must
// not hand them to the next regular run.
void PendingRewardsPopupLauncher::ResumeGame() {
    PlayButton::ResetChallenge(includedModifiers);
    const Brackenspire::Data::Map map = resumeData->CurrentMap;
    std::function<void()> resume;
    // The answer may come after this component is gone, so the discard callback goes through a
    // Ref. The resume callbacks capture at most the chapter number and need neither the launcher
    // nor the snapshot object.
    Ref<PendingRewardsPopupLauncher> self(this);
    const int chapter = static_cast<int>(map.chapter);
    switch (map.type) {
        case MapType::DailyChallenge:
            resume = [] {
                // Set on acceptance and before the load is requested, so code that runs during
                // loading already finds the challenge marked active.
                Drovenix::AppState::Get().dailyChallengeActive = true;
                if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadMap(MapType::DailyChallenge);
            };
            break;
        case MapType::Challenge:
            resume = [chapter] {
                if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadMap(MapType::Challenge, chapter);
            };
            break;
        default:
            // Map types without a case of their own load as Regular. This is the one branch that
            // raises OnLevelLaunched.
            resume = [chapter] {
                if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadMap(MapType::Regular, chapter);
                OnLevelLaunched();
            };
            break;
    }
    const GenericQuestion offer{
        title, content, {cancelText, GenericButtonColor::red}, {resumeText, GenericButtonColor::green}};
    PopupManager::Show(offer.Ask(
        [self] {
            if (PendingRewardsPopupLauncher* launcher = self.Get()) launcher->Discard();
        },
        [resume] {
            // Popups still waiting in the manager's queue are dropped before the scene change, so
            // they do not follow the player into the run.
            if (PopupManager* manager = PopupManager::Instance()) manager->ClearQueue();
            resume();
        }));
}

// Dropping the snapshot keeps the refused run from being offered again. If a section's popup is
// already current, the ProcessPending call changes nothing and that popup's hiding carries the
// chain on.
void PendingRewardsPopupLauncher::Discard() {
    if (vanTorelPlayer) Brackenspire::Data::LocalSaves::DropResume(vanTorelPlayer->Id());
    if (!currentPendingSections.empty()) ProcessPending();
}

void PendingRewardsPopupLauncher::Queue(Section section) {
    if (section != Section::Missions) {
        if (std::ranges::find(showedPopups, section) != showedPopups.end()) return;
        // Recorded when queued, not when shown. A second Ranking report is therefore ignored while
        // the first still waits, and also after its popup could not be fetched.
        showedPopups.push_back(section);
    }
    currentPendingSections.push_back(section);
    ProcessPending();
}

Popup* PendingRewardsPopupLauncher::Fetch(Section section) {
    if (section == Section::Purchases) {
        if (!purchaseManager || completedPurchases.empty()) return nullptr;
        // The exchange empties the member as it hands the products over, so the same rewards
        // cannot be put into a second chest popup.
        return &purchaseManager->ChestPopup(std::exchange(completedPurchases, {}), false,
                                            ChestOpenPopup::ChestType::white, true, true);
    }
    const char* name = PopupName(section);
    if (!name) return nullptr;
    // A ContentError counts as having no popup, which lets the caller move on to the next section.
    // Other exceptions pass through.
    try {
        Popup& popup = Popups::Get(name);
        if (section == Section::Ranking)
            if (auto* rewards = popup.Get<RankingRewardsController>()) rewards->Setup(false);
        if (section == Section::GemsBank)
            if (auto* bank = popup.Get<GemsBankPopup>()) bank->Setup();
        return &popup;
    } catch (const ContentError&) {
        return nullptr;
    }
}

// A section without a popup (missions, or one that cannot be shown) is
// dropped and the next one is tried, so nothing waits behind it.
void PendingRewardsPopupLauncher::ProcessPending() {
    // These checks come before anything is removed, so sections stay in order for a later call
    // when it is too early to show them.
    if (!ready || !vanTorelPlayer) return;
    if (vanTorelPlayer->Data().Progress().TutorialStep() < TutorialStep::EquipFirstWeapon) return;
    while (!currentPopup && !currentPendingSections.empty()) {
        const Section head = currentPendingSections.front();
        // Removed before Fetch, so a section that yields no popup is not tried again. With
        // Missions, Ranking in the list, Missions is removed and gives null, then Ranking is
        // removed and shown, and the loop ends because currentPopup is set.
        currentPendingSections.pop_front();
        Popup* popup = Fetch(head);
        if (!popup) continue;
        currentPopup = popup;
        currentHidden = popup->OnHide.Subscribe([this] {
            // Cleared first, or the loop in ProcessPending would take the hidden popup for one
            // still on screen and show nothing.
            currentPopup = nullptr;
            ProcessPending();
        });
        // Shown last, once currentPopup and the hide subscription are in place, so a hide that
        // follows at once is still heard.
        PopupManager::Show(*popup);
    }
}

}  // namespace Drovenix::UI
