/*
 * Drives the tier cards, the mega cards and the popup they share. A card reads its ClaimedState
 * from the user data and shows overlays to match; selecting it passes chapter, rules and rewards
 * to the popup, whose start button writes them into the shared modifiers collection and then loads
 * the map. Claiming pays the rewards and moves the state from Ready to Claimed, which is what
 * stops a second payout. Chapters count from 1 on the cards and from 0 in the tier data and map
 * loading.
 */
#include "game/ui/events/challenges/challenge_cards.h"

#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/popup.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/common/app_state.h"
#include "game/common/shown.h"
#include "game/data/catalogues/presentation_tables.h"
#include "game/data/catalogues/so_library.h"
#include "game/data/so_text.h"
#include "game/data/user/challenges/so_challenges.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/run/gameplay_modifiers.h"
#include "game/ui/equipment/chest_open_popup.h"
#include "game/ui/events/challenges/daily_challenge.h"
#include "game/ui/events/claims.h"
#include "game/ui/kit/names.h"
#include "game/ui/menu/scene_loader.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<ChallengePopupRewardItem, ChallengePopup, Challenge, MegaChallenge>();

// Puts value in place of each '0' of the text. The search resumes behind the inserted value, so
// zeros inside it are left alone: "Chapter 0" with "10" becomes "Chapter 10", and the next search
// starts at index 10, past the new zero. Resuming at the same spot would never end for such a
// value.
std::string ReplaceZeros(std::string text, const std::string& value) {
    for (std::size_t at = text.find('0'); at != std::string::npos; at = text.find('0', at + value.size()))
        text.replace(at, 1, value);
    return text;
}

// Builds new products from type and amount alone; nothing else a Product may hold is carried over.
std::vector<Product> Copies(const std::vector<Product>& rewards) {
    std::vector<Product> copies;
    for (const Product& reward : rewards) copies.emplace_back(reward.type, reward.amount);
    return copies;
}

// Makes one item per reward, in list order, under the container. A missing model or container
// means no icons, not an error.
void FillRewards(const ChallengePopupRewardItem* model, SceneObject* container, const std::vector<Product>& rewards,
                 bool locked) {
    if (!model || !container) return;
    for (const Product& reward : rewards) {
        ChallengePopupRewardItem& item = Instantiate(*model, container);
        // A model inside a popup that is still held is switched off; its copies are not.
        item.Object().ForEachInTree([](SceneObject& object) {
            for (const auto& component : object.Components()) component->SetEnabled(true);
        });
        // Enabling the components does not switch the object itself on, so that is done apart,
        // before Setup fills it.
        item.Object().SetActive(true);
        item.Setup(reward.type, reward.amount, locked);
    }
}
}  // namespace

void ChallengePopupRewardItem::Describe(Schema<ChallengePopupRewardItem>& schema) {
    schema.Field("itemImage", &ChallengePopupRewardItem::itemImage)
        .Field("itemBackgorund", &ChallengePopupRewardItem::itemBackgorund)
        .Field("counter", &ChallengePopupRewardItem::counter)
        .Field("lockIcon", &ChallengePopupRewardItem::lockIcon)
        .Field("currencies", &ChallengePopupRewardItem::currencies)
        .Field("products", &ChallengePopupRewardItem::products);
}

// The currency table is asked first and the library second. When no picture is found the item
// still shows its count.
void ChallengePopupRewardItem::Setup(Product::Type productType, int count, bool locked) {
    SetShown(lockIcon, locked);
    std::optional<std::string> picture = currencies ? currencies->GetImage(productType) : std::nullopt;
    std::optional<std::string> plate = currencies ? currencies->GetBackground(productType) : std::nullopt;
    // The missing picture alone decides the fallback, and the library then replaces the plate too,
    // so both come from the same source.
    if (!picture && products) {
        const Product reward(productType, count);
        picture = products->GetImage(reward);
        plate = products->GetRarity(reward);
    }
    if (eng::Image* image = itemImage.Get()) image->sprite = picture.value_or("");
    if (eng::Image* image = itemBackgorund.Get()) image->sprite = plate.value_or("ui/kit/tile_white");
    if (eng::Text* text = counter.Get()) text->SetText("x" + std::to_string(count));
}

void ChallengePopup::Describe(Schema<ChallengePopup>& schema) {
    schema.Field("rewardPrefab", &ChallengePopup::rewardPrefab)
        .Field("rewardContainer", &ChallengePopup::rewardContainer)
        .Field("includedModifiers", &ChallengePopup::includedModifiers)
        .Field("challengeName", &ChallengePopup::challengeName)
        .Field("description", &ChallengePopup::description)
        .Field("chapterText", &ChallengePopup::chapterText)
        .Method("StartChallenge", &ChallengePopup::StartChallenge);
}

