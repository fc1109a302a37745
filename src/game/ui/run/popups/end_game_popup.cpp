/*
 * The end of a run is settled first and presented afterwards. OnEnable subscribes to the video and
 * popup events and calls Setup, which fills the captions, books the rewards into the profile,
 * sizes the panel and saves before the ShowData routine reveals everything step by step. The
 * members exp, parts and equipentRewards carry the result from booking to sizing and reveal, so
 * that order must hold. Doubling the gold runs beside this: a flag set by the video or by the
 * ad-free grant is picked up in Update and applied once.
 */
#include "game/ui/run/popups/end_game_popup.h"

#include <fmt/core.h>
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/popup.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/backend/so_vantorel_player.h"
#include "game/common/app_state.h"
#include "game/common/shown.h"
#include "game/data/catalogues/so_library.h"
#include "game/data/local_saves.h"
#include "game/data/records/product.h"
#include "game/data/so_system_data.h"
#include "game/data/so_text.h"
#include "game/data/user/challenges/so_challenges.h"
#include "game/data/user/offers/so_benefits.h"
#include "game/data/user/owned_gear.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_settings.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/data/user/stats/so_gameplay_stats.h"
#include "game/enemies/modes/beacon_zone.h"
#include "game/enemies/modes/drop_zone.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/gameplay_modifiers.h"
#include "game/run/gameplay_stats.h"
#include "game/run/run_context.h"
#include "game/shop/so_rewarded_ad.h"
#include "game/ui/events/challenges/challenge_mode.h"
#include "game/ui/kit/names.h"
#include "game/ui/menu/popup_manager.h"
#include "game/ui/menu/scene_loader.h"
#include "game/ui/run/popups/ad_gate.h"
#include "game/ui/run/popups/end_game_reward.h"
#include "game/ui/run/run_display.h"
#include "game/ui/run/run_kind.h"
#include "game/ui/shop/offers/gems_bank.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<EndGamePopUp>();

// Bounds both the random draw and the loops over parts, so parts must hold at least this many
// counts.
constexpr int BodyParts = 6;

void SetLabel(const Ref<eng::Text>& label, std::string text) {
    if (eng::Text* target = label.Get()) target->SetText(std::move(text));
}

// Without a manager the run counts as lost and the defeat look is used.
bool Won(const Component& in) {
    const GameManager* manager = Gameplay::RunContext::ManagerOf(in);
    return manager && manager->Victory;
}

