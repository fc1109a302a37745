/*
 * Draws one level-up offer and passes the tap on it back to whoever set the card up. Setup first
 * resets what an earlier offer left behind, then picks the look by kind, fills the texts and
 * stars, starts the blink and stores the callback that UseCard later calls with cardIndex. A
 * rarity plate has to be applied after Setup, because Setup puts the plain tile and its tint back.
 * The life and gold rewards need no Setup: they act straight on the player and the run. Each tap
 * is ignored once the popup above the card is hiding.
 */
#include "game/ui/run/popups/upgrade_card.h"

#include <algorithm>

#include "engine/ui/popup.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/common/shown.h"
#include "game/run/game_manager.h"
#include "game/run/player.h"
#include "game/run/run_context.h"
#include "game/run/tables/so_player_data.h"

namespace Drovenix::UI {

namespace {
// The registration is a side effect of initialising this constant, before any card is described.
const bool registered = RegisterClasses<UpgradeCard>();
}

// The strings are the names under which the members are known to the schema, so a C++ member can
// be renamed freely while its string stays. The saved tile, the tween and the callback are working
// state and are left out.
void UpgradeCard::Describe(Schema<UpgradeCard>& schema) {
    schema.Field("cardIndex", &UpgradeCard::cardIndex)
        .Field("lifeRewardPercent", &UpgradeCard::lifeRewardPercent)
        .Field("goldReward", &UpgradeCard::goldReward)
        .Field("cardName", &UpgradeCard::cardName)
        .Field("cardDescription", &UpgradeCard::cardDescription)
        .Field("cardPortrait", &UpgradeCard::cardPortrait)
        .Field("stars", &UpgradeCard::stars)
        .Field("fullStar", &UpgradeCard::fullStar)
        .Field("emptyStar", &UpgradeCard::emptyStar)
        .Field("newTag", &UpgradeCard::newTag)
        .Field("recommendedTag", &UpgradeCard::recommendedTag)
        .Field("starsLayoutGroup", &UpgradeCard::starsLayoutGroup)
        .Field("backgroundIcon", &UpgradeCard::backgroundIcon)
        .Field("itemIcon", &UpgradeCard::itemIcon)
        .Field("powerUpIcon", &UpgradeCard::powerUpIcon)
        .Field("prestigeContainer", &UpgradeCard::prestigeContainer)
        .Field("prestigeComponentA", &UpgradeCard::prestigeComponentA)
        .Field("prestigeComponentB", &UpgradeCard::prestigeComponentB)
        .Field("otherPrestigeContainer", &UpgradeCard::otherPrestigeContainer)
        .Field("otherPrestigeComponents", &UpgradeCard::otherPrestigeComponents)
        .Field("frame", &UpgradeCard::frame)
        .Field("headerBackground", &UpgradeCard::headerBackground)
        .Field("itemColor", &UpgradeCard::itemColor)
        .Field("powerUpColor", &UpgradeCard::powerUpColor)
        .Field("prestigeColor", &UpgradeCard::prestigeColor)
        .Method("UseCard", &UpgradeCard::UseCard)
        .Method("UseLifeReward", &UpgradeCard::UseLifeReward)
        .Method("UseGoldReward", &UpgradeCard::UseGoldReward);
}

namespace {
void Paint(const Ref<eng::Image>& image, Color color) {
    if (eng::Image* target = image.Get()) target->color = color;
}
void ShowSprite(const Ref<eng::Image>& image, const std::string& sprite) {
    if (eng::Image* target = image.Get()) target->sprite = sprite;
}
}  // namespace

// Colours are not restored here, because Setup paints the frame and header again for each kind of
// card.
void UpgradeCard::Reset() {
    if (eng::Image* tile = frame.Get()) {
        // The tile's sprite is remembered only on the first call, before SetPlate has replaced it.
        // Were it read again later, a rarity plate would be kept as the plain tile.
        if (!plainTileKept) plainTile = tile->sprite;
        plainTileKept = true;
        tile->sprite = plainTile;
    }
    for (const auto& icon : otherPrestigeComponents)
        if (eng::Image* image = icon.Get()) image->Object().SetActive(false);
    SetShown(otherPrestigeContainer, false);
    SetShown(starsLayoutGroup, true);
    SetShown(prestigeContainer, false);
}

// The tint goes back to white because Setup has just painted the frame in the kind's colour, which
// would otherwise stain the plate. An empty plate name leaves the tinted tile as it is.
void UpgradeCard::SetPlate(const std::string& plate) {
    eng::Image* tile = frame.Get();
    if (!tile || plate.empty()) return;
    tile->sprite = plate;
    tile->color = Color::White();
}

void UpgradeCard::Setup(const std::string& name, const std::string& description, const std::string& portrait, int level,
                        std::function<void(int)> action, bool isPowerUp, bool isPrestige,
                        const std::vector<std::string>& componentsSprites, bool recommended) {
    Reset();
    if (isPrestige) {
        Paint(frame, prestigeColor);
        Paint(headerBackground, prestigeColor);
        SetShown(starsLayoutGroup, false);
        SetShown(prestigeContainer, true);
        // A missing ingredient clears its picture, so a reused card does not keep the one from an
        // earlier evolution.
        ShowSprite(prestigeComponentA, componentsSprites.size() > 0 ? componentsSprites[0] : std::string());
        ShowSprite(prestigeComponentB, componentsSprites.size() > 1 ? componentsSprites[1] : std::string());
    } else if (!componentsSprites.empty() && !otherPrestigeComponents.empty()) {
        SetShown(otherPrestigeContainer, true);
        // The shorter list sets the limit: four sprites for three pictures show the first three,
        // and pictures without a sprite stay hidden as Reset left them.
        const std::size_t shown = std::min(componentsSprites.size(), otherPrestigeComponents.size());
        for (std::size_t i = 0; i < shown; ++i)
            if (eng::Image* image = otherPrestigeComponents[i].Get()) {
                image->sprite = componentsSprites[i];
                image->Object().SetActive(true);
            }
    }
    // This runs after the prestige branch, so a card flagged as both power-up and prestige ends in
    // the power-up colour.
    if (isPowerUp) {
        ShowSprite(backgroundIcon, powerUpIcon);
        Paint(headerBackground, powerUpColor);
        Paint(frame, powerUpColor);
    } else if (!isPrestige) {
        ShowSprite(backgroundIcon, itemIcon);
        Paint(headerBackground, itemColor);
        Paint(frame, itemColor);
    }
    SetShown(recommendedTag, recommended);
    if (eng::Text* text = cardName.Get()) text->SetText(name);
    if (eng::Text* text = cardDescription.Get()) text->SetText(description);
    if (eng::Image* image = cardPortrait.Get()) image->sprite = portrait;
    if (SceneObject* tag = newTag.Get()) tag->SetActive(level == -1);
    // The old blink must end before a new one starts: it would go on fading a star that may no
    // longer be the last, and the new tween would start from a half-faded colour.
    StopBlink();
    // Stars show the level the choice would give, with levels counted from 0: -1 (not held) fills
    // one star, level 1 fills three, and with five stars level 4 stops at five instead of six.
    const int full = std::min<int>(level + 2, static_cast<int>(stars.size()));
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
        if (eng::Image* star = stars[i].Get()) star->sprite = i < full ? fullStar : emptyStar;
    if (full > 0)
        if (eng::Image* star = stars[full - 1].Get()) {
            blinking = star;
            Ref<eng::Image> target(star);
            // The last filled star swings between its own colour and 30% opacity, 0.4 seconds each
            // way, without end. Both lambdas hold a Ref and test it, so a star that has gone is
            // skipped rather than written to.
            starAnimation = ColorTo(
                                this, [target] { return target ? target->color : Color::White(); },
                                [target](Color c) {
                                    if (target) target->color = c;
                                },
                                Color{1, 1, 1, 0.3f}, 0.4f)
                                .SetLoops(-1, LoopType::Yoyo);
        }
    callback = std::move(action);
}

void UpgradeCard::StopBlink() {
    starAnimation.Kill();
    for (const auto& star : stars)
        if (eng::Image* image = star.Get()) image->color = Color::White();
    blinking = nullptr;
}

// The star may be left half faded here; the StopBlink in the next Setup turns it white again.
void UpgradeCard::OnDisable() { starAnimation.Kill(); }

// A card that stands under no popup counts as open, so its taps work.
bool UpgradeCard::Closing() const {
    const eng::Popup* popup = GetInParent<eng::Popup>();
    return popup && popup->IsHiding();
}

void UpgradeCard::UseCard() {
    if (Closing() || !callback) return;
    callback(cardIndex);
}

void UpgradeCard::UseLifeReward() {
    if (Closing()) return;
    Gameplay::Player* player = Gameplay::RunContext::PlayerOf(*this);
    if (!player) return;
    // The gain is a share of the maximum, not of what is left: 40 of 100 at 0.3 becomes 70.
    if (Gameplay::Stat* life = player->GetStat(Gameplay::Stat::StatType::life))
        life->SetValue(life->Value() + life->MaxValue() * lifeRewardPercent);
}

void UpgradeCard::UseGoldReward() {
    if (Closing()) return;
    Gameplay::GameManager* manager = Gameplay::RunContext::ManagerOf(*this);
    if (!manager) return;
    // The gold is added both to the player's run data and to the manager's counter, and listeners
    // hear of it after both are up to date. Without a manager nothing is granted.
    if (auto* data = manager->PlayerData()) data->SetGold(data->Gold() + goldReward);
    manager->GoldCount += goldReward;
    OnGoldUpgradeCard(goldReward);
}

}  // namespace Drovenix::UI
