/*
 * Runs the reward wheel from its draw to its grant. OnEnable takes the odds, Start draws the
 * wheel's kind and fills one finalPool entry per space, Spin begins the turn, Update carries it
 * out, and a routine reveals the reward panels after the stop. Resume then grants the rewards.
 * Effects, panels and grants all ask SpaceUnder, which reads the ring's current angle, so the ring
 * must stay still from the stop until Resume. A reroll grants nothing and opens another wheel of
 * the same kind and odds.
 */
#include "game/ui/run/popups/loot_wheel_popup.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/random.h"
#include "engine/ui/popup.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/common/shown.h"
#include "game/data/catalogues/presentation_tables.h"
#include "game/data/records/currency.h"
#include "game/data/so_text.h"
#include "game/data/user/offers/so_benefits.h"
#include "game/data/user/owned_gear.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/items/item_inventory.h"
#include "game/loot/chest.h"
#include "game/power_ups/power_up.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/gear_offer.h"
#include "game/run/player.h"
#include "game/run/run_context.h"
#include "game/run/tables/so_ingame_gear.h"
#include "game/run/tables/so_player_data.h"
#include "game/run/tables/so_recipes.h"
#include "game/shop/so_rewarded_ad.h"
#include "game/ui/kit/names.h"
#include "game/ui/run/popups/ad_gate.h"
#include "game/ui/run/run_kind.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::UI {

namespace {
// Swings the object's turn by `punch` degrees and back to where it was, in
// `vibrato` half-waves that die away; the backswings are `elasticity` of it.
// A punch that starts before the last has settled starts from `rest` again.
void PunchRotation(SceneObject& object, float rest, float punch, float duration, int vibrato, float elasticity) {
    // Two tweens must not write the same rotation, so the running one goes before the next begins.
    Tweens::Kill(object);
    const float swings = static_cast<float>(std::max(1, vibrato));
    // The setter runs on later frames, so it holds a Ref and does nothing once the object is gone.
    Ref<SceneObject> target(&object);
    TweenTo<float>(
        &object, [] { return 0.f; },
        [target, rest, punch, swings, elasticity](float t) {
            if (!target) return;
            // Each half-wave covers 1 / swings of the time: with 10 swings, t from 0 to 0.1 is the
            // first swing and t from 0.1 to 0.2 the first backswing.
            float wave = std::sin(swings * 3.14159265f * t);
            if (wave < 0) wave *= elasticity;
            // With rest 0, punch -20, 10 swings and elasticity 0.5, t = 0.05 gives -20 * 1 * 0.95
            // = -19 and t = 0.15 gives -20 * -0.5 * 0.85 = 8.5. The last step writes rest itself,
            // so no rounding is left behind.
            target->SetLocalRotation(t >= 1 ? rest : rest + punch * wave * (1 - t));
        },
        1.f, duration)
        .SetEase(Ease::Linear);
}
const bool registered = RegisterClasses<LootWheelPopupItemInfo, LootWheelPopup>();

using Gameplay::Recipe;
using Kind = LootWheelPopup::EnumType::Kind;

// Sector sizes are held in radians and scene rotations in degrees; SpaceUnder is where the two
// meet.
constexpr float Tau = 6.2831855f;
constexpr float DegToRad = 0.017453292f;
constexpr float RadToDeg = 57.29578f;

Gameplay::Player* CurrentPlayer(const Component& in) { return Gameplay::RunContext::PlayerOf(in); }

// The run's controller while its one wheel reroll is still to take.
GameManager* RerollLeft(const Component& in) {
    // The flag is cleared when a reroll is taken and set again by Resume, so the one reroll lasts
    // across relaunched wheels until a wheel pays out.
    GameManager* manager = Gameplay::RunContext::ManagerOf(in);
    return manager && manager->WheelsReRoll ? manager : nullptr;
}
}  // namespace

// Reward panels

void LootWheelPopupItemInfo::Describe(Schema<LootWheelPopupItemInfo>& schema) {
    schema.Field("image", &LootWheelPopupItemInfo::image)
        .Field("title", &LootWheelPopupItemInfo::title)
        .Field("description", &LootWheelPopupItemInfo::description)
        .Field("starsContainer", &LootWheelPopupItemInfo::starsContainer)
        .Field("redStar", &LootWheelPopupItemInfo::redStar)
        .Field("stars", &LootWheelPopupItemInfo::stars)
        .Field("coloredBackground", &LootWheelPopupItemInfo::coloredBackground)
        .Field("itemColor", &LootWheelPopupItemInfo::itemColor)
        .Field("powerUpColor", &LootWheelPopupItemInfo::powerUpColor)
        .Field("PrestigeColor", &LootWheelPopupItemInfo::PrestigeColor);
}