// Zero without a manager, which also drops the gold tile and the offer to double it.
int RunGold(const Component& in) {
    const GameManager* manager = Gameplay::RunContext::ManagerOf(in);
    return manager ? manager->GoldCount : 0;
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
        .Field("rewardsFrame", &EndGamePopUp::rewardsFrame)
        .Field("rewardsGap", &EndGamePopUp::rewardsGap)
        .Field("doubleGoldBand", &EndGamePopUp::doubleGoldBand)
        .Field("victoryText", &EndGamePopUp::victoryText)
        .Field("defeatText", &EndGamePopUp::defeatText)
        .Field("chapterText", &EndGamePopUp::chapterText)
        .Field("youSurvivedText", &EndGamePopUp::youSurvivedText)
        .Field("youDiedText", &EndGamePopUp::youDiedText)
        .Field("dailyChallengeText", &EndGamePopUp::dailyChallengeText)
        .Field("tutorialText", &EndGamePopUp::tutorialText)
        .Field("fixedText", &EndGamePopUp::fixedText)
        .Field("notFixedText", &EndGamePopUp::notFixedText)
        .Field("recordTime", &EndGamePopUp::recordTime)
        .Field("newRecord", &EndGamePopUp::newRecord)
        .Field("recordTimeColor", &EndGamePopUp::recordTimeColor)
        .Field("resultHarvestIcon", &EndGamePopUp::resultHarvestIcon)
        .Field("weaponRewards", &EndGamePopUp::weaponRewards)
        .Field("equipmentRewards", &EndGamePopUp::equipmentRewards)
        .Field("dailyChallengeParts", &EndGamePopUp::dailyChallengeParts)
        .Field("dailyChallengeEquipments", &EndGamePopUp::dailyChallengeEquipments)
        .Field("products", &EndGamePopUp::products)
        .Field("particles", &EndGamePopUp::particles)
        .Field("rerollAdsIcon", &EndGamePopUp::rerollAdsIcon)
        .Field("noAdsIcon", &EndGamePopUp::noAdsIcon)
        .Field("winSound", &EndGamePopUp::winSound)
        .Field("loseSound", &EndGamePopUp::loseSound)
        .Field("panelSound", &EndGamePopUp::panelSound)
        .Field("tileSound", &EndGamePopUp::tileSound)
        .Field("doubleSound", &EndGamePopUp::doubleSound)
        .Field("music", &EndGamePopUp::music)
        .Field("musicFade", &EndGamePopUp::musicFade)
        .Field("victoryChapter", &EndGamePopUp::victoryChapter)
        .Field("resultBeacon", &EndGamePopUp::resultBeacon)
        .Field("resultHarvest", &EndGamePopUp::resultHarvest)
        .Field("normalResultPanel", &EndGamePopUp::normalResultPanel)
        .Field("beaconResultPanel", &EndGamePopUp::beaconResultPanel)
        .Field("harvestResultPanel", &EndGamePopUp::harvestResultPanel)
        .Field("frame", &EndGamePopUp::frame)
        .Field("header", &EndGamePopUp::header)
        .Field("background", &EndGamePopUp::background)
        .Field("killsContainer", &EndGamePopUp::killsContainer)
        .Field("rewardsViewport", &EndGamePopUp::rewardsViewport)
        .Field("headerVictoryColor", &EndGamePopUp::headerVictoryColor)
        .Field("backgroundVictoryColor", &EndGamePopUp::backgroundVictoryColor)
        .Field("backgroundVictoryDarkColor", &EndGamePopUp::backgroundVictoryDarkColor)
        .Field("rewardsViewportDefeatColor", &EndGamePopUp::rewardsViewportDefeatColor)
        .Method("Close", &EndGamePopUp::Close);
}

void EndGamePopUp::OnEnable() {
    // The ad and the popup are both optional. Their subscriptions are collected in listening,
    // which OnDisable clears.
    if (rewardedAd) listening += rewardedAd->OnRewarded.Subscribe(this, &EndGamePopUp::OnAdFinished);
    if (eng::Popup* popup = Get<eng::Popup>()) listening += popup->OnShown.Subscribe(this, &EndGamePopUp::HandleShown);
    Setup();
}

// The sting waits until the results have sprung in.
void EndGamePopUp::HandleShown() { PlaySound(Won(*this) ? winSound : loseSound); }

void EndGamePopUp::PlaySound(const std::string& clip) {
    if (AudioSource* source = Get<AudioSource>(); source && !clip.empty()) source->PlayOneShot(clip);
}

// The two outcomes recolour different things: a win changes the header, the background and both
// result boxes, while a loss changes only the rewards viewport and leaves the other colours as
// they were.
void EndGamePopUp::Tint(bool won) {
    SetShown(particles, won);
    SetShown(frame, won);
    const auto tint = [](const Ref<eng::Image>& image, Color color) {
        if (eng::Image* target = image.Get()) target->color = color;
    };
    if (won) {
        tint(header, headerVictoryColor);
        tint(background, backgroundVictoryColor);
        tint(killsContainer, backgroundVictoryDarkColor);
        if (SceneObject* container = resultContainer.Get())
            if (auto* image = container->Get<eng::Image>()) image->color = backgroundVictoryDarkColor;
    } else {
        tint(rewardsViewport, rewardsViewportDefeatColor);
    }
}

