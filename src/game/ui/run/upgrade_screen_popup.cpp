/*
 * Deals weapon upgrades to the cards when the popup is enabled and applies the one that is picked.
 * Setup builds a pool from the player's inventory, draws up to three weapons from it and gives
 * each card a callback that leads to UpgradeWeapon. A deal fills both rewards, which ties a card
 * index to its weapon, and cardCount, which bounds the indices that count. Disabling the popup
 * releases the clock, heals the player and reports the close through the same event that announced
 * the opening.
 */
#include "game/ui/run/upgrade_screen_popup.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/ui/popup.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/gameplay_stats.h"
#include "game/run/player.h"
#include "game/run/so_player_data.h"
#include "game/ui/run/gameplay_ui.h"
#include "game/ui/run/upgrade_card.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::UI {

namespace {
const auto registered = RegisterClass<UpgradeScreenPopup>("UpgradeScreenPopup");

using Gameplay::GameManager;
using Gameplay::GameTime;

// ChoiceCards must match the size of the rewards array: raised alone, it would let SetupCard write
// past the end. The other two are positions in cards, directly after the choice cards.
constexpr int ChoiceCards = 3;
constexpr int LifeCard = 3;
constexpr int GoldCard = 4;

// Gives null when the manager, the player or the inventory is absent. The callers then offer
// nothing or change nothing.
Weapons::WeaponInventory* PlayerWeapons() {
    const GameManager* manager = GameManager::Instance();
    const Gameplay::Player* player = manager ? manager->GetPlayer() : nullptr;
    return player ? player->WeaponsInventory.Get() : nullptr;
}

void SetShown(SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void UpgradeScreenPopup::UpgradeOffer::Describe(eng::Schema<UpgradeOffer>& schema) {
    schema.Field("Id", &UpgradeOffer::Id)
        .Field("name", &UpgradeOffer::name)
        .Field("descriptions", &UpgradeOffer::descriptions)
        .Field("image", &UpgradeOffer::image);
}

void UpgradeScreenPopup::Describe(Schema<UpgradeScreenPopup>& schema) {
    schema.Field("maxCardLevel", &UpgradeScreenPopup::maxCardLevel)
        .Field("weapons", &UpgradeScreenPopup::weapons)
        .Field("popup", &UpgradeScreenPopup::popup)
        .Field("cards", &UpgradeScreenPopup::cards)
        .Field("rerollButton", &UpgradeScreenPopup::rerollButton)
        .Field("fakeExpBar", &UpgradeScreenPopup::fakeExpBar)
        .Method("ReRoll", &UpgradeScreenPopup::ReRoll)
        .Method("NotifyPopupOpen", &UpgradeScreenPopup::NotifyPopupOpen);
}

void UpgradeScreenPopup::Awake() {
    if (eng::Popup* own = popup.Get()) own->OnShown.Add(this, &UpgradeScreenPopup::NotifyPopupOpen);
}

void UpgradeScreenPopup::OnEnable() {
    if (GameTime* clock = GameTime::Instance()) clock->Pause(GameTime::PauseApplicants::UpgradePopup);
    const GameManager* manager = GameManager::Instance();
    // The button is set before the deal because Setup hides it again when no weapon can be
    // offered.
    SetShown(rerollButton.Get(), manager && manager->UpgradePopupReRoll);
    Setup(false);
}

void UpgradeScreenPopup::Setup(bool disableButton) {
    if (disableButton) {
        SetShown(rerollButton.Get(), false);
        // Hiding the button is not enough: OnEnable reads this flag, so clearing it keeps the
        // button hidden when the popup is next enabled.
        if (GameManager* manager = GameManager::Instance()) manager->UpgradePopupReRoll = false;
    }
    popup_ = popup;
    rewards = {};
    SetupUpdatePool();
    // The count is taken before the deal because SetupCard shrinks the pool. With two weapons in
    // the pool, cards 0 and 1 are dealt, while card 2 and both fallback cards are switched off
    // below.
    cardCount = std::min<int>(static_cast<int>(weaponPool.size()), ChoiceCards);
    for (int i = 0; i < cardCount; ++i) SetupCard(i);
    for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
        UpgradeCard* card = cards[i].Get();
        if (!card) continue;
        const bool choice = i < ChoiceCards && i < cardCount;
        const bool fallback = cardCount == 0 && (i == LifeCard || i == GoldCard);
        card->Object().SetActive(choice || fallback);
    }
    if (cardCount == 0) SetShown(rerollButton.Get(), false);
    // On a Challenge map the gold card is switched off again, which leaves the life card as the
    // fallback.
    if (cardCount == 0)
        if (const GameManager* manager = GameManager::Instance();
            manager && manager->CurrentMap().type == Brackenspire::Data::MapType::Challenge &&
            static_cast<int>(cards.size()) > GoldCard)
            if (UpgradeCard* gold = cards[GoldCard].Get()) gold->Object().SetActive(false);
}

// A weapon the player holds is offered while it is below the card cap.
void UpgradeScreenPopup::SetupUpdatePool() {
    weaponPool.clear();
    const Weapons::WeaponInventory* inventory = PlayerWeapons();
    // An empty pool makes cardCount 0, so Setup turns to the fallback cards.
    if (!inventory) return;
    for (const UpgradeOffer& offer : weapons)
        if (const Weapons::Weapon* weapon = inventory->GetWeaponByName(offer.Id))
            if (weapon->Level() < maxCardLevel) weaponPool.push_back(offer.Id);
}

void UpgradeScreenPopup::SetupCard(int cardIndex) {
    const int pick = Random::Range(0, static_cast<int>(weaponPool.size()));
    const WeaponType id = weaponPool[pick];
    // Taking the pick out of the pool stops a later card of the same deal from drawing that entry
    // again.
    weaponPool.erase(weaponPool.begin() + pick);
    rewards[cardIndex] = id;
    const Weapons::WeaponInventory* inventory = PlayerWeapons();
    const Weapons::Weapon* weapon = inventory ? inventory->GetWeaponByName(id) : nullptr;
    const int level = weapon ? weapon->Level() : -1;
    const auto offer = std::find_if(weapons.begin(), weapons.end(), [id](const UpgradeOffer& o) { return o.Id == id; });
    if (offer == weapons.end() || cardIndex >= static_cast<int>(cards.size())) return;
    // The row is that of the level the choice would give: level 0 reads row 1. With three
    // descriptions, level 2 asks for row 3 and is held at row 2. The inner max keeps the upper
    // bound at 0 for an empty list, since std::clamp needs its bounds in order.
    const int row = std::clamp(level + 1, 0, std::max(0, static_cast<int>(offer->descriptions.size()) - 1));
    const std::string description = offer->descriptions.empty() ? std::string() : offer->descriptions[row];
    // The card keeps the callback, so it captures a Ref that is tested before use instead of a
    // bare this.
    Ref<UpgradeScreenPopup> self(this);
    if (UpgradeCard* card = cards[cardIndex].Get())
        card->Setup(offer->name, description, offer->image, level, [self](int index) {
            if (self) self->UpgradeWeapon(index);
        });
}

void UpgradeScreenPopup::NotifyPopupOpen() { OnUpgradeScreen(true); }

void UpgradeScreenPopup::UpgradeWeapon(int cardIndex) {
    if (used || cardIndex < 0 || cardIndex >= cardCount) return;
    used = true;
    const WeaponType id = rewards[cardIndex];
    Weapons::WeaponInventory* inventory = PlayerWeapons();
    Weapons::Weapon* weapon = inventory ? inventory->GetWeaponByName(id) : nullptr;
    if (!weapon) return;
    // The run's data and the weapon object each carry a level, so both are raised by one to stay
    // in step.
    if (const GameManager* manager = GameManager::Instance())
        if (auto* data = manager->PlayerData())
            if (auto* entry = data->GetWeapon(id)) ++entry->Level;
    weapon->SetLevel(weapon->Level() + 1);
    SetShown(fakeExpBar.Get(), false);
}

void UpgradeScreenPopup::Heal() {
    const GameManager* manager = GameManager::Instance();
    Gameplay::Player* player = manager ? manager->GetPlayer() : nullptr;
    if (!player || !manager->GameStats()) return;
    auto found = player->Stats.find(Gameplay::Stat::StatType::life);
    if (found == player->Stats.end()) return;
    Gameplay::Stat& life = found->second;
    // The share is taken from the maximum, not from the current life: with 40 of 100 and a factor
    // of 0.2, the value set is 60.
    life.SetValue(life.Value() + life.MaxValue() * manager->GameStats()->HealOnLevelUp);
}

void UpgradeScreenPopup::OnDisable() {
    if (GameTime* clock = GameTime::Instance()) clock->Unpause(GameTime::PauseApplicants::UpgradePopup);
    Heal();
    GameplayUI::UpgradePopupOpen = false;
    // The static reference is cleared only while it still points to this popup, so one set by
    // another instance survives.
    if (popup_.Get() == popup.Get()) popup_ = nullptr;
    OnUpgradeScreen(false);
}

}  // namespace Drovenix::UI