// Fills the panel for one reward. The kind flags are tested in order: gold or food first, then
// prestige, and only a plain reward shows its stars. The level counts from 0.
void LootWheelPopupItemInfo::Setup(const std::string& picture, const std::string& titleText,
                                   const std::string& descriptionText, bool isPrestige, int level, bool isGoldOrFood,
                                   bool isPowerUp) {
    if (eng::Image* shown = image.Get()) shown->sprite = picture;
    if (eng::Image* background = coloredBackground.Get()) {
        // SetPlate may replace the background's sprite, so the first call remembers the sprite the
        // panel came with and every call puts it back. Without this, a weapon's plate would stay
        // behind the next reward shown here.
        if (!plainTileKept) plainTile = background->sprite;
        plainTileKept = true;
        background->sprite = plainTile;
    }
    if (eng::Text* text = title.Get()) text->SetText(titleText);
    if (eng::Text* text = description.Get()) text->SetText(descriptionText);
    auto paint = [this](Color color) {
        if (eng::Image* background = coloredBackground.Get()) background->color = color;
    };
    // The red star is hidden first so that a reused panel does not keep it from an earlier
    // prestige reward.
    SetShown(redStar, false);
    if (isGoldOrFood) {
        SetShown(starsContainer, false);
        paint(powerUpColor);
    } else if (isPrestige) {
        SetShown(redStar, true);
        SetShown(starsContainer, false);
        paint(PrestigeColor);
    } else {
        SetShown(starsContainer, true);
        // Level 2 shows stars 0, 1 and 2 and hides the rest; a level past the end of the list
        // simply shows them all.
        for (std::size_t i = 0; i < stars.size(); ++i) SetShown(stars[i], static_cast<int>(i) <= level);
        paint(isPowerUp ? powerUpColor : itemColor);
    }
}

// Has to follow Setup, which resets both the sprite and the tint. The tint becomes white so that
// the frame shows in its own colours; an empty frame leaves the background as Setup painted it.
void LootWheelPopupItemInfo::SetPlate(const std::string& frame) {
    eng::Image* background = coloredBackground.Get();
    if (!background || frame.empty()) return;
    background->sprite = frame;
    background->color = Color::White();
}

// The wheel

void LootWheelPopup::Describe(Schema<LootWheelPopup>& schema) {
    // The three wheels share one struct, so each of their parts is bound through x1, x3 or x5
    // under a flat name of its own, and the three probabilities are bound through odds in the same
    // way.
    schema.Field("rerollGemsPrice", &LootWheelPopup::rerollGemsPrice)
        .Field("maxWheelSpeed", &LootWheelPopup::maxWheelSpeed)
        .Field("wheelAccelerationTime", &LootWheelPopup::wheelAccelerationTime)
        .Field("wheelTimes", &LootWheelPopup::wheelTimes)
        .Field("wheelBrakeTimes", &LootWheelPopup::wheelBrakeTimes)
        .Field("rewardScale", &LootWheelPopup::rewardScale)
        .Field("rewardScaleTime", &LootWheelPopup::rewardScaleTime)
        .Field("animationPauseTime", &LootWheelPopup::animationPauseTime)
        .Field("lifeRewardPercent", &LootWheelPopup::lifeRewardPercent)
        .Field("goldReward", &LootWheelPopup::goldReward)
        .Field("extraGoldReward", &LootWheelPopup::extraGoldReward)
        .Field("x3Prob", &LootWheelPopup::odds, &Gameplay::LootWheelOdds::x3Prob)
        .Field("x5Prob", &LootWheelPopup::odds, &Gameplay::LootWheelOdds::x5Prob)
        .Field("prestigeFirstProb", &LootWheelPopup::odds, &Gameplay::LootWheelOdds::prestigeFirstProb)
        .Field("playerData", &LootWheelPopup::playerData)
        .Field("userData", &LootWheelPopup::userData)
        .Field("library", &LootWheelPopup::library)
        .Field("rarities", &LootWheelPopup::rarities)
        .Field("recipes", &LootWheelPopup::recipes)
        .Field("rewardedAd", &LootWheelPopup::rewardedAd)
        .Field("wheelX1", &LootWheelPopup::x1, &Wheel::root)
        .Field("wheelX3", &LootWheelPopup::x3, &Wheel::root)
        .Field("wheelX5", &LootWheelPopup::x5, &Wheel::root)
        .Field("rotationTransformX1", &LootWheelPopup::x1, &Wheel::rotationTransform)
        .Field("rotationTransformX3", &LootWheelPopup::x3, &Wheel::rotationTransform)
        .Field("rotationTransformX5", &LootWheelPopup::x5, &Wheel::rotationTransform)
        .Field("rewardImagesX1", &LootWheelPopup::x1, &Wheel::rewardImages)
        .Field("rewardImagesX3", &LootWheelPopup::x3, &Wheel::rewardImages)
        .Field("rewardImagesX5", &LootWheelPopup::x5, &Wheel::rewardImages)
        .Field("selector", &LootWheelPopup::selector)
        .Field("x1GlobalFX", &LootWheelPopup::x1, &Wheel::globalFX)
        .Field("x3GlobalFX", &LootWheelPopup::x3, &Wheel::globalFX)
        .Field("x5GlobalFX", &LootWheelPopup::x5, &Wheel::globalFX)
        .Field("x1LocalFXs", &LootWheelPopup::x1, &Wheel::localFXs)
        .Field("x3LocalFXs", &LootWheelPopup::x3, &Wheel::localFXs)
        .Field("x5LocalFXs", &LootWheelPopup::x5, &Wheel::localFXs)
        .Field("coinCountContainer", &LootWheelPopup::coinCountContainer)
        .Field("coinCount", &LootWheelPopup::coinCount)
        .Field("spinButton", &LootWheelPopup::spinButton)
        .Field("resumeButton", &LootWheelPopup::resumeButton)
        .Field("rerollAdsButton", &LootWheelPopup::rerollAdsButton)
        .Field("rerollGemsButton", &LootWheelPopup::rerollGemsButton)
        .Field("rerollAdsIcon", &LootWheelPopup::rerollAdsIcon)
        .Field("noAdsIcon", &LootWheelPopup::noAdsIcon)
        .Field("popup", &LootWheelPopup::popup)
        .Field("itemsInfoContainer", &LootWheelPopup::itemsInfoContainer)
        .Field("itemsInfo", &LootWheelPopup::itemsInfo)
        .Field("lifeSprite", &LootWheelPopup::lifeSprite)
        .Field("goldSprite", &LootWheelPopup::goldSprite)
        .Field("adReason", &LootWheelPopup::adReason)
        .Field("goldName", &LootWheelPopup::goldName)
        .Field("goldDescription", &LootWheelPopup::goldDescription)
        .Field("burguerName", &LootWheelPopup::burguerName)
        .Field("burguerDescription", &LootWheelPopup::burguerDescription)
        .Method("Spin", &LootWheelPopup::Spin)
        .Method("Resume", &LootWheelPopup::Resume)
        .Method("ReRollWithAds", &LootWheelPopup::ReRollWithAds)
        .Method("ReRollWithGems", &LootWheelPopup::ReRollWithGems);
}