// However it closes, the results lead back to the menu, and what changed
// since they opened (gold doubled by a video) is stored on the way.
void EndGamePopUp::OnDisable() {
    // Events, music fade and reveal are stopped before the save, so none of them goes on working
    // on a popup that is already disabled.
    listening.Clear();
    musicRise.Kill();
    StopAllRoutines();
    if (player) player->Save();
    if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadScene("MainMenu");
}

void EndGamePopUp::ReRollWithAds() {
    // Ignores a tap when the gold is already doubled, when a reward is waiting for Update, or when
    // the popup is closing. The grant only raises the flag, so the ad-free path and the video end
    // in the same place.
    if (doubled || adWatched || closing) return;
    AdGate::Ask(AdGate::AdsRemoved(userData), rewardedAd, adReason, [this] { adWatched = true; });
}

void EndGamePopUp::OnAdFinished(const Services::Ads::AdReward& reward) {
    // A video that does not pay leaves both flags alone, so the button can be used again.
    if (AdGate::Paid(reward) && !doubled) adWatched = true;
}

void EndGamePopUp::Update() {
    if (!adWatched) return;
    // Cleared before the reward is applied, so one raised flag leads to one doubling.
    adWatched = false;
    if (SceneObject* button = rerollAdsButton.Get()) button->SetActive(false);
    ApplyX2Reward();
}

// The doubled gold waits for the profile's next save.
void EndGamePopUp::ApplyX2Reward() {
    if (doubled) return;
    doubled = true;
    const int gold = RunGold(*this);
    // The tile shows the total while the wallet gets only the second half: for a run of 120 gold,
    // CreateRewardsData has booked 120, another 120 is added below, and the tile reads 240.
    if (SceneObject* tile = goldItemView.Get())
        if (auto* reward = tile->Get<EndGameReward>()) reward->Setup(EndGameReward::RewardType::gold, 2 * gold);
    if (player) player->Data().Wallet().Add(CurrencyType::Gold, gold);
    PlaySound(doubleSound);
    OnRewarded(gold, exp);
}

void EndGamePopUp::Setup() {
    const bool won = Won(*this);
    AdGate::MarkButton(rerollAdsIcon.Get(), AdGate::AdsRemoved(userData), noAdsIcon);
    SetLabel(title, SOText::Of(won ? victoryText : defeatText));
    const GameManager* manager = Gameplay::RunContext::ManagerOf(*this);
    const MapType type = RunKind::Map(*this);
    if (type == MapType::Tutorial) {
        SetLabel(chapter, SOText::Of(tutorialText));
    } else if (type == MapType::DailyChallenge) {
        SetLabel(chapter, SOText::Of(dailyChallengeText));
    } else {
        std::string caption = SOText::Of(chapterText);
        // The lambda takes an unsigned char because std::toupper is undefined for negative values,
        // which a plain char can hold. A caption of "Chapter" on level 3 ends up as "CHAPTER 3".
        std::transform(caption.begin(), caption.end(), caption.begin(),
                       [](unsigned char c) { return std::toupper(c); });
        SetLabel(chapter, fmt::format("{} {}", caption, manager ? manager->LevelNumber() : 0));
    }
    // Copies the finished caption instead of building it again, so the two labels agree in all
    // three branches above.
    if (const eng::Text* shown = chapter.Get()) SetLabel(victoryChapter, shown->text);
    Tint(won);
    // Has to come before FitPanelToRewards, which counts tiles from the experience, parts and gear
    // decided here.
    CreateRewardsData();
    FitPanelToRewards();
    // What the run earned is stored before it is shown: a game killed during
    // the reveal keeps it, and the run it ends can no longer be resumed.
    if (player) {
        player->Save();
        Brackenspire::Data::LocalSaves::DropResume(player->Id());
    }
    StartRoutine(ShowData());
}

// The sizing and the reveal both ask this method, which keeps the counted tiles and the added
// tiles in step.
bool EndGamePopUp::ShowsGold() const {
    return RunGold(*this) >= 1 && !Gameplay::RunContext::OnMapIn(*this, MapType::Challenge);
}

