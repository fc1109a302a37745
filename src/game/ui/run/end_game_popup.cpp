/*
 * Ends a run: it works out the rewards, puts them in the profile and then shows them piece by
 * piece. OnEnable calls Setup, which credits everything through CreateRewardsData before the
 * ShowData routine starts, so the display only reads settled values from `exp`, `parts` and the
 * run manager. Doubling the gold goes through the flag `adWatched`, raised by the button or the
 * advert's event and used up by Update. Closing or disabling the popup loads the menu scene.
 */
#include "game/ui/run/end_game_popup.h"

#include <fmt/core.h>
#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/ui/image.h"
#include "engine/ui/popup.h"
#include "engine/ui/text.h"
#include "game/backend/so_vantorel_player.h"
#include "game/data/so_system_data.h"
#include "game/data/so_text.h"
#include "game/data/user/offers/so_benefits.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/gameplay_stats.h"
#include "game/shop/so_rewarded_ad.h"
#include "game/ui/menu/scene_loader.h"
#include "game/ui/run/run_display.h"

namespace Drovenix::UI {

namespace {
const auto registered = RegisterClass<EndGamePopUp>("EndGamePopUp");

using Brackenspire::Data::BodyPart;
using Brackenspire::Data::CurrencyType;
using Brackenspire::Data::MapType;
using Brackenspire::Data::SOText;
using Gameplay::GameManager;

constexpr int BodyParts = 6;
// Positions in `rewardIcons`: 0 to 5 are the body parts in the order of their enum, 6 is gold and
// 7 is experience.
constexpr int GoldIcon = BodyParts;
constexpr int ExpIcon = BodyParts + 1;

void Show(const Ref<SceneObject>& object, bool shown = true) {
    if (SceneObject* target = object.Get()) target->SetActive(shown);
}

void SetLabel(const Ref<eng::Text>& label, std::string text) {
    if (eng::Text* target = label.Get()) target->SetText(std::move(text));
}

// With no run manager the result counts as a defeat.
bool Won() {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->Victory;
}
}  // namespace

void EndGamePopUp::Describe(Schema<EndGamePopUp>& schema) {
    schema.Field("systemData", &EndGamePopUp::systemData)
        .Field("player", &EndGamePopUp::player)
        .Field("headerPanel", &EndGamePopUp::headerPanel)
        .Field("timesPanel", &EndGamePopUp::timesPanel)
        .Field("congratulationsPanel", &EndGamePopUp::congratulationsPanel)
        .Field("killsPanel", &EndGamePopUp::killsPanel)
        .Field("resultContainer", &EndGamePopUp::resultContainer)
        .Field("rewardsContainer", &EndGamePopUp::rewardsContainer)
        .Field("letsGoButton", &EndGamePopUp::letsGoButton)
        .Field("userData", &EndGamePopUp::userData)
        .Field("rewardedAd", &EndGamePopUp::rewardedAd)
        .Field("adReason", &EndGamePopUp::adReason)
        .Field("rerollAdsButton", &EndGamePopUp::rerollAdsButton)
        .Method("ReRollWithAds", &EndGamePopUp::ReRollWithAds)
        .Field("title", &EndGamePopUp::title)
        .Field("chapter", &EndGamePopUp::chapter)
        .Field("mainTime", &EndGamePopUp::mainTime)
        .Field("killsCounter", &EndGamePopUp::killsCounter)
        .Field("resultNormal", &EndGamePopUp::resultNormal)
        .Field("gridContainer", &EndGamePopUp::gridContainer)
        .Field("tileTemplate", &EndGamePopUp::tileTemplate)
        .Field("rewardIcons", &EndGamePopUp::rewardIcons)
        .Field("victoryText", &EndGamePopUp::victoryText)
        .Field("defeatText", &EndGamePopUp::defeatText)
        .Field("chapterText", &EndGamePopUp::chapterText)
        .Field("youSurvivedText", &EndGamePopUp::youSurvivedText)
        .Field("youDiedText", &EndGamePopUp::youDiedText)
        .Method("Close", &EndGamePopUp::Close);
}

void EndGamePopUp::OnEnable() {
    if (rewardedAd) rewardedAd->OnRewarded.Add(this, &EndGamePopUp::OnAdFinished);
    Setup();
}

// However it closes, the results lead back to the menu.
void EndGamePopUp::OnDisable() {
    if (rewardedAd) rewardedAd->OnRewarded.Remove(this, &EndGamePopUp::OnAdFinished);
    // Ends ShowData at whichever wait it has reached, so no further panel opens after the popup is
    // disabled.
    StopAllRoutines();
    if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadScene("MainMenu");
}

// A player whose benefits remove adverts gets the doubling without one: the flag is raised
// directly and Update does the rest. Nothing happens once the gold is doubled, a reward is pending
// or the popup is closing.
void EndGamePopUp::ReRollWithAds() {
    if (doubled || adWatched || closing) return;
    if (userData && userData->Benefits().Get().RemoveAds()) {
        adWatched = true;
        return;
    }
    if (rewardedAd) rewardedAd->ShowOrRemove(SOText::Of(adReason));
}

// Only raises the flag; the labels and the wallet are changed later, in Update. A reward with an
// amount of zero does not count.
void EndGamePopUp::OnAdFinished(const Services::Ads::AdReward& reward) {
    if (reward.Amount > 0 && !doubled) adWatched = true;
}

void EndGamePopUp::Update() {
    if (!adWatched) return;
    // Lowered before the reward is applied, so one advert is handled in one frame only.
    adWatched = false;
    if (SceneObject* button = rerollAdsButton.Get()) button->SetActive(false);
    ApplyX2Reward();
}

// The doubled gold waits for the profile's next save.
void EndGamePopUp::ApplyX2Reward() {
    if (doubled) return;
    // Set before anything is paid, so a second call cannot add the gold again.
    doubled = true;
    const GameManager* manager = GameManager::Instance();
    const int gold = manager ? manager->GoldCount : 0;
    if (SceneObject* tile = goldItemView.Get())
        if (SceneObject* label = tile->Find("Count"))
            if (auto* shown = label->Get<eng::Text>()) shown->SetText(fmt::format("x{}", 2 * gold));
    // Adds the gold once more, not twice: a run with 120 gold was credited 120 in
    // CreateRewardsData, gets another 120 here, and its tile reads x240.
    if (player) player->Data().Wallet().Add(CurrencyType::Gold, gold);
    OnRewarded(gold, exp);
}

void EndGamePopUp::Setup() {
    const bool won = Won();
    SetLabel(title, SOText::Of(won ? victoryText : defeatText));
    const GameManager* manager = GameManager::Instance();
    std::string caption = SOText::Of(chapterText);
    // The parameter is an unsigned char because toupper is undefined for negative values, which a
    // plain char can hold for bytes beyond ASCII.
    std::transform(caption.begin(), caption.end(), caption.begin(), [](unsigned char c) { return std::toupper(c); });
    SetLabel(chapter, fmt::format("{} {}", caption, manager ? manager->LevelNumber() : 0));
    // Must come before ShowData, which reads the experience and the parts set here.
    CreateRewardsData();
    StartRoutine(ShowData());
}

// The profile's progress may already count this win, so a first completion
// is told by the chapter the run started from.
void EndGamePopUp::CreateRewardsData() {
    GameManager* manager = GameManager::Instance();
    if (!manager || !player) return;
    auto& profile = player->Data();
    const bool won = manager->Victory;
    const int level = manager->LevelNumber();
    const bool challenge = manager->CurrentMap().type == MapType::Challenge;
    // Levels count from 1 and rows from 0. A challenge map, or a level without a row, leaves `exp`
    // as it is.
    if (systemData && !challenge && level >= 1 && level <= static_cast<int>(systemData->EndLevelExps.size())) {
        const auto& row = systemData->EndLevelExps[static_cast<std::size_t>(level - 1)];
        const bool first = manager->ProfileChapter() < static_cast<int>(manager->CurrentMap().chapter);
        const float seconds = Gameplay::GameTime::Instance() ? Gameplay::GameTime::Instance()->CurrentTime() : 0;
        // The fixed sum is for the first win only. A defeat or a repeated win is paid by time,
        // with the fraction cut off: 301 seconds at a factor of 0.5 give 150.
        exp = won && first ? row.expByVictory : static_cast<int>(seconds * row.expFactorByDefeat);
    }
    parts = {};
    if (won && systemData && level >= 1 && level <= static_cast<int>(systemData->EndLevelItemParts.size())) {
        const int count = systemData->EndLevelItemParts[static_cast<std::size_t>(level - 1)].Random();
        // Every drop picks its part anew, so parts can repeat: a count of 4 may end as 2 of one
        // part and 1 each of two others.
        for (int i = 0; i < count; ++i) ++parts[static_cast<std::size_t>(Random::Range(0, BodyParts))];
        for (int part = 0; part < BodyParts; ++part)
            if (parts[static_cast<std::size_t>(part)] > 0)
                profile.Inventory().BodyParts().Add(static_cast<BodyPart>(part), parts[static_cast<std::size_t>(part)]);
    }
    profile.Wallet().Add(CurrencyType::Gold, manager->GoldCount);
    // Runs even when `exp` is zero; the tile for it is what ShowData leaves out then.
    profile.Progress().AddExp(exp);
    OnRewarded(manager->GoldCount, exp);
}

// A reward tile starts at 1.3 and shrinks to its normal size in 0.2 seconds. A panel grows from
// almost nothing to 1.2 in 0.2 seconds and settles at 1.0 in another 0.1.
void EndGamePopUp::PopIn(SceneObject& object, bool isReward) {
    object.SetActive(true);
    if (isReward) {
        object.SetLocalScale(1.3f);
        ScaleTo(object, 1.0f, 0.2f);
        return;
    }
    object.SetLocalScale(0.01f);
    // The second tween starts later, when the object may be gone, so the callback holds a checked
    // reference and not the object itself.
    Ref<SceneObject> target(&object);
    ScaleTo(object, 1.2f, 0.2f).OnComplete([target] {
        if (target) ScaleTo(*target, 1.0f, 0.1f);
    });
}

// Returns null without a grid or a template. A template lacking the "Icon" or "Count" child still
// gives a tile, just without that part filled in.
SceneObject* EndGamePopUp::AddTile(const std::string& icon, int count) {
    SceneObject* grid = gridContainer.Get();
    if (!grid || !tileTemplate) return nullptr;
    SceneObject& tile = Instantiate(*tileTemplate, grid);
    if (SceneObject* image = tile.Find("Icon"))
        if (auto* shown = image->Get<eng::Image>()) shown->sprite = icon;
    if (SceneObject* label = tile.Find("Count"))
        if (auto* shown = label->Get<eng::Text>()) shown->SetText(fmt::format("x{}", count));
    PopIn(tile, true);
    return &tile;
}

// The waits add up: the header comes at 0.3 seconds, the congratulations or times at 0.6, the
// kills at 0.9, the result at 1.2, the rewards panel at 1.7 and the first tile at 2.2. Missing
// panels are skipped but their waits remain.
Routine EndGamePopUp::ShowData() {
    const bool won = Won();
    const GameManager* manager = GameManager::Instance();
    co_await Seconds{0.3};
    if (headerPanel) PopIn(*headerPanel, false);
    co_await Seconds{0.3};
    if (won) {
        if (congratulationsPanel) PopIn(*congratulationsPanel, false);
    } else {
        const Gameplay::GameTime* clock = Gameplay::GameTime::Instance();
        // The end time is rounded down and lowered by one second: 900.5 becomes 899.
        const int total = manager ? static_cast<int>(std::floor(manager->MapEndTime())) - 1 : 0;
        // The time spent on the boss is taken off the time survived.
        SetLabel(mainTime, GameTimeUI::Clock(clock ? clock->CurrentTime() - clock->BossTime() : 0, total));
        if (timesPanel) PopIn(*timesPanel, false);
    }
    co_await Seconds{0.3};
    SetLabel(killsCounter, std::to_string(manager ? manager->KillCount : 0));
    if (killsPanel) PopIn(*killsPanel, false);
    co_await Seconds{0.3};
    if (eng::Text* result = resultNormal.Get()) {
        result->SetText(SOText::Of(won ? youSurvivedText : youDiedText));
        result->color = won ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1};
    }
    if (resultContainer) PopIn(*resultContainer, false);
    co_await Seconds{0.5};
    if (rewardsContainer) PopIn(*rewardsContainer, false);
    co_await Seconds{0.5};
    // A list of icons that is too short gives an empty name instead of a read past its end.
    auto icon = [this](int index) {
        return index < static_cast<int>(rewardIcons.size()) ? rewardIcons[static_cast<std::size_t>(index)]
                                                            : std::string();
    };
    const int gold = manager ? manager->GoldCount : 0;
    if (gold >= 1 && manager && manager->CurrentMap().type != MapType::Challenge) {
        // Kept so that ApplyX2Reward can rewrite the count on this tile; it finds the label again
        // by the name "Count".
        goldItemView = AddTile(icon(GoldIcon), gold);
        co_await Seconds{0.1};
    }
    if (exp > 0) {
        AddTile(icon(ExpIcon), exp);
        co_await Seconds{0.1};
    }
    if (won)
        for (int part = 0; part < BodyParts; ++part)
            if (parts[static_cast<std::size_t>(part)] >= 1) {
                AddTile(icon(part), parts[static_cast<std::size_t>(part)]);
                co_await Seconds{0.1};
            }
    // Saves what CreateRewardsData credited, before the button to go on appears.
    if (player) player->Save();
    Show(letsGoButton);
    const MapType type = manager ? manager->CurrentMap().type : MapType::Regular;
    // Offered only where there is gold to double, and on neither kind of challenge map.
    if (gold >= 1 && type != MapType::DailyChallenge && type != MapType::Challenge) Show(rerollAdsButton);
    OnEndGamePopupFinish();
}

void EndGamePopUp::Close() {
    if (closing) return;
    // Stops a second press from hiding the popup again, and makes ReRollWithAds refuse from here
    // on.
    closing = true;
    if (eng::Popup* popup = Get<eng::Popup>()) popup->Hide();
    // The run is over: back to the menu, which takes the results from here.
    if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadScene("MainMenu");
}

}  // namespace Drovenix::UI