bool LootWheelPopup::RemoveAds() const { return AdGate::AdsRemoved(userData); }
eng::Popup* LootWheelPopup::Shown(const Component& in) {
    return Gameplay::RunContext::PieceOf(in, &Gameplay::RunContext::WheelPopup);
}

// Stays true while one wheel replaces another, because OnDisable leaves WheelOpen alone during a
// relaunch.
bool LootWheelPopup::IsPopupActive(const Component& in) {
    const Gameplay::RunContext* run = Gameplay::RunContext::Of(in);
    return run && run->WheelOpen;
}

int LootWheelPopup::Gems() const { return userData ? userData->Wallet().Get(CurrencyType::Gems) : 0; }

// The chest that opens the wheel leaves its odds with the run, for this
// wheel only; a relaunched wheel gets them, and its kind, from the wheel it
// replaces.
void LootWheelPopup::OnEnable() {
    // The pause is taken under the WheelPopup applicant, and OnDisable must release it under the
    // same one.
    if (GameTime* clock = GameTime::Instance()) clock->Pause(GameTime::PauseApplicants::WheelPopup);
    if (Gameplay::RunContext* run = Gameplay::RunContext::Of(*this)) {
        run->WheelOpen = true;
        run->WheelPopup = popup;
        // The exchange empties the run's slot even when the odds are not used, so they cannot
        // reach a later wheel.
        const std::optional<Gameplay::LootWheelOdds> given = std::exchange(run->WheelOdds, std::nullopt);
        // A lastRandom of 0 means that no kind has been drawn. A relaunched wheel arrives with a
        // draw already set, and so keeps the odds handed to it.
        if (given && lastRandom == 0) odds = *given;
    }
    // The spin needs its times before Spin begins it and asks for its Duration to pace the gold
    // count.
    spin.DrawTimes(wheelAccelerationTime, wheelTimes, wheelBrakeTimes);
    // The subscription is held in listening, which OnDisable clears, so a video that ends later
    // does not reach a disabled wheel.
    if (rewardedAd) listening += rewardedAd->OnRewarded.Subscribe(this, &LootWheelPopup::OnAdFinished);
}

void LootWheelPopup::Start() {
    // Comes first because it picks the wheel: totalSpaces, used as a divisor below, and
    // rotationTransform, used by SetRotation, are both set in there.
    SetupItems();
    sectorRotation = Tau / static_cast<float>(totalSpaces);
    // Half a sector is added to the angle in SpaceUnder, so at rotation 0 the first pointer falls
    // in the middle of space 0 and not on its edge. With 8 spaces a sector is 45 degrees and this
    // is 22.5.
    startRotation = sectorRotation * 0.5f;
    spin.SpeedUp(this, maxWheelSpeed, sectorRotation);
    AdGate::MarkButton(rerollAdsIcon.Get(), RemoveAds(), noAdsIcon);
    SetShown(resumeButton, false);
    SetShown(rerollAdsButton, false);
    SetShown(rerollGemsButton, false);
    SetShown(itemsInfoContainer, false);
    SetShown(coinCountContainer, false);
    SetRotation(0);
}