// Stricter than ShowsGold: a daily challenge with 50 gold gets its gold tile but no offer to
// double it.
bool EndGamePopUp::OffersDoubleGold() const {
    const MapType type = RunKind::Map(*this);
    return RunGold(*this) >= 1 && type != MapType::DailyChallenge && type != MapType::Challenge;
}

// Counts kinds and not pieces: parts of {2, 0, 1, 0, 0, 3} make three tiles, each showing its own
// amount.
int EndGamePopUp::PartTiles() const {
    if (!Won(*this)) return 0;
    return static_cast<int>(std::count_if(parts.begin(), parts.end(), [](int count) { return count >= 1; }));
}

// Sized before the panel springs in, from the tiles the routine will add.
void EndGamePopUp::FitPanelToRewards() {
    SceneObject* box = rewardsContainer.Get();
    SceneObject* grid = gridContainer.Get();
    auto* boxRect = box ? box->Get<eng::RectTransform>() : nullptr;
    auto* panelRect = box && box->Parent() ? box->Parent()->Get<eng::RectTransform>() : nullptr;
    const auto* layout = grid ? grid->Get<eng::GridLayoutGroup>() : nullptr;
    // If a rect or the grid layout is missing, both sizes stay as they are.
    if (!boxRect || !panelRect || !layout) return;
    // This sum has to match what ShowData adds: one tile for gold, one for experience, one per
    // kind of part and, after a win, one per piece of gear. A new kind of tile needs a term here
    // too.
    const int tiles = (ShowsGold() ? 1 : 0) + (exp > 0 ? 1 : 0) + PartTiles() +
                      (Won(*this) ? static_cast<int>(equipentRewards.size()) : 0);
    // At least one column, since the next line divides by it. That division rounds up: with four
    // columns, five tiles give (5 + 3) / 4 = 2 rows and no tiles give 3 / 4 = 0.
    const int columns = std::max(1, layout->constraintCount);
    const int rows = (tiles + columns - 1) / columns;
    // Spacing lies between rows, so there is one less of it than rows. Two rows of 100 with a
    // spacing of 10 and a frame of 20 make 230.
    const float height = rows > 0 ? static_cast<float>(rows) * layout->cellSize.y +
                                        static_cast<float>(rows - 1) * layout->spacing.y + rewardsFrame
                                  : 0;
    // The parent panel gives up what the box no longer needs: a box of 400 that needs 230 takes
    // 170 off the panel. More rows than the box had room for make this negative, and the panel
    // grows.
    float shrink = boxRect->sizeDelta.y - height;
    // With no rows the gap around the rewards goes as well, and without the doubling offer so does
    // the band that would hold it.
    if (rows == 0) shrink += rewardsGap;
    if (!OffersDoubleGold()) shrink += doubleGoldBand;
    boxRect->sizeDelta.y = height;
    panelRect->sizeDelta.y -= shrink;
}