// Takes its own copies of rules and rewards, because StartChallenge needs them later, when the
// button is pressed. The tier stays counted from 0 here.
void ChallengePopup::Setup(int chapterNumber, int tierIndex, const ModifierList& rules,
                           const std::vector<Product>& list) {
    chapter = chapterNumber;
    tier = tierIndex;
    modifiers = rules;
    rewards = list;
    Fill(chapterNumber);
}

// mega holds the chapter number itself, not a flag; StartChallenge takes a value above zero as a
// mega run.
void ChallengePopup::Setup(int chapterNumber, const ModifierList& rules, const std::vector<Product>& list) {
    mega = chapter = chapterNumber;
    modifiers = rules;
    rewards = list;
    Fill(chapterNumber);
}

void ChallengePopup::Fill(int chapterNumber) {
    if (eng::Text* text = challengeName.Get())
        text->SetText(ReplaceZeros(SOText::Of(chapterText), std::to_string(chapterNumber)));
    std::string lines;
    // Null entries in the rule list are skipped, and each description ends with its own line
    // break, the last one included.
    for (const auto* rule : modifiers)
        if (rule) lines += SOText::Of(rule->Description) + "\n";
    if (eng::Text* text = description.Get()) text->SetText(lines);
    FillRewards(rewardPrefab.Get(), rewardContainer.Get(), rewards, false);
}

// The collection is filled before the map is loaded, and OnLevelLaunched is raised last, even if
// there was no collection or loader to use.
void ChallengePopup::StartChallenge() {
    if (includedModifiers) {
        includedModifiers->Modifiers.clear();
        includedModifiers->Modifiers.insert(includedModifiers->Modifiers.end(), modifiers.begin(), modifiers.end());
        includedModifiers->rewards = rewards;
        // Stored counting from 1: the first card's tier 0 becomes 1, while a tier still at its
        // default of -1 becomes 0.
        includedModifiers->MainChallengeTier = tier + 1;
        includedModifiers->MegaChallenge = mega;
    }
    // PlayDailyChallengeButton::StartGame sets this flag; it is cleared here so that this run does
    // not count as a daily one.
    Drovenix::AppState::Get().dailyChallengeActive = false;
    // The loader gets an index from 0, so chapter 10 is loaded as 9.
    if (SceneLoader* loader = SceneLoader::Instance())
        loader->LoadMap(mega > 0 ? MapType::MegaChallenge : MapType::Challenge, chapter - 1);
    OnLevelLaunched();
}

void Challenge::Describe(Schema<Challenge>& schema) {
    schema.Field("userData", &Challenge::userData)
        .Field("chapter", &Challenge::chapter)
        .Field("tier", &Challenge::tier)
        .Field("modifiers", &Challenge::modifiers)
        .Field("rewards", &Challenge::rewards)
        .Field("lockedOverlay", &Challenge::lockedOverlay)
        .Field("readyOverlay", &Challenge::readyOverlay)
        .Field("claimedOverlay", &Challenge::claimedOverlay)
        .Field("redyChest", &Challenge::redyChest)
        .Method("SelectChallenge", &Challenge::SelectChallenge)
        .Method("ClaimRewards", &Challenge::ClaimRewards);
}

// Dereferences userData without a test, so callers check it first, as Refresh and ClaimRewards do.
// Chapter 1 is entry 0.
Brackenspire::Data::User::ChallengeUserData& Challenge::ChallengeData() const {
    return userData->Challenges().GetChallenge(chapter - 1);
}

void Challenge::Start() { Refresh(); }

void Challenge::Refresh() {
    if (!userData) return;
    auto& data = ChallengeData();
    // A tier is locked while the one before it is still None. Ready is enough to open the next;
    // its reward need not be claimed. Tier 0 has no predecessor, so its overlay stays as the scene
    // has it.
    if (tier > 0) SetShown(lockedOverlay, data.Get(tier - 1) == ClaimedState::None);
    const ClaimedState state = data.Get(tier);
    if (state == ClaimedState::Ready) {
        SetShown(readyOverlay, true);
        // The guard keeps a second shake from being started over one that is still running.
        if (SceneObject* chest = redyChest.Get(); chest && !vibration.IsActive()) vibration = ClaimShake(*chest);
    } else {
        SetShown(readyOverlay, false);
        vibration.Kill();
    }
    SetShown(claimedOverlay, state == ClaimedState::Claimed);
}

void Challenge::SelectChallenge() {
    // The lock is read from the overlay on screen, not from the user data, so it is as current as
    // the last Refresh.
    if (lockedOverlay && lockedOverlay->ActiveSelf()) return;
    ShowChallengePopup(rewards);
    OnSelected(chapter, tier);
}