// Builds finalPool, whose entry k is the content of space k. The pieces in pools.first go in
// first, then random offers without repeats, then gold and food until every space is filled.
// Without player data or library the pools stay empty and the wheel holds only gold and food.
void LootWheelPopup::SetupItems() {
    finalPool.clear();
    Gameplay::GearOffer::WheelPools pools;
    if (playerData && library) {
        pools = Gameplay::GearOffer(*playerData, *library, recipes).ForWheel(odds.prestigeFirstProb);
        for (const Gameplay::GearOffer::Piece& piece : pools.first)
            finalPool.push_back(
                {piece.kind == Gameplay::GearOffer::Piece::Kind::Weapon ? Kind::Weapon : Kind::Item, piece.id});
    }
    // Counts only the three open pools; the pieces in pools.first already have their places.
    int left = static_cast<int>(pools.weapons.size() + pools.items.size() + pools.powerUps.size());
    // Sets totalSpaces, so it must run before the pool is cut or filled to that size.
    SelectRulette();
    // Evolutions that took their spaces at once never crowd the wheel past its spaces.
    if (static_cast<int>(finalPool.size()) > totalSpaces) finalPool.resize(static_cast<std::size_t>(totalSpaces));
    // Remembered now because the loop below counts left down, possibly to 0.
    const bool offers = left > 0;
    while (left > 0 && static_cast<int>(finalPool.size()) < totalSpaces) {
        // One draw covers the three pools laid end to end, so each remaining piece has the same
        // chance. With 3 weapons, 2 items and 4 power-ups, a pick of 4 becomes item 1 (4 - 3), and
        // a pick of 7 becomes power-up 2 (7 - 3 - 2).
        int pick = Random::Range(0, left);
        const int weapons = static_cast<int>(pools.weapons.size());
        const int items = static_cast<int>(pools.items.size());
        if (pick < weapons) {
            finalPool.push_back({Kind::Weapon, static_cast<int>(pools.weapons[pick])});
            // The drawn piece leaves its pool, so it cannot be drawn again; left must drop by one
            // with it to keep matching the pools' total size.
            pools.weapons.erase(pools.weapons.begin() + pick);
        } else if ((pick -= weapons) < items) {
            finalPool.push_back({Kind::Item, static_cast<int>(pools.items[pick])});
            pools.items.erase(pools.items.begin() + pick);
        } else {
            pick -= items;
            finalPool.push_back({Kind::PowerUp, static_cast<int>(pools.powerUps[pick])});
            pools.powerUps.erase(pools.powerUps.begin() + pick);
        }
        --left;
    }
    // A challenge run fills up with food alone, but only if the pools had something to offer;
    // otherwise it gets gold and food like other runs.
    const bool onlyFood = offers && RunKind::Map(*this) == MapType::Challenge;
    for (int i = 0; static_cast<int>(finalPool.size()) < totalSpaces; ++i) {
        // The fill alternates from its own count, not from the space's number: gold, food, gold
        // and so on, so a single free space gets gold.
        const bool gold = !onlyFood && i % 2 == 0;
        finalPool.push_back({Kind::Item, static_cast<int>(gold ? ItemType::WheelGold : ItemType::WheelFood)});
    }
    if (selectedSpaces) FillWheelSpaces(*selectedSpaces);
}

// Picks the wheel's kind with one draw and points the working fields at that wheel. The limits are
// tested from x5 down, so x3Prob includes the share of x5. With x5Prob 0.1 and x3Prob 0.3, a draw
// of 0.05 gives x5, 0.2 gives x3 and 0.6 gives x1, which makes x3 a 20 percent chance.
void LootWheelPopup::SelectRulette() {
    // A value handed over by RelaunchWheel is kept, and that is what gives the new wheel the same
    // kind.
    if (lastRandom == 0) lastRandom = Random::Range(0.f, 1.f);
    const float v = lastRandom;
    const Wheel& wheel = v < odds.x5Prob ? x5 : v < odds.x3Prob ? x3 : x1;
    chosen = &wheel;
    totalRewards = wheel.rewards;
    totalSpaces = wheel.spaces;
    // Points into this component's own wheel and copies nothing, so it is valid only as long as
    // the component is.
    selectedSpaces = &wheel.rewardImages;
    rotationTransform = wheel.rotationTransform.Get();
    // Every root is set, not just the chosen one, so that a wheel left active in the scene does
    // not show beside it.
    for (const Wheel* each : {&x1, &x3, &x5})
        if (SceneObject* root = each->root.Get()) root->SetActive(each == chosen);
}

// Pairs image k with entry k and stops at the shorter of the two lists. A space whose image is
// missing is skipped without shifting the others.
void LootWheelPopup::FillWheelSpaces(const std::vector<Ref<eng::Image>>& spaces) {
    for (std::size_t k = 0; k < spaces.size() && k < finalPool.size(); ++k) {
        eng::Image* image = spaces[k].Get();
        if (!image || !library || !playerData) continue;
        const EnumType& space = finalPool[k];
        std::string sprite;
        if (space.type == Kind::Item) {
            const auto id = static_cast<ItemType>(space.value);
            // Food and gold are the wheel's own rewards, so their pictures come from its fields
            // and not from the library.
            if (id == ItemType::WheelFood)
                sprite = lifeSprite;
            else if (id == ItemType::WheelGold)
                sprite = goldSprite;
            else
                sprite = library->ItemImage(id);
        } else if (space.type == Kind::PowerUp) {
            sprite = library->PowerUpImage(static_cast<PowerUpType>(space.value));
        } else {
            const auto id = static_cast<WeaponType>(space.value);
            // A weapon with a record in the player data is drawn at that record's rarity, any
            // other as Common.
            const auto* held = playerData->GetWeapon(id);
            sprite = library->WeaponImage(id, held ? held->Rarity : Rarity::Common);
        }
        image->sprite = sprite;
    }
}

// The ring turns and carries the spaces round; each space turns back by as
// much, so its picture stays upright as it goes.
void LootWheelPopup::KeepSpacesUpright() {
    if (!selectedSpaces || !rotationTransform) return;
    const float turn = rotationTransform->LocalRotation();
    // Turning back by the ring's angle cancels exactly one parent's rotation, so only a holder
    // placed directly on the ring gets it: with the ring at 30 degrees the holder is set to -30.
    for (const Ref<eng::Image>& space : *selectedSpaces)
        if (eng::Image* image = space.Get())
            if (SceneObject* holder = image->Object().Parent(); holder && holder->Parent() == rotationTransform)
                holder->SetLocalRotation(-turn);
}