// The profile's progress may already count this win, so a first completion
// is told by the chapter the run started from. A daily challenge pays no
// experience and fixed numbers of parts and gear; a chapter challenge pays
// no experience. A mark that names no challenge is logged and left out; the
// run's gold and experience are handed over all the same.
void EndGamePopUp::CreateRewardsData() {
    GameManager* manager = Gameplay::RunContext::ManagerOf(*this);
    // Nothing is booked without both a manager and a player, and the three result members keep
    // their earlier values.
    if (!manager || !player) return;
    auto& profile = player->Data();
    const bool won = manager->Victory;
    const int level = manager->LevelNumber();
    const MapType type = manager->CurrentMap().type;
    const bool daily = type == MapType::DailyChallenge;
    const bool challenge = type == MapType::Challenge;
    exp = 0;
    // Levels count from 1 and table rows from 0, hence the subtraction below. A level outside the
    // table earns no experience.
    if (systemData && !daily && !challenge && level >= 1 &&
        level <= static_cast<int>(systemData->EndLevelExps.size())) {
        const auto& row = systemData->EndLevelExps[static_cast<std::size_t>(level - 1)];
        const bool first = manager->FirstTimeOnCurrentChapter();
        const float seconds = Gameplay::GameTime::Instance() ? Gameplay::GameTime::Instance()->CurrentTime() : 0;
        // Only the first win of a chapter pays the fixed amount; a loss or a repeated win is paid
        // by time. With a factor of 0.5, 91 seconds give 45.5, cut to 45.
        exp = won && first ? row.expByVictory : static_cast<int>(seconds * row.expFactorByDefeat);
    }
    // Parts and gear are cleared before the outcome is tested, so a lost run leaves both empty.
    parts = {};
    equipentRewards.clear();
    if (won) {
        int count = 0;
        if (daily)
            count = dailyChallengeParts;
        else if (systemData && level >= 1 && level <= static_cast<int>(systemData->EndLevelItemParts.size()))
            count = systemData->EndLevelItemParts[static_cast<std::size_t>(level - 1)].Random();
        // Every part is drawn on its own among the six kinds, so a count of 5 may come out as {2,
        // 0, 1, 0, 1, 1}. The inventory then gets one entry per kind drawn.
        for (int i = 0; i < count; ++i) ++parts[static_cast<std::size_t>(Random::Range(0, BodyParts))];
        for (int part = 0; part < BodyParts; ++part)
            if (parts[static_cast<std::size_t>(part)] > 0)
                profile.Inventory().BodyParts().Add(static_cast<BodyPart>(part), parts[static_cast<std::size_t>(part)]);
        // A daily challenge uses its fixed number, another run the number from its stats, and a
        // run without stats draws nothing.
        DrawGear(daily ? dailyChallengeEquipments : manager->GameStats() ? manager->GameStats()->EndLevelEquipment : 0);
    }
    const auto* modifiers = manager->GameStats() ? manager->GameStats()->gameplayModifiers : nullptr;
    // The two marks have different empty values: a tier counts from 1, so zero means none, while a
    // mega challenge counts from 0, so a negative number means none.
    if (won && modifiers && modifiers->MainChallengeTier > 0)
        profile.Challenges().MarkWon(manager->CurrentMap().chapter, modifiers->MainChallengeTier);
    if (won && modifiers && modifiers->MegaChallenge >= 0) profile.Challenges().MarkMegaWon(modifiers->MegaChallenge);
    // Back in the menu, a challenge run returns to the challenges tab.
    if (modifiers && modifiers->MainChallengeTier > 0) Drovenix::AppState::Get().challengeScreenAfterRun = 1;
    // Written after the tier's value, so 2 stays when both marks are set. Neither write depends on
    // winning.
    if (modifiers && modifiers->MegaChallenge >= 0) Drovenix::AppState::Get().challengeScreenAfterRun = 2;
    profile.Wallet().Add(CurrencyType::Gold, manager->GoldCount);
    profile.Progress().AddExp(exp);
    OnRewarded(manager->GoldCount, exp);
}

// Each draw takes a place of the two pools not taken yet, so no piece comes
// twice; more draws than places hand out the whole pool.
void EndGamePopUp::DrawGear(int draws) {
    if (!player) return;
    auto& inventory = player->Data().Inventory();
    const int weapons = static_cast<int>(weaponRewards.size());
    const int places = weapons + static_cast<int>(equipmentRewards.size());
    // The limit on places also keeps the inner loop finite: once every index is taken, no further
    // draw could succeed. With both pools empty the body is not entered at all.
    for (int i = 0; i < draws && static_cast<int>(equipentRewards.size()) < places; ++i) {
        int index = 0;
        do {
            index = Random::Range(0, places);
        } while (std::find(equipentRewards.begin(), equipentRewards.end(), index) != equipentRewards.end());
        // The index is stored, not the piece, and weapons take the low numbers. With three weapons
        // and four pieces of equipment, index 5 means equipment entry 2. ShowData decodes it the
        // same way, so the pools must not change in between.
        equipentRewards.push_back(index);
        if (index < weapons)
            inventory.Add(std::make_unique<WeaponUserData>(weaponRewards[static_cast<std::size_t>(index)],
                                                           Brackenspire::Data::Rarity::Common));
        else
            inventory.Add(std::make_unique<EquipmentUserData>(
                equipmentRewards[static_cast<std::size_t>(index - weapons)], Brackenspire::Data::Rarity::Common));
    }
}