void Challenge::ShowChallengePopup(const std::vector<Product>& list) {
    Popup& popup = Popups::Get("ChallengePopup");
    if (auto* board = popup.Get<ChallengePopup>()) board->Setup(chapter, tier, modifiers, Copies(list));
    popup.Show();
}

// Pays a Ready tier, and raises OnRewardClaimed whenever there is user data, even if nothing was
// paid.
void Challenge::ClaimRewards() {
    if (!userData) return;
    auto& data = ChallengeData();
    const ClaimedState state = data.Get(tier);
    // Only a won tier pays; claiming twice grants nothing more.
    if (state == ClaimedState::Ready) {
        userData->Reward(rewards);
        ShowChestPopup(Copies(rewards), true, ChestOpenPopup::ChestType::white);
        data.Set(tier, ClaimedState::Claimed);
    }
    OnRewardClaimed();
    vibration.Kill();
    // The local state still holds the value from before the payout, so the tier is read again to
    // choose the overlays.
    if (data.Get(tier) == ClaimedState::Claimed) {
        SetShown(readyOverlay, false);
        SetShown(claimedOverlay, true);
    }
}

void MegaChallenge::Describe(Schema<MegaChallenge>& schema) {
    schema.Field("userData", &MegaChallenge::userData)
        .Field("chapter", &MegaChallenge::chapter)
        .Field("chapterToUnlock", &MegaChallenge::chapterToUnlock)
        .Field("modifiers", &MegaChallenge::modifiers)
        .Field("rewards", &MegaChallenge::rewards)
        .Field("lockOverlay", &MegaChallenge::lockOverlay)
        .Field("rewardLockedOverlay", &MegaChallenge::rewardLockedOverlay)
        .Field("rewardClaimedOverlay", &MegaChallenge::rewardClaimedOverlay)
        .Field("lockText", &MegaChallenge::lockText)
        .Field("rewardPrefab", &MegaChallenge::rewardPrefab)
        .Field("rewardContainer", &MegaChallenge::rewardContainer)
        .Method("SelectChallenge", &MegaChallenge::SelectChallenge)
        .Method("ClaimRewards", &MegaChallenge::ClaimRewards);
}

// Settles the reward overlays first, because the icons made afterwards take their lock from what
// is then visible. A Ready or Claimed challenge has its lock overlay hidden by that point, so its
// icons are built unlocked.
void MegaChallenge::Start() {
    if (!userData) return;
    const ClaimedState state = userData->Challenges().GetMegaChallengeState(chapter);
    if (state == ClaimedState::Ready) SetShown(rewardLockedOverlay, false);
    if (state == ClaimedState::Claimed) {
        SetShown(rewardLockedOverlay, false);
        SetShown(rewardClaimedOverlay, true);
        StartRoutine(FixClaimedLayout());
    }
    FillRewards(rewardPrefab.Get(), rewardContainer.Get(), rewards,
                rewardLockedOverlay && rewardLockedOverlay->ActiveSelf());
    if (eng::Text* text = lockText.Get())
        text->SetText("Finish Chapter " + std::to_string(chapterToUnlock) + " to unlock.");
    // With chapterToUnlock at 10, chapter number 9 keeps the overlay up and 10 takes it away.
    SetShown(lockOverlay, userData->Progress().ChapterNumber() < chapterToUnlock);
}

// Waits until the end of the frame in which the overlay was shown, then rebuilds its layout at
// once. The Ref is read after the wait, since the overlay may be gone by then.
Routine MegaChallenge::FixClaimedLayout() {
    co_await EndOfFrame{};
    if (SceneObject* overlay = rewardClaimedOverlay.Get()) LayoutRebuilder::RebuildNow(RectOf(*overlay));
}

void MegaChallenge::SelectChallenge() {
    Popup& popup = Popups::Get("ChallengePopup");
    if (auto* board = popup.Get<ChallengePopup>()) board->Setup(chapter, modifiers, rewards);
    popup.Show();
    OnSelected(chapter);
}

void MegaChallenge::ClaimRewards() {
    // Anything but Ready ends here, before the popup, the payout and the event. The state is set
    // to Claimed below, so a second press stops at this test.
    if (!userData || userData->Challenges().GetMegaChallengeState(chapter) != ClaimedState::Ready) return;
    ShowChestPopup(Copies(rewards), true, ChestOpenPopup::ChestType::white);
    userData->Reward(rewards);
    userData->Challenges().SetMegaChallengeState(chapter, ClaimedState::Claimed);
    OnRewardClaimed();
    SetShown(rewardClaimedOverlay, true);
    StartRoutine(FixClaimedLayout());
}

}  // namespace Drovenix::UI