float LootWheelPopup::Rotation() const { return rotationTransform ? rotationTransform->LocalRotation() : 0.f; }

// The ring should be turned only through here, since a direct write to its transform would leave
// the pictures tilted.
void LootWheelPopup::SetRotation(float degrees) {
    if (!rotationTransform) return;
    rotationTransform->SetLocalRotation(degrees);
    KeepSpacesUpright();
}

// Finds the space that pointer rewardIndex stands on. The pointers are spread evenly round the
// ring, so three rewards stand 120 degrees apart.
int LootWheelPopup::SpaceUnder(int rewardIndex) const {
    // With 8 spaces, 3 rewards and the ring at 100 degrees, pointer 1 gives 120 + 100 + 22.5 =
    // 242.5, and 242.5 / 45 = 5.39 is cut to space 5. The fmod folds full turns away.
    const float a = std::fmod(360.f / static_cast<float>(totalRewards) * static_cast<float>(rewardIndex) + Rotation() +
                                  startRotation * RadToDeg,
                              360.f);
    const int last = selectedSpaces ? static_cast<int>(selectedSpaces->size()) - 1 : totalSpaces - 1;
    // The clamp keeps rounding at the edge of a full turn from giving an index one past the last
    // image.
    return std::clamp(static_cast<int>(a * DegToRad / sectorRotation), 0, std::max(last, 0));
}

void LootWheelPopup::Spin() {
    // A refused Begin changes nothing, so a second press cannot start another gold count.
    if (!spin.Begin(Runtime::Now())) return;
    SetShown(spinButton, false);
    // On a challenge run the wheel turns without the extra gold.
    if (RunKind::Map(*this) == MapType::Challenge) return;
    SetShown(coinCountContainer, true);
    GameManager* manager = Gameplay::RunContext::ManagerOf(*this);
    // Taken before the count starts: each update writes this base plus extraGold, not an increment
    // on the last value. From 200 with a target of 50, the total passes through values such as 210
    // and 230 and ends at 250.
    const int gold = playerData ? playerData->Gold() : 0;
    // The range is drawn as a float and the cast drops the fraction.
    const int target = static_cast<int>(Random::Range(extraGoldReward.x, extraGoldReward.y));
    // The count lasts as long as the spin, so the number climbs while the ring turns.
    goldTween = TweenTo<int>(
                    this, [this] { return extraGold; }, [this](int v) { extraGold = v; }, target, spin.Duration())
                    .OnUpdate([this, gold, manager] {
                        if (eng::Text* text = coinCount.Get()) text->SetText("x" + std::to_string(extraGold));
                        if (playerData) playerData->SetGold(gold + extraGold);
                        // The captured manager is used only while it is still the run's current
                        // one, which avoids writing through a pointer kept from an earlier run.
                        if (manager && Gameplay::RunContext::ManagerOf(*this) == manager)
                            manager->GoldCount = gold + extraGold;
                    });
}

void LootWheelPopup::Update() {
    // The video callbacks only raise this flag, and the relaunch happens here on the next update.
    // It is lowered first so that it triggers once.
    if (adWatched) {
        adWatched = false;
        SetShown(rerollAdsButton, false);
        SetShown(rerollGemsButton, false);
        RelaunchWheel();
    }
    if (!spin.Turning()) return;
    const WheelSpin::Turn turn = spin.Advance(this, Runtime::Now(), static_cast<float>(Runtime::DeltaTime()));
    // The turn that comes back with the stop is not applied: the ring rests at the angle set last,
    // and that angle decides the rewards.
    if (spin.Stopped()) {
        StartRoutine(FinishRotationAndStartFX());
        return;
    }
    SetRotation(Rotation() + turn.degrees);
    if (turn.tick) {
        OnRuletteTick();
        if (SceneObject* pointer = selector.Get()) {
            // The rest angle is read once, before the first punch. Read on a later tick, it could
            // catch the pointer in mid-swing and the pointer would drift from its place.
            if (!selectorRest) selectorRest = pointer->LocalRotation();
            PunchRotation(*pointer, *selectorRest, -20, 0.1f, 10, 0.5f);
        }
    }
}