// Tiles and panels move differently: a tile starts at 1.3 and settles to full size in 0.2 seconds,
// while a panel grows from almost nothing to 1.2 in 0.2 seconds and falls back in another 0.1.
void EndGamePopUp::PopIn(SceneObject& object, bool isReward) {
    object.SetActive(true);
    PlaySound(isReward ? tileSound : panelSound);
    if (isReward) {
        object.SetLocalScale(1.3f);
        ScaleTo(object, 1.0f, 0.2f);
        return;
    }
    object.SetLocalScale(0.01f);
    // The second step runs later, so it holds a Ref and checks that the object still exists.
    Ref<SceneObject> target(&object);
    ScaleTo(object, 1.2f, 0.2f).OnComplete([target] {
        if (target) ScaleTo(*target, 1.0f, 0.1f);
    });
}

// The trailing arguments go straight to EndGameReward's Setup: a type and an amount for gold,
// experience and parts, or just the piece for gear. An empty plate keeps the template's own
// sprite. The result is null when the grid or the template is missing.
template <class... Reward>
SceneObject* EndGamePopUp::AddTile(const std::string& plate, Reward... reward) {
    SceneObject* grid = gridContainer.Get();
    if (!grid || !tileTemplate) return nullptr;
    SceneObject& tile = Instantiate(*tileTemplate, grid);
    if (auto* background = tile.Get<eng::Image>(); background && !plate.empty()) background->sprite = plate;
    if (auto* shown = tile.Get<EndGameReward>()) shown->Setup(reward...);
    PopIn(tile, true);
    return &tile;
}

