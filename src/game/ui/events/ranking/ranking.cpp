/*
 * Shows the weekly ranking, its rewards popup, and the menu button with its notification mark.
 * RankingController downloads the table, copies one row per entry from a model, and switches
 * between a message panel and the list. RankingRewardsController fills the reward rows for this
 * week or the last and claims the player's prize. The parts talk through two static events: one
 * says that a reward is waiting, the other that it was claimed, which turns off both the mark and
 * the claim button.
 */
#include "game/ui/events/ranking/ranking.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/popup.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/view.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/backend/so_vantorel_player.h"
#include "game/common/online_date_time.h"
#include "game/common/shown.h"
#include "game/data/so_text.h"
#include "game/ui/equipment/chest_open_popup.h"
#include "game/ui/equipment/item_auto_view.h"
#include "game/ui/events/claims.h"
#include "game/ui/kit/names.h"
#include "game/ui/menu/main/player_info_display.h"
#include "game/ui/menu/popup_manager.h"

namespace Drovenix::UI {

namespace {
// Initialised at start-up for the registration; the value is not read afterwards.
const bool registered = RegisterClasses<RankingButton, RankingElement, RankingRewardElement, RankingRewardsController,
                                        RankingController, RankingButtonNotification>();

// Copies of a model made while its popup is still held stay switched off.
void SwitchOn(SceneObject& object) {
    // Enables the components of the whole tree, but below only the root is set active: children
    // keep their own active flag.
    object.ForEachInTree([](SceneObject& part) {
        for (const auto& component : part.Components()) component->SetEnabled(true);
    });
    object.SetActive(true);
}
}  // namespace

void RankingButton::Describe(Schema<RankingButton>& schema) {
    schema.Field("navigationEvent", &RankingButton::navigationEvent).Method("OpenRanking", &RankingButton::OpenRanking);
}

void RankingButton::OpenRanking() { Views::Raise(navigationEvent); }

void RankingElement::Describe(Schema<RankingElement>& schema) {
    schema.Field("player", &RankingElement::player)
        .Field("position", &RankingElement::position)
        .Field("playerName", &RankingElement::playerName)
        .Field("kills", &RankingElement::kills)
        .Field("background", &RankingElement::background)
        .Field("character", &RankingElement::character)
        .Field("playerFrame", &RankingElement::playerFrame)
        .Field("playerTag", &RankingElement::playerTag)
        .Field("localPlayerUI", &RankingElement::localPlayerUI)
        .Field("playerFrameDefaultColor", &RankingElement::playerFrameDefaultColor)
        .Field("playerFrameFirstColor", &RankingElement::playerFrameFirstColor)
        .Field("playerFrameSecondColor", &RankingElement::playerFrameSecondColor)
        .Field("playerFrameThirdColor", &RankingElement::playerFrameThirdColor)
        .Field("playerBackgroundDefaultSprite", &RankingElement::playerBackgroundDefaultSprite)
        .Field("playerBackgroundFirstSprite", &RankingElement::playerBackgroundFirstSprite)
        .Field("playerBackgroundSecondSprite", &RankingElement::playerBackgroundSecondSprite)
        .Field("playerBackgroundThirdSprite", &RankingElement::playerBackgroundThirdSprite);
}

void RankingElement::OnEnable() {
    subscriptions += PlayerInfoDisplay::OnAliasUpdated.Subscribe(this, &RankingElement::OnAliasUpdated);
    // Alias changes are not heard while the row is disabled, so the player's own row reads the
    // current name again here.
    if (localPlayer && player)
        if (eng::Text* text = playerName.Get()) text->SetText(player->Alias());
}

void RankingElement::OnDisable() { subscriptions.Clear(); }

// The limits are the last values of each range: 999 is written out, 1000 goes to FormatThousand,
// 999999 still does, and 1000000 goes to FormatMillion.
std::string RankingElement::FormatKills(int value) {
    if (value > 999'999) return FormatMillion(value);
    if (value > 999) return FormatThousand(value);
    return std::to_string(value);
}

// Places 1 to 3 have their own look; any other place, 0 included, keeps the defaults. The frame
// and tag are coloured only on request, which the player's own row makes.
void RankingElement::ApplyPlace(bool frame) {
    const std::string* sprite = &playerBackgroundDefaultSprite;
    Color color = playerFrameDefaultColor;
    // The comma keeps both assignments under the one if; a semicolon in its place would run the
    // second for all places.
    if (playerPosition == 1) sprite = &playerBackgroundFirstSprite, color = playerFrameFirstColor;
    if (playerPosition == 2) sprite = &playerBackgroundSecondSprite, color = playerFrameSecondColor;
    if (playerPosition == 3) sprite = &playerBackgroundThirdSprite, color = playerFrameThirdColor;
    if (eng::Image* image = background.Get()) image->sprite = *sprite;
    if (!frame) return;
    if (eng::Image* image = playerFrame.Get()) image->color = color;
    if (eng::Image* image = playerTag.Get()) image->color = color;
}

// Other players choose their aliases: they are shown as written, never read as tags.
void RankingElement::Setup(const SOVantorelRanking::RankingEntry& data) {
    // Hides the player's mark, so SetLocalPlayerState has to come after Setup, not before it.
    SetShown(localPlayerUI, false);
    playerPosition = data.place;
    // Place 0 stands for no place and is shown as a dash.
    if (eng::Text* text = position.Get()) text->SetText(data.place == 0 ? "-" : std::to_string(data.place));
    if (eng::Text* text = playerName.Get()) {
        text->richText = false;
        text->SetText(data.alias);
    }
    if (eng::Text* text = kills.Get()) text->SetText(FormatKills(data.kills));
    ApplyPlace(false);
}

// Marks a row that Setup has already filled: ApplyPlace reads the position stored there. The flag
// also lets the row follow alias changes, and a later Setup does not clear it.
void RankingElement::SetLocalPlayerState() {
    localPlayer = true;
    SetShown(localPlayerUI, true);
    if (eng::Text* text = playerName.Get(); text && player) text->SetText(player->Alias());
    ApplyPlace(true);
}

void RankingElement::OnAliasUpdated(const std::string& newAlias) {
    // All enabled rows hear the event, but only a marked one may take the new name.
    if (!localPlayer) return;
    if (eng::Text* text = playerName.Get()) text->SetText(newAlias);
}

void RankingRewardElement::Describe(Schema<RankingRewardElement>& schema) {
    schema.Field("itemView", &RankingRewardElement::itemView)
        .Field("rewardsContainer", &RankingRewardElement::rewardsContainer)
        .Field("localPlayerTag", &RankingRewardElement::localPlayerTag);
}

// Adds icons to the container and removes none, so a second call on the same row puts its icons
// after the first ones.
void RankingRewardElement::Setup(const std::vector<Product>& list) {
    const ItemAutoView* model = itemView.Get();
    SceneObject* container = rewardsContainer.Get();
    if (!model || !container) return;
    for (const Product& reward : list) {
        ItemAutoView& icon = Instantiate(*model, container);
        SwitchOn(icon.Object());
        icon.Setup(reward);
    }
}

void RankingRewardElement::SetLocalPlayer() { SetShown(localPlayerTag, true); }

void RankingRewardsController::Describe(Schema<RankingRewardsController>& schema) {
    schema.Field("rankingData", &RankingRewardsController::rankingData)
        .Field("rewardElements", &RankingRewardsController::rewardElements)
        .Field("claimButton", &RankingRewardsController::claimButton)
        .Field("headerText", &RankingRewardsController::headerText)
        .Field("placeText", &RankingRewardsController::placeText)
        .Field("yourPositionText", &RankingRewardsController::yourPositionText)
        .Field("thisWeekHeader", &RankingRewardsController::thisWeekHeader)
        .Field("lastWeekHeader", &RankingRewardsController::lastWeekHeader)
        .Field("tapToClose", &RankingRewardsController::tapToClose)
        .Method("Setup", &RankingRewardsController::Setup)
        .Method("GetRewards", &RankingRewardsController::GetRewards)
        .Method("HideRewards", &RankingRewardsController::HideRewards);
}

// Fills the popup for one of two uses: this week's list is for reading only, while last week's
// also shows the player's place, marks the row won and offers the claim. Call it before the popup
// is shown, as OpenRewards does.
void RankingRewardsController::Setup(bool isThisWeek) {
    SetShown(claimButton, !isThisWeek);
    SetShown(placeText, !isThisWeek);
    if (!rankingData) return;
    // When the ranking has no lists, an empty set stands in and the loop below fills no row.
    rewards = (isThisWeek ? rankingData->GetThisWeekRewards() : rankingData->GetLastWeekRewards())
                  .value_or(SOVantorelRanking::RewardLists{});
    // Stops at the shorter of the two: 5 lists on 3 rows fill the first 3, and rows without a list
    // stay as they are.
    for (std::size_t i = 0; i < rewards.size() && i < rewardElements.size(); ++i)
        if (RankingRewardElement* row = rewardElements[i].Get()) row->Setup(rewards[i]);
    if (isThisWeek) {
        if (eng::Text* text = headerText.Get()) text->SetText(SOText::Of(thisWeekHeader));
    } else {
        // Without an entry for last week, the text shows place 0.
        const auto& last = rankingData->PlayerLastWeek();
        if (eng::Text* text = placeText.Get())
            text->SetText(SOText::Of(yourPositionText) + " " + std::to_string(last ? last->place : 0));
        const auto place = rankingData->GetPlaceProduct();
        // The index names a reward row, not a rank: index 2 marks the third row, whatever place
        // the player reached.
        if (place && static_cast<std::size_t>(place->index) < rewardElements.size())
            if (RankingRewardElement* row = rewardElements[static_cast<std::size_t>(place->index)].Get())
                row->SetLocalPlayer();
        // Nothing to claim: the popup only shows the rewards.
        if (!place) SetShown(claimButton, false);
        if (eng::Text* text = headerText.Get()) text->SetText(SOText::Of(lastWeekHeader));
    }
    AnimateTapToClose();
}

void RankingRewardsController::AnimateTapToClose() {
    SceneObject* label = tapToClose.Get();
    if (!label) return;
    label->SetActive(true);
    // Setup can run again on the same popup; ending the old tween first keeps two of them from
    // driving one label's scale.
    tapToCloseTween.Kill();
    // Loops without end, half a second up to scale 1.5 and half a second back, so one beat lasts a
    // second.
    tapToCloseTween = ScaleTo(*label, 1.5f, 0.5f).SetLoops(-1, LoopType::Yoyo);
}

// The pulse has no end of its own, so it is stopped when the popup is switched off.
void RankingRewardsController::OnDisable() { tapToCloseTween.Kill(); }

// One press claims: the claim runs on by itself, and the popup leaves through
// the popup framework so that the queue behind it goes on.
void RankingRewardsController::GetRewards() {
    if (claimed || !rankingData) return;
    // Asked for again at the press rather than kept from Setup, so the claim uses what the ranking
    // holds now. Without a place it returns before claimed is set.
    const auto place = rankingData->GetPlaceProduct();
    if (!place) return;
    // Set before the purchase starts, so that a second press during the claim returns at the top.
    claimed = true;
    SetShown(claimButton, false);
    // The callback captures nothing, so it does not depend on this popup, which may be gone when
    // the rewards come.
    rankingData->TryPurchase(place->product, [](std::vector<Brackenspire::Data::Product> rewards) {
        ShowChestPopup(std::move(rewards), false, ChestOpenPopup::ChestType::white, true);
    });
    Ref<RankingRewardsController> self(this);
    // The popup may be destroyed within the half second, so the call goes through a Ref that is
    // tested first.
    DelayedCall(this, 0.5, [self] {
        if (RankingRewardsController* popup = self.Get()) popup->HideRewards();
    });
    // Raised without waiting for the purchase callback: the ranking screen's button and the menu's
    // mark go off with the press.
    OnRewardsClaimed();
}

void RankingRewardsController::HideRewards() {
    if (Popup* popup = Get<Popup>()) popup->Hide();
}

// The strings are the names the schema knows the members by; a C++ rename can leave them as they
// are.
void RankingController::Describe(Schema<RankingController>& schema) {
    schema.Field("player", &RankingController::player)
        .Field("rankingData", &RankingController::rankingData)
        .Field("rankingElement", &RankingController::rankingElement)
        .Field("playerRankingElement", &RankingController::playerRankingElement)
        .Field("RankingContainer", &RankingController::RankingContainer)
        .Field("StateUI", &RankingController::StateUI)
        .Field("stateText", &RankingController::stateText)
        .Field("timer", &RankingController::timer)
        .Field("claimButton", &RankingController::claimButton)
        .Field("claimButtonImage", &RankingController::claimButtonImage)
        .Field("claimButtonEnabledSprite", &RankingController::claimButtonEnabledSprite)
        .Field("claimButtonDisabledSprite", &RankingController::claimButtonDisabledSprite)
        .Field("timerLabel", &RankingController::timerLabel)
        .Field("downloadStateMessage", &RankingController::downloadStateMessage)
        .Field("errorStateMessage", &RankingController::errorStateMessage)
        .Method("DownloadData", &RankingController::DownloadData)
        .Method("Exit", &RankingController::Exit)
        .Method("OpenRewards", &RankingController::OpenRewards);
}

void RankingController::Awake() { DownloadData(); }

// Picks the view from two flags. Data already loaded is shown at once; a download still running,
// such as the one from Awake, is waited for; after a failure both flags are false, so opening the
// screen again tries anew.
void RankingController::OnEnable() {
    SetTimer();
    if (dataLoaded) {
        ShowData();
    } else {
        ShowDownloading();
        if (!loading) DownloadData();
    }
    subscriptions += RankingRewardsController::OnRewardsClaimed.Subscribe(this, &RankingController::OnRewardsClaimed);
}

void RankingController::OnDisable() { subscriptions.Clear(); }

Task<void> RankingController::DownloadData() {
    // One download at a time: a second one would fill the list with the same rows again when it
    // finished.
    if (!rankingData || loading) co_return;
    loading = true;
    // The view can be destroyed while the download is awaited. After that point members are
    // reached only through this Ref, and the ranking through the local pointer.
    Ref<RankingController> self(this);
    SOVantorelRanking* ranking = rankingData;
    bool ok = true;
    try {
        // A failure is turned into a flag, so that success and error share the check below that
        // the view still exists.
        co_await ranking->Download();
    } catch (const std::exception& error) {
        LogWarning("The ranking could not be downloaded: {}", error.what());
        ok = false;
    }
    RankingController* view = self.Get();
    if (!view) co_return;
    // Cleared on both outcomes; left set after an error, it would block each later try.
    view->loading = false;
    if (!ok) {
        view->ShowDownloadError();
        co_return;
    }
    view->dataLoaded = true;
    // Rows come before ShowData, which lays out the list and needs them in it.
    view->FillData();
    view->ShowData();
    // Lights the mark on the menu button, whose component listens for this event.
    if (ranking->CanClaim()) OnRankingRewardWaiting();
}

void RankingController::SetTimer() {
    // Until the online clock is ready the label keeps its old text.
    if (!OnlineDateTime::Ready()) return;
    const TimeSpan span = OnlineDateTime::NextWeek() - OnlineDateTime::Now();
    if (eng::Text* text = timer.Get())
        text->SetText(
            fmt::format("{} {:02}d {:02}h {:02}m", SOText::Of(timerLabel), span.Days(), span.Hours(), span.Minutes()));
}

void RankingController::ShowDownloading() {
    SetShown(RankingContainer, false);
    SetShown(StateUI, true);
    if (eng::Text* text = stateText.Get()) text->SetText(SOText::Of(downloadStateMessage));
}

void RankingController::ShowDownloadError() {
    // All four references are needed; if one is empty the current view stays, rather than a panel
    // without its message.
    if (!RankingContainer || !StateUI || !stateText || !errorStateMessage) return;
    SetShown(RankingContainer, false);
    SetShown(StateUI, true);
    stateText->SetText(SOText::Of(errorStateMessage));
}

void RankingController::ShowData() {
    SetShown(StateUI, false);
    SetShown(RankingContainer, true);
    // The container is made active first, then laid out at once, so the rows have their places
    // without waiting for a later layout pass.
    if (SceneObject* list = RankingContainer.Get()) LayoutRebuilder::RebuildNow(RectOf(*list));
    // Without ranking data this is false, and the button gets its disabled look.
    const bool claimable = rankingData && rankingData->CanClaim();
    if (eng::Button* button = claimButton.Get()) button->SetInteractable(claimable);
    if (eng::Image* image = claimButtonImage.Get())
        image->sprite = claimable ? claimButtonEnabledSprite : claimButtonDisabledSprite;
}

// Appends rows without clearing old ones, so it is meant to run once per list; dataLoaded keeps
// OnEnable from downloading and filling again.
void RankingController::FillData() {
    SceneObject* container = RankingContainer.Get();
    const RankingElement* model = rankingElement.Get();
    if (!rankingData) return;
    if (container && model)
        for (const auto& entry : rankingData->Ranking().top) {
            RankingElement& row = Instantiate(*model, container);
            row.Object().SetActive(true);
            row.Setup(entry);
            // The player's row is found by an exact match of aliases, since the entry is compared
            // by nothing else here.
            if (player && entry.alias == player->Alias()) {
                row.SetLocalPlayerState();
                // Place 0 has no position to scroll to.
                if (entry.place > 0) StartRoutine(CenterOnPlayerplace(entry.place));
            }
        }
    // This row stands apart from the list and is filled even when the player is not among the top
    // entries. A missing entry is replaced by a default one.
    if (RankingElement* own = playerRankingElement.Get()) {
        own->Setup(rankingData->PlayerThisWeek().value_or(SOVantorelRanking::RankingEntry{}));
        own->SetLocalPlayerState();
    }
}

Routine RankingController::CenterOnPlayerplace(int place) {
    // Waits a frame, by which time ShowData, called right after FillData, has made the list
    // visible. The references are read again because they may have changed meanwhile.
    co_await NextFrame{};
    SceneObject* list = RankingContainer.Get();
    if (!list || !rankingData) co_return;
    RectTransform& rect = RectOf(*list);
    LayoutRebuilder::RebuildNow(rect);
    // One row's height is the list's over the rows it holds; the scroll view keeps the
    // position inside the list.
    const int rows = std::max<int>(1, static_cast<int>(rankingData->Ranking().top.size()));
    // Moves the list by the rows above the player: 50 rows in a height of 5000 are 100 each, so
    // place 11 gives 100 * 10 = 1000, and place 1 gives 0. The minimum of one row avoids dividing
    // by zero.
    rect.anchoredPosition = {0, rect.Size().y / static_cast<float>(rows) * static_cast<float>(place - 1)};
}

void RankingController::Exit() { Views::Raise("ToMain"); }

void RankingController::OpenRewards(bool isThisWeek) {
    Popup& popup = Popups::Get("RankingRewardsPopup");
    // Filled before it is shown, so the popup does not appear with empty rows.
    if (auto* rewards = popup.Get<RankingRewardsController>()) rewards->Setup(isThisWeek);
    PopupManager::Show(popup);
}

// Greys the button directly instead of asking CanClaim again, as the claim has only just been
// started.
void RankingController::OnRewardsClaimed() {
    if (eng::Button* button = claimButton.Get()) button->SetInteractable(false);
    if (eng::Image* image = claimButtonImage.Get()) image->sprite = claimButtonDisabledSprite;
}

void RankingButtonNotification::Describe(Schema<RankingButtonNotification>& schema) {
    schema.Field("notification", &RankingButtonNotification::notification);
}

// Subscribes here rather than on enable, so the mark also follows events raised while this
// component is disabled.
void RankingButtonNotification::Awake() {
    subscriptions += RankingController::OnRankingRewardWaiting.Subscribe([this] { SetShown(notification, true); });
    subscriptions += RankingRewardsController::OnRewardsClaimed.Subscribe([this] { SetShown(notification, false); });
}

// Both callbacks hold this object's pointer, and the events are static and outlive it, so they
// must be dropped before it goes.
void RankingButtonNotification::OnDestroy() { subscriptions.Clear(); }

}  // namespace Drovenix::UI