// Plays the ending in stages: effects, a pause, a pulse of the winning spaces, a second pause,
// then the reward panels. The pauses alone set the pace, as the pulse is not waited for.
Routine LootWheelPopup::FinishRotationAndStartFX() {
    const Wheel& wheel = chosen ? *chosen : x1;
    SetShown(wheel.globalFX, true);
    const std::vector<Ref<SceneObject>>& locals = wheel.localFXs;
    // localFXs is indexed by space, so it has to be in the same order as rewardImages. Two
    // pointers on one space just show its effect once.
    for (int i = 0; i < totalRewards; ++i)
        if (const int k = SpaceUnder(i); k >= 0 && k < static_cast<int>(locals.size()))
            SetShown(locals[static_cast<std::size_t>(k)], true);
    co_await Seconds{animationPauseTime};
    for (int i = 0; i < totalRewards; ++i) {
        const int k = SpaceUnder(i);
        if (!selectedSpaces || k >= static_cast<int>(selectedSpaces->size())) continue;
        if (eng::Image* image = (*selectedSpaces)[static_cast<std::size_t>(k)].Get()) {
            // The holder is scaled when there is one, so that whatever sits with the picture
            // pulses along with it.
            SceneObject& space = image->Object().Parent() ? *image->Object().Parent() : image->Object();
            Ref<SceneObject> target(&space);
            // The time is split evenly: 0.6 seconds means 0.3 up to rewardScale and 0.3 back to 1.
            const float half = rewardScaleTime / 2;
            ScaleTo(space, rewardScale, half).OnComplete([target, half] {
                if (target) ScaleTo(*target, 1.f, half);
            });
        }
    }
    co_await Seconds{animationPauseTime};
    // The list of what was won takes the wheel's place.
    if (SceneObject* holder = chosen && chosen->root ? chosen->root->Parent() : nullptr) holder->SetActive(false);
    SetShown(itemsInfoContainer, true);
    // The coin counter moves under the list because the wheel's holder has just been switched off
    // and would hide anything below it.
    if (SceneObject* coins = coinCountContainer.Get())
        if (SceneObject* info = itemsInfoContainer.Get()) coins->SetParent(info, false);
    for (int i = 0; i < totalRewards; ++i) ShowReward(i);
    // Set only after every reward has been shown; until then Resume and both reroll buttons'
    // methods return without doing anything.
    revealed = true;
    SetShown(resumeButton, true);
}

// Shows the reward that GiveReward will later grant for the same pointer, and changes neither the
// profile nor the run.
void LootWheelPopup::ShowReward(int rewardIndex) {
    const int k = SpaceUnder(rewardIndex);
    if (k >= static_cast<int>(finalPool.size()) || !library || !playerData) return;
    const EnumType space = finalPool[static_cast<std::size_t>(k)];
    // Each pointer on the same thing shows it one level further, up to four.
    auto bump = [](std::map<int, int>& counts, int id) {
        // The first pointer on a thing counts 1, the second 2, and the count stops at 4.
        // ShowReward must therefore be called once per pointer, and the bump has to come before
        // the panel reads the count.
        auto [at, fresh] = counts.try_emplace(id, 1);
        if (!fresh) at->second = std::min(at->second + 1, 4);
    };
    switch (space.type) {
        case Kind::Item:
            // Gold and food have no levels, so they are shown before any count is bumped.
            if (space.value == static_cast<int>(ItemType::WheelFood) ||
                space.value == static_cast<int>(ItemType::WheelGold)) {
                const bool food = space.value == static_cast<int>(ItemType::WheelFood);
                ShowInfo(rewardIndex, food ? lifeSprite : goldSprite, SOText::Of(food ? burguerName : goldName),
                         SOText::Of(food ? burguerDescription : goldDescription), false, 0, true, false);
                return;
            }
            bump(upgradedItemLevels, space.value);
            ShowItemReward(k, rewardIndex);
            return;
        case Kind::PowerUp:
            bump(upgradedPowerUpsLevels, space.value);
            ShowPowerUpReward(k, rewardIndex);
            return;
        case Kind::Weapon:
            bump(upgradedWeaponLevels, space.value);
            ShowWeaponReward(k, rewardIndex);
            return;
    }
}

// An item the player holds is shown as a level-up; one not held, or without a library entry, is
// looked up among the prestige items.
void LootWheelPopup::ShowItemReward(int index, int rewardIndex) {
    const auto id = static_cast<ItemType>(finalPool[static_cast<std::size_t>(index)].value);
    const Gameplay::Player* player = CurrentPlayer(*this);
    const auto* held = player && player->ItemsInventory ? player->ItemsInventory->GetItemByName(id) : nullptr;
    const auto* entry = library->Items() ? library->Items()->GetItem(id) : nullptr;
    if (!held || !entry) {
        if (const auto* prestige = library->PrestigeItems()->GetItem(id))
            ShowInfo(rewardIndex, prestige->GetImage(), prestige->GetName(), prestige->GetDescription(), true, 0, false,
                     false);
        return;
    }
    // The description is read at the held level, while the stars add the pointer's step. For an
    // item held at level 1, the first pointer on it passes 2 and the second passes 3.
    const int level = held->Level();
    ShowInfo(rewardIndex, entry->GetImage(), entry->GetName(), entry->DescriptionAt(level), false,
             level + upgradedItemLevels[static_cast<int>(id)], false, false);
}

void LootWheelPopup::ShowPowerUpReward(int index, int rewardIndex) {
    const auto id = static_cast<PowerUpType>(finalPool[static_cast<std::size_t>(index)].value);
    const auto* entry = library->PowerUps() ? library->PowerUps()->GetPowerUp(id) : nullptr;
    if (!entry) return;
    // A negative level is raised to 0, so the description is never asked for below the first
    // level.
    const int level = std::max(playerData->GetPowerUpLevel(id), 0);
    ShowInfo(rewardIndex, entry->GetImage(), entry->GetName(), entry->DescriptionAt(level), false,
             level + upgradedPowerUpsLevels[static_cast<int>(id)], false, true);
}