// Runs as a routine that gives control back at each wait, so the popup can be used or closed in
// the middle of it. The outcome is read once at the start and used for the whole reveal.
Routine EndGamePopUp::ShowData() {
    const bool won = Won(*this);
    const GameManager* manager = Gameplay::RunContext::ManagerOf(*this);
    co_await Seconds{0.3};
    if (headerPanel) PopIn(*headerPanel, false);
    co_await Seconds{0.3};
    if (won) {
        if (congratulationsPanel) PopIn(*congratulationsPanel, false);
    } else {
        ShowTimes();
        if (timesPanel) PopIn(*timesPanel, false);
    }
    co_await Seconds{0.3};
    // Read about 0.9 seconds into the reveal and not in Setup, so the label includes kills counted
    // up to this point.
    SetLabel(killsCounter, std::to_string(manager ? manager->KillCount : 0));
    if (killsPanel) PopIn(*killsPanel, false);
    co_await Seconds{0.3};
    ShowModeResult(won);
    if (resultContainer) PopIn(*resultContainer, false);
    co_await Seconds{0.5};
    // Repeats the conditions for the tiles below, so the rewards box does not spring in with
    // nothing to hold.
    const bool anyReward = ShowsGold() || exp > 0 || PartTiles() > 0 || (won && !equipentRewards.empty());
    if (rewardsContainer && anyReward) PopIn(*rewardsContainer, false);
    co_await Seconds{0.5};
    using RewardType = EndGameReward::RewardType;
    const int gold = manager ? manager->GoldCount : 0;
    if (ShowsGold()) {
        // Kept for ApplyX2Reward, which rewrites this tile. The doubling button appears only after
        // the last tile, so the gold tile has been made by then.
        goldItemView = AddTile({}, RewardType::gold, gold);
        co_await Seconds{0.1};
    }
    if (exp > 0) {
        AddTile({}, RewardType::exp, exp);
        co_await Seconds{0.1};
    }
    if (won)
        for (int part = 0; part < BodyParts; ++part)
            if (parts[static_cast<std::size_t>(part)] >= 1) {
                AddTile({}, EndGameReward::PartReward(static_cast<Brackenspire::Data::BodyPart>(part)),
                        parts[static_cast<std::size_t>(part)]);
                co_await Seconds{0.1};
            }
    // A piece of gear sits in its rarity's plate, with its portrait from the object tables.
    if (won)
        for (const int index : equipentRewards) {
            const int weapons = static_cast<int>(weaponRewards.size());
            const auto rarity = Brackenspire::Data::Rarity::Common;
            if (index < weapons) {
                const auto weapon = weaponRewards[static_cast<std::size_t>(index)];
                // Without the product table the plate is empty, and AddTile leaves the template's
                // background in place.
                AddTile(products ? products->GetRarity(Product(weapon, rarity, 1, false, 0)) : std::string(), weapon);
            } else {
                const auto piece = equipmentRewards[static_cast<std::size_t>(index - weapons)];
                AddTile(products ? products->GetRarity(Product(piece, rarity, 1, false, 0)) : std::string(), piece);
            }
            co_await Seconds{0.1};
        }
    // Stored again with what the run's last moments added (late kills).
    if (player) player->Save();
    // The buttons come after the save and after the last tile, once the amounts are all on
    // display.
    SetShown(letsGoButton, true);
    if (OffersDoubleGold()) SetShown(rerollAdsButton, true);
    StartMusic();
    OnEndGamePopupFinish();
    // Once the run has ended, won or lost, on a regular map.
    const Gameplay::GameManager* controller = Gameplay::RunContext::ManagerOf(*this);
    const bool ended = controller && (controller->Outcome() == Brackenspire::Data::GameOutcome::Won ||
                                      controller->Outcome() == Brackenspire::Data::GameOutcome::Lost);
    if (ended && controller->CurrentMap().type == MapType::Regular) ShowGemsBankPopup();
}

// After the results of a regular run: one step into the gems bank, shown when there is one.
void EndGamePopUp::ShowGemsBankPopup() {
    Popup& popup = Popups::Get("LevelGemsBank");
    auto* bank = popup.Object().Get<LevelGemsBankPopup>();
    // A popup without the bank component, or whose Setup declines, is hidden again instead of
    // being shown.
    if (!bank || !bank->Setup()) {
        popup.Hide();
        return;
    }
    PopupManager::Show(popup);
}

// The run's own music has faded out with its end; once everything is shown
// the results get a bed of their own while the player reads them. A muted
// music channel keeps it silent through the mixer.
void EndGamePopUp::StartMusic() {
    AudioSource* source = music.Get();
    if (!source) return;
    // Maps the stored volume from -80 to 0 onto 0 to 1: a setting of -20 gives 60 / 80 = 0.75. A
    // muted channel or a missing profile fades up to 1.
    const float target =
        userData && !userData->Settings().Music().Muted() ? (userData->Settings().Music().Volume() + 80) / 80 : 1;
    source->SetVolume(0);
    source->Play();
    // The fade outlives this call, so both of its callbacks hold a Ref and test it. OnDisable
    // kills the tween through musicRise.
    Ref<AudioSource> held(source);
    musicRise = TweenTo<float>(
        this, [held] { return held ? held->Volume() : 0.0f; },
        [held](float volume) {
            if (held) held->SetVolume(volume);
        },
        target, musicFade);
}

namespace {
// Whether the map's record counts a run before the one just ended.
bool EarlierRuns(const Brackenspire::Data::User::SOGameplayStats& stats, const Brackenspire::Data::Map& map) {
    // The run just ended is already in the count, so 1 means a first run and 2 or more an earlier
    // one. Regular maps are counted by chapter, other maps by type, and a chapter outside the list
    // has no earlier runs.
    if (map.type != MapType::Regular) return stats.Maps().at(static_cast<std::size_t>(map.type)).Games() > 1;
    const int chapter = static_cast<int>(map.chapter);
    return chapter >= 0 && chapter < static_cast<int>(stats.Chapters().size()) &&
           stats.Chapters()[static_cast<std::size_t>(chapter)].Games() > 1;
}
}  // namespace

