/*
 * Fills one upgrade card and carries out what pressing it does. Setup writes the texts, portrait
 * and stars and stores the callback that UseCard later calls with the card's index; the life and
 * gold rewards act on the player and manager directly and need no callback. The three actions
 * first ask Closing, so presses are ignored while the surrounding popup is hiding.
 */
#include "game/ui/run/upgrade_card.h"

#include "engine/ui/image.h"
#include "engine/ui/popup.h"
#include "engine/ui/text.h"
#include "game/run/game_manager.h"
#include "game/run/player.h"
#include "game/run/so_player_data.h"

namespace Drovenix::UI {

namespace {
const auto registered = RegisterClass<UpgradeCard>("UpgradeCard");
}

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
        .Method("UseCard", &UpgradeCard::UseCard)
        .Method("UseLifeReward", &UpgradeCard::UseLifeReward)
        .Method("UseGoldReward", &UpgradeCard::UseGoldReward);
}

void UpgradeCard::Setup(const std::string& name, const std::string& description, const std::string& portrait, int level,
                        std::function<void(int)> action) {
    if (eng::Text* text = cardName.Get()) text->SetText(name);
    if (eng::Text* text = cardDescription.Get()) text->SetText(description);
    if (eng::Image* image = cardPortrait.Get()) image->sprite = portrait;
    if (SceneObject* tag = newTag.Get()) tag->SetActive(level == -1);
    // A card can be set up again, so the old blink is stopped and the stars are turned back to
    // white before another star starts blinking.
    StopBlink();
    // The stars show the level the pick leads to: level -1, a new upgrade, fills one star and
    // level 0 fills two. With five stars, level 4 would give six and is capped at five. The last
    // full star is the one that blinks.
    const int full = std::min<int>(level + 2, static_cast<int>(stars.size()));
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
        if (eng::Image* star = stars[i].Get()) star->sprite = i < full ? fullStar : emptyStar;
    if (full > 0)
        if (eng::Image* star = stars[full - 1].Get()) {
            blinking = star;
            Ref<eng::Image> target(star);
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

// Only the animation stops here; a star left half faded gets its colour back at the next Setup.
void UpgradeCard::OnDisable() { starAnimation.Kill(); }

// A card outside a popup never counts as closing.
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
    const Gameplay::GameManager* manager = Gameplay::GameManager::Instance();
    Gameplay::Player* player = manager ? manager->GetPlayer() : nullptr;
    if (!player) return;
    auto found = player->Stats.find(Gameplay::Stat::StatType::life);
    if (found == player->Stats.end()) return;
    Gameplay::Stat& life = found->second;
    // The reward is a fraction of the maximum, not of the current life: 0.3 with a maximum of 200
    // adds 60.
    life.SetValue(life.Value() + life.MaxValue() * lifeRewardPercent);
}

void UpgradeCard::UseGoldReward() {
    if (Closing()) return;
    Gameplay::GameManager* manager = Gameplay::GameManager::Instance();
    if (!manager) return;
    // The gold goes both to the player's data and to the manager's own count. Without player data
    // the count still rises, and the event follows last so listeners find the totals updated.
    if (auto* data = manager->PlayerData()) data->SetGold(data->Gold() + goldReward);
    manager->GoldCount += goldReward;
    OnGoldUpgradeCard(goldReward);
}

}  // namespace Drovenix::UI