// Reads three sources: the live weapon gives the star level, the run's record gives the
// description's level, and the weapon equipped in the profile gives the rarity.
void LootWheelPopup::ShowWeaponReward(int index, int rewardIndex) {
    const auto id = static_cast<WeaponType>(finalPool[static_cast<std::size_t>(index)].value);
    const Gameplay::Player* player = CurrentPlayer(*this);
    const auto* held = player && player->WeaponsInventory ? player->WeaponsInventory->GetWeaponByName(id) : nullptr;
    if (!held) {
        if (const auto* prestige = library->PrestigeWeapons()->GetWeapon(id))
            ShowInfo(rewardIndex, prestige->GetImage(), prestige->GetName(), prestige->GetDescription(), true, 0, false,
                     false);
        return;
    }
    const auto* owned = userData ? userData->Inventory().GetEquipedWeapon() : nullptr;
    // This rarity selects the picture, name, description and plate together, and it is Common when
    // nothing is equipped.
    const Rarity rarity = owned ? owned->Rarity() : Rarity::Common;
    const auto* entry = library->Weapons() ? library->Weapons()->GetWeapon(id) : nullptr;
    const auto* run = playerData->GetWeapon(id);
    const int level = run ? std::max(run->Level, 0) : 0;
    // If the library has no entry the panel still appears, with empty texts and the star level, so
    // that no pointer goes without its panel.
    ShowInfo(rewardIndex, entry ? entry->ImageAt(rarity) : std::string(), entry ? entry->NameAt(rarity) : std::string(),
             entry ? entry->DescriptionAt(rarity, level) : std::string(), false,
             held->Level() + upgradedWeaponLevels[static_cast<int>(id)], false, false,
             rarities ? rarities->GetImage(rarity) : std::string());
}

// Fills the panel for one pointer after a short delay and refreshes the reroll buttons. A reward
// beyond the last panel gets no display but still refreshes the buttons.
void LootWheelPopup::ShowInfo(int index, const std::string& image, const std::string& title,
                              const std::string& description, bool isPrestige, int level, bool isFoodOrGold,
                              bool isPowerUp, const std::string& plate) {
    if (index < static_cast<int>(itemsInfo.size()))
        if (LootWheelPopupItemInfo* info = itemsInfo[static_cast<std::size_t>(index)].Get()) {
            Ref<LootWheelPopupItemInfo> panel(info);
            info->Object().SetActive(false);
            // The panels follow each other by a tenth of a second: panel 0 has no delay, panel 3
            // waits 0.3 seconds. The capture is by value because the string references may no
            // longer be valid when the call runs.
            DelayedCall(this, 0.1 * index, [=] {
                if (!panel) return;
                SceneObject& shown = panel->Object();
                shown.SetActive(true);
                shown.SetLocalScale({0, 0, 1});
                ScaleTo(shown, 1.f, 0.4f).SetEase(Ease::OutBack);
                panel->Setup(image, title, description, isPrestige, level, isFoodOrGold, isPowerUp);
                panel->SetPlate(plate);
            });
        }
    const bool reroll = RerollLeft(*this) != nullptr;
    SetShown(rerollAdsButton, reroll);
    // The gem button needs both an unused reroll and enough gems at this moment; ReRollWithGems
    // checks the balance again.
    SetShown(rerollGemsButton, reroll && Gems() >= rerollGemsPrice);
}

// Grants the rewards once, after the reveal.
void LootWheelPopup::Resume() {
    if (!revealed || granted) return;
    const eng::Popup* own = popup.Get();
    // A wheel that is already hiding, as one being rerolled is, must not pay out as well as its
    // successor.
    if (own && own->IsHiding()) return;
    // Set before the grants, so that another press or a reroll arriving from here on is turned
    // away.
    granted = true;
    for (int i = 0; i < totalRewards; ++i) GiveReward(i);
    // Paying out gives the reroll back for the next wheel.
    if (GameManager* manager = Gameplay::RunContext::ManagerOf(*this)) manager->WheelsReRoll = true;
}

// Grants whatever lies under one pointer, read again from the ring's angle. Two pointers on the
// same space grant it twice, matching the two steps shown on the panels.
void LootWheelPopup::GiveReward(int rewardIndex) {
    const int k = SpaceUnder(rewardIndex);
    if (k >= static_cast<int>(finalPool.size())) return;
    const EnumType space = finalPool[static_cast<std::size_t>(k)];
    if (space.type == Kind::Item && space.value == static_cast<int>(ItemType::WheelFood)) {
        // The share is a fraction of maximum life: with a maximum of 200 and lifeRewardPercent at
        // 0.25, food adds 50.
        if (Gameplay::Player* player = CurrentPlayer(*this))
            if (Gameplay::Stat* life = player->GetStat(Gameplay::Stat::StatType::life))
                life->SetValue(life->Value() + life->MaxValue() * lifeRewardPercent);
    } else if (space.type == Kind::Item && space.value == static_cast<int>(ItemType::WheelGold)) {
        // This adds to the current gold, so the count started by Spin must be over: that count
        // writes whole totals and would overwrite the sum.
        if (playerData) playerData->SetGold(playerData->Gold() + goldReward);
        if (GameManager* manager = Gameplay::RunContext::ManagerOf(*this)) manager->GoldCount += goldReward;
    } else if (space.type == Kind::Item) {
        GiveItemReward(k, rewardIndex);
    } else if (space.type == Kind::PowerUp) {
        GivePowerUpReward(k, rewardIndex);
    } else {
        GiveWeaponReward(k, rewardIndex);
    }
}