// The time survived, and the map's best beside it; a new best takes the
// best's colour and shows its badge.
void EndGamePopUp::ShowTimes() {
    const GameManager* manager = Gameplay::RunContext::ManagerOf(*this);
    const Gameplay::GameTime* clock = Gameplay::GameTime::Instance();
    const int total = manager ? manager->LevelTotalTime() : 0;
    // Time spent on the boss is taken off: 400 seconds with 60 of them in the boss fight are shown
    // as 340.
    const std::string time = GameTimeUI::Clock(clock ? clock->CurrentTime() - clock->BossTime() : 0, total);
    SetLabel(mainTime, time);
    // Set only when both the player and the manager exist, so a test of stats also covers the uses
    // of manager below.
    const auto* stats = player && manager ? &player->Data().Stats() : nullptr;
    const float best = stats ? stats->GetRecord(manager->CurrentMap()) : 0;
    SetShown(recordTime, best > 0);
    // The total is raised to the best time when that is longer: a best of 650 seconds on a map of
    // 600 passes 650.
    if (best > 0) SetLabel(recordTime, GameTimeUI::Clock(best, std::max(total, static_cast<int>(best))));
    // The first run on a map is its best by default: only beating an earlier
    // best is news.
    const bool fresh = stats && stats->HasRecord(manager->CurrentMap()) && EarlierRuns(*stats, manager->CurrentMap());
    SetShown(newRecord, fresh);
    if (fresh)
        if (eng::Text* label = recordTime.Get()) {
            label->color = recordTimeColor;
            // Replaces the stored best written above with this run's time, so both labels read the
            // same after a new record.
            label->SetText(time);
        }
}

// The goal of the mode: survived or overrun, the beacon fixed or not, the
// crates brought home out of those asked for.
void EndGamePopUp::ShowModeResult(bool won) {
    const GameMode mode = RunKind::Mode(*this);
    const DropZone* zone = DropZone::Instance();
    // A harvest without a drop zone falls through to the normal panel, because the crate counts
    // come from the zone. Exactly one of the three panels is shown.
    const bool harvest = mode == GameMode::Harvest && zone;
    const bool beacon = mode == GameMode::Beacon;
    SetShown(harvestResultPanel, harvest);
    SetShown(beaconResultPanel, beacon && !harvest);
    SetShown(normalResultPanel, !harvest && !beacon);
    eng::Text* result = nullptr;
    if (harvest) {
        if (SceneObject* icon = resultHarvestIcon.Get())
            if (auto* image = icon->Get<eng::Image>(); image && zone->DroppableIcon)
                image->sprite = std::string(zone->DroppableIcon.Name());
        result = resultHarvest.Get();
        if (result) result->SetText(fmt::format("{}/{}", zone->CompletedDroppables(), zone->DroppablesToGet));
    } else if (beacon) {
        result = resultBeacon.Get();
        if (result) result->SetText(SOText::Of(won ? fixedText : notFixedText));
    } else {
        result = resultNormal.Get();
        if (result) result->SetText(SOText::Of(won ? youSurvivedText : youDiedText));
    }
    // The colour follows the outcome and not the text, so a crate count is green after a win and
    // red after a loss.
    if (result) result->color = won ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1};
}

void EndGamePopUp::Close() {
    // Makes a second tap harmless; the same flag also stops ReRollWithAds from asking for a video
    // while the popup goes away.
    if (closing) return;
    closing = true;
    if (eng::Popup* popup = Get<eng::Popup>()) popup->Hide();
    // The run is over: back to the menu, which takes the results from here.
    if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadScene("MainMenu");
}

}  // namespace Drovenix::UI