// A held thing goes up a level; a thing not held is the evolution a recipe
// yields, and takes its ingredients' place. The cards grant the same way.
void LootWheelPopup::GiveItemReward(int index, int /*rewardIndex*/) {
    Gameplay::Player* player = CurrentPlayer(*this);
    // With no live inventory or no tables, nothing is granted and the other pointers' rewards
    // still go through.
    if (!player || !player->ItemsInventory || !playerData || !library) return;
    Gameplay::GearOffer(*playerData, *library, recipes)
        .GrantItem(static_cast<ItemType>(finalPool[static_cast<std::size_t>(index)].value), *player->ItemsInventory);
}

void LootWheelPopup::GivePowerUpReward(int index, int /*rewardIndex*/) {
    Gameplay::Player* player = CurrentPlayer(*this);
    if (!player || !player->PowerUpInventory || !playerData || !library) return;
    Gameplay::GearOffer(*playerData, *library, recipes)
        .GrantPowerUp(static_cast<PowerUpType>(finalPool[static_cast<std::size_t>(index)].value),
                      *player->PowerUpInventory);
}

// Works like the other two grants but also passes the user data, which may be null here.
void LootWheelPopup::GiveWeaponReward(int index, int /*rewardIndex*/) {
    Gameplay::Player* player = CurrentPlayer(*this);
    if (!player || !player->WeaponsInventory || !playerData || !library) return;
    Gameplay::GearOffer(*playerData, *library, recipes)
        .GrantWeapon(static_cast<WeaponType>(finalPool[static_cast<std::size_t>(index)].value),
                     *player->WeaponsInventory, userData);
}

void LootWheelPopup::ReRollWithAds() {
    GameManager* manager = RerollLeft(*this);
    // adWatched is tested as well, because the relaunch waits for the next Update and a second
    // press could come in between.
    if (!revealed || granted || relaunching || adWatched || !manager) return;
    AdGate::Ask(RemoveAds(), rewardedAd, adReason, [this, manager] {
        // The reroll is spent when the callback runs and not when the video is asked for, so a
        // request that never calls back leaves it available.
        manager->WheelsReRoll = false;
        adWatched = true;
    });
}

// Handles the reward event of the same video source. If the callback in ReRollWithAds has already
// spent the reroll, RerollLeft gives null and the event has no further effect.
void LootWheelPopup::OnAdFinished(const Services::Ads::AdReward& reward) {
    GameManager* manager = RerollLeft(*this);
    if (!AdGate::Paid(reward) || relaunching || granted || !manager) return;
    manager->WheelsReRoll = false;
    adWatched = true;
}

void LootWheelPopup::ReRollWithGems() {
    GameManager* manager = RerollLeft(*this);
    // The price is checked again since the balance may have changed after the button was shown.
    if (!revealed || granted || relaunching || !manager || !userData || Gems() < rerollGemsPrice) return;
    // The reroll is used up before the gems are taken and the wheel is replaced, so a repeated
    // press finds none left and cannot charge twice.
    manager->WheelsReRoll = false;
    userData->Wallet().Substract(CurrencyType::Gems, rerollGemsPrice);
    RelaunchWheel();
}

// The new wheel takes over as the open one before this one closes, so a
// chest that waits for the wheel to close waits for the new one.
void LootWheelPopup::RelaunchWheel() {
    if (relaunching) return;
    // Must be set before Hide: OnDisable reads it to tell a replacement from a real close.
    relaunching = true;
    eng::Popup* own = popup.Get();
    // The odds and the draw are copied into the callback, which then needs nothing from this wheel
    // by the time hiding has finished.
    const Gameplay::LootWheelOdds kept = odds;
    const float chosen = lastRandom;
    auto open = [kept, chosen] {
        eng::Popup& next = eng::Popups::Get("WheelPopup");
        if (auto* wheel = next.Object().Get<LootWheelPopup>()) {
            // Both values go in before Show, so the new wheel finds a draw in place and stays, for
            // example, an x5 wheel, while SetupItems still draws its contents afresh.
            wheel->odds = kept;
            wheel->lastRandom = chosen;
        }
        next.Show();
    };
    // Without a popup there is no hide to wait for, so the new wheel opens at once.
    if (!own) {
        open();
        return;
    }
    // Registered before Hide, so the callback is in place even if hiding finishes immediately.
    own->SetOnHideFinished([open](SceneObject&) { open(); });
    own->Hide();
}

void LootWheelPopup::OnDisable() {
    if (GameTime* clock = GameTime::Instance()) clock->Unpause(GameTime::PauseApplicants::WheelPopup);
    listening.Clear();
    Gameplay::RunContext* run = Gameplay::RunContext::Of(*this);
    // Clears the run's pointer only if it still names this popup, since a newer wheel may already
    // have put its own there.
    if (run && run->WheelPopup == popup) run->WheelPopup = nullptr;
    // During a relaunch the run still counts the wheel as open and no close event is raised, so
    // listeners hear only of the last wheel's close.
    if (relaunching) return;
    // Lowered before the events, so that a listener asking IsPopupActive is told the wheel is
    // closed.
    if (run) run->WheelOpen = false;
    OnPopupClosed();
    Loot::LootWheel::OnPopupClosed();
}

}  // namespace Drovenix::UI
