/*
 * Drives the small markers on menu buttons that tell the player something can be done behind them.
 * Each component subscribes to the events that can change its answer, recomputes it from the
 * user's data and shows or hides its marker. The equipment and shop tabs keep partial results in
 * flags and combine them in `SetDot`, so one check can run without repeating the others. The forge
 * button does no search of its own: it reads `mergeAvailable` from the shared `AppState`, which
 * the equipment check writes.
 */
#include "game/ui/menu/main/gear_notifications.h"

#include <optional>
#include <vector>

#include "engine/ui/view.h"
#include "engine/ui/widgets/text.h"
#include "game/common/app_state.h"
#include "game/common/shown.h"
#include "game/data/catalogues/so_evolution_catalogue.h"
#include "game/data/catalogues/so_gear.h"
#include "game/data/catalogues/so_gear_library.h"
#include "game/data/user/rewards/so_level_chests.h"
#include "game/data/user/so_evolution.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/shop/so_vantorel_purchase_manager.h"
#include "game/shop/virtual_offers.h"
#include "game/ui/equipment/equipment_item_popup.h"
#include "game/ui/events/challenges/daily_challenge.h"
#include "game/ui/events/missions/mission_chest.h"
#include "game/ui/events/patrol/patrol_controller.h"
#include "game/ui/evolution/evolution_elements.h"
#include "game/ui/evolution/level_chests_menu.h"
#include "game/ui/forge/equipment_forge_controller.h"
#include "game/ui/forge/so_forge_recipes.h"
#include "game/ui/kit/names.h"
#include "game/ui/menu/main/menu_bottom_button.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<EquipmentNotification, EvolutionNotification, ForgeNotification,
                                        ShopNotification, ChestsButtonNotificationCounter>();

/// What a worn piece's next level asks, taken from its level table at its
/// rarity and range; none at the top of the table or without a table.
std::optional<Brackenspire::Data::Items::ProgressionData> NextLevel(const Brackenspire::Data::Items::SOGear* gear,
                                                                    Brackenspire::Data::Rarity rarity, int range,
                                                                    int level) {
    // A missing piece is accepted and gives no next level, so callers can pass a library lookup
    // straight in.
    const auto* data = gear ? gear->GetRarity(rarity) : nullptr;
    if (!data) return std::nullopt;
    const auto table = data->GetFullProgression(range);
    // The size is made signed before 1 is taken off, so an empty table gives -1 and is refused
    // instead of wrapping round. With ten entries, level 8 returns entry 9, and level 9 is the top
    // and returns nothing.
    if (level < 0 || level >= static_cast<int>(table.size()) - 1) return std::nullopt;
    return table[static_cast<std::size_t>(level) + 1];
}
}  // namespace

// The equipment tab.

void EquipmentNotification::Describe(Schema<EquipmentNotification>& schema) {
    schema.Field("userData", &EquipmentNotification::userData)
        .Field("weaponsLibrary", &EquipmentNotification::weaponsLibrary)
        .Field("equipmentLibrary", &EquipmentNotification::equipmentLibrary)
        .Field("recipes", &EquipmentNotification::recipes)
        .Field("purchaseManager", &EquipmentNotification::purchaseManager)
        .Field("notificationDot", &EquipmentNotification::notificationDot)
        .Method("CheckChanges", &EquipmentNotification::CheckChanges);
}

void EquipmentNotification::OnEnable() {
    // Has to be cleared before the checks below, because `SetDot` does nothing while it is set.
    cancelled = false;
    SetShown(notificationDot, false);
    listening += EquipmentItemPopup::OnItemUpgraded.Subscribe([this](int, int) { CheckUpgrades(); });
    listening += EquipmentItemPopup::OnItemRecycled.Subscribe(this, &EquipmentNotification::CheckUpgrades);
    listening += EquipmentForgeController::OnMerged.Subscribe([this](bool all) {
        CheckUpgrades();
        if (!all) CheckMerges();
    });
    if (purchaseManager) {
        listening += purchaseManager->OnVirtualProductPurchased.Subscribe([this](auto&&...) { CheckChanges(); });
        listening += purchaseManager->OnRealProductPurchased.Subscribe([this](auto&&...) { CheckChanges(); });
    }
    listening += LevelChestsMenu::OnLevelChestClaimed.Subscribe(this, &EquipmentNotification::CheckMerges);
    listening += PatrolController::OnPatrolCollected.Subscribe(this, &EquipmentNotification::CheckMerges);
    listening +=
        DailyChallengeChest::OnDailyChallengeRewardClaimed.Subscribe(this, &EquipmentNotification::CheckUpgrades);
    listening += MissionChest::OnChestClaimed.Subscribe(this, &EquipmentNotification::CheckUpgrades);
    // Unlocking a feature changes neither flag, only whether the dot may be seen, so no new search
    // is needed.
    if (userData) listening += userData->Progress().OnFeatureUnlocked.Subscribe([this](Feature) { SetDot(); });
    // Both flags are reset together because `CheckUpgrades` calls `SetDot` before `CheckMerges`
    // has run; a merge flag kept from the last visit could light the dot for a moment, or for
    // longer if there are no recipes to check against.
    upgradeFound = mergeFound = false;
    CheckChanges();
}

void EquipmentNotification::OnDisable() {
    // Set along with dropping the subscriptions, so a check called from elsewhere on a disabled
    // component cannot change the dot.
    cancelled = true;
    listening.Clear();
}

void EquipmentNotification::CheckChanges() {
    CheckUpgrades();
    CheckMerges();
}

// The weapon parts count for every piece, and both prices must be exceeded,
// not only met: the locker's own rule is gentler, and the dot keeps its own.
void EquipmentNotification::CheckUpgrades() {
    if (!userData) return;
    const auto& inventory = userData->Inventory();
    const int parts = inventory.BodyParts().Get(BodyPart::Weapon);
    const int gold = userData->Wallet().Get(CurrencyType::Gold);
    const auto affordable = [&](const std::optional<Brackenspire::Data::Items::ProgressionData>& next) {
        // If the next level costs 20 parts and 500 gold, 20 and 500 do not light the dot, but 21
        // and 501 do. A piece with no next level never counts.
        return next && parts > next->PartPrice() && gold > next->GoldPrice();
    };
    bool found = false;
    // The weapon is looked at first, and the other worn pieces are searched only if it gave
    // nothing, since one affordable upgrade is enough for the dot.
    if (const auto* weapon = inventory.GetEquipedWeapon(); weapon && weaponsLibrary)
        found = affordable(NextLevel(weaponsLibrary->GetWeapon(weapon->Id()), weapon->Rarity(), weapon->RarityRange(),
                                     weapon->Level()));
    if (!found && equipmentLibrary)
        for (const auto* piece : inventory.GetEquipedEquipment())
            found = found || affordable(NextLevel(equipmentLibrary->GetEquipment(piece->Id()), piece->Rarity(),
                                                  piece->RarityRange(), piece->Level()));
    upgradeFound = found;
    SetDot();
}

void EquipmentNotification::CheckMerges() {
    if (!userData || !recipes) return;
    const auto& inventory = userData->Inventory();
    bool found = false;
    // All owned weapons and equipment are candidates here, not just what is worn, unlike in the
    // upgrade check. Once `found` is true the recipes are not asked again.
    for (const auto* weapon : inventory.Weapons()) found = found || recipes->HasIngredients(*weapon);
    for (const auto* piece : inventory.Equipment()) found = found || recipes->HasIngredients(*piece);
    mergeFound = found;
    // Published for `ForgeNotification`, which has no access to the inventory. The early return
    // above leaves the shared value as it was.
    Drovenix::AppState::Get().mergeAvailable = found;
    SetDot();
}

// A dot on a tab that is still locked would promise what a press cannot open.
void EquipmentNotification::SetDot() {
    if (cancelled) return;
    // Without user data the tab counts as open, but both checks then return early and leave the
    // flags false, so the dot stays hidden.
    const bool open = !userData || userData->Progress().IsUnlocked(Feature::Equipment);
    SetShown(notificationDot, open && (upgradeFound || mergeFound));
}

// The evolution tab.

void EvolutionNotification::Describe(Schema<EvolutionNotification>& schema) {
    schema.Field("userData", &EvolutionNotification::userData)
        .Field("evolutionData", &EvolutionNotification::evolutionData)
        .Field("notificationDot", &EvolutionNotification::notificationDot)
        .Field("bottomButton", &EvolutionNotification::bottomButton);
}

void EvolutionNotification::OnEnable() {
    if (MenuBottomButton* tab = bottomButton.Get())
        listening += tab->OnButtonUnlocked.Subscribe([this](MenuBottomButton::BottomButtonType) { Check(); });
    // The two kinds of element have separate events, and buying either moves on the element that
    // `Check` looks at next.
    listening += EvolutionIngameElement::OnElementPurchased.Subscribe([this](int) { Check(); });
    listening += EvolutionPasiveElement::OnElementPurchased.Subscribe([this](int) { Check(); });
    if (userData) {
        // Level and currency are the two conditions in `Check`, so a change in either can turn the
        // dot on or off.
        listening += userData->Progress().OnLevelUpdated.Subscribe([this](auto&&...) { Check(); });
        listening += userData->Wallet().OnCurrencyUpdated.Subscribe([this](CurrencyType, int) { Check(); });
    }
    Check();
}

void EvolutionNotification::OnDisable() { listening.Clear(); }

void EvolutionNotification::Check() {
    // Hidden first, so each way out that finds nothing leaves it off, including the one for
    // missing data.
    SetShown(notificationDot, false);
    if (!userData || !evolutionData) return;
    const auto& wallet = userData->Wallet();
    const int level = userData->Progress().Level();
    const auto& evolution = userData->Evolution();
    // The next element is the one after the last claimed: 4 leads to index 5, and -1 leads to
    // index 0. When the last one has been claimed, the index equals the size and the test below
    // skips the list.
    const auto ingame = static_cast<std::size_t>(evolution.IngameElements().LastClaimedElement() + 1);
    if (ingame < evolutionData->IngameElements.size()) {
        const auto& next = evolutionData->IngameElements[ingame];
        // Meeting the price and the level exactly is enough here, unlike the stricter rule of the
        // equipment dot.
        if (wallet.CanAfford(next.Price) && level >= next.Level) {
            SetShown(notificationDot, true);
            return;
        }
    }
    // Reached only when no in-game element is ready. Passives are paid in evolution tokens and
    // have a level requirement of their own.
    const auto pasive = static_cast<std::size_t>(evolution.PasiveElements().LastClaimedElement() + 1);
    if (pasive < evolutionData->Pasives.size()) {
        const auto& next = evolutionData->Pasives[pasive];
        if (wallet.Get(CurrencyType::EvolutionToken) >= next.RequiredEvolutionTokens &&
            level >= next.RequiredPlayerLevel)
            SetShown(notificationDot, true);
    }
}

// The forge button.

void ForgeNotification::Describe(Schema<ForgeNotification>& schema) {
    schema.Field("notificationDot", &ForgeNotification::notificationDot);
}

// Read once each time the button is enabled; a later change to the shared value shows the next
// time it is enabled.
void ForgeNotification::OnEnable() { SetShown(notificationDot, Drovenix::AppState::Get().mergeAvailable); }

// The shop tab.

void ShopNotification::Describe(Schema<ShopNotification>& schema) {
    schema.Field("userData", &ShopNotification::userData)
        .Field("notificationDot", &ShopNotification::notificationDot)
        .Field("daily", &ShopNotification::daily)
        .Field("dailySlot", &ShopNotification::dailySlot)
        .Field("crates", &ShopNotification::crates)
        .Field("gold", &ShopNotification::gold)
        .Field("goldSlot", &ShopNotification::goldSlot);
}

void ShopNotification::OnEnable() {
    // The slot number is a setting, so it is checked against the list before use; a negative or
    // too large one means no subscription, and `CheckDaylies` makes the same test.
    if (daily && dailySlot >= 0 && static_cast<std::size_t>(dailySlot) < daily->Count())
        listening += (*daily)[static_cast<std::size_t>(dailySlot)].OnProductUpdated.Subscribe(
            [this](auto&&) { CheckDaylies(); });
    if (crates)
        for (std::size_t i = 0; i < crates->Count(); ++i)
            listening += (*crates)[i].OnProductUpdated.Subscribe([this](auto&&) { CheckCrates(); });
    if (gold && goldSlot >= 0 && static_cast<std::size_t>(goldSlot) < gold->Count())
        listening +=
            (*gold)[static_cast<std::size_t>(goldSlot)].OnProductUpdated.Subscribe([this](auto&&) { CheckGold(); });
    if (userData)
        listening += userData->Progress().OnFeatureUnlocked.Subscribe(this, &ShopNotification::HandleFeatureUnlocked);
    CheckDaylies();
    CheckCrates();
    CheckGold();
}

void ShopNotification::OnDisable() { listening.Clear(); }

void ShopNotification::CheckDaylies() {
    if (!daily || dailySlot < 0 || static_cast<std::size_t>(dailySlot) >= daily->Count()) return;
    const auto& slot = (*daily)[static_cast<std::size_t>(dailySlot)];
    // An unlocked offer bought 0, 1 or 2 times counts, and the third purchase ends it. An empty
    // slot leaves the flag at its last value.
    if (slot.HasProduct()) hasDaylies = slot.Product().timesPurchased <= 2 && !slot.Product().IsLocked();
    SetDot();
}

// Costs in order, crates in order, the first that counts ends the search.
void ShopNotification::CheckCrates() {
    if (!crates || !userData) return;
    const auto& wallet = userData->Wallet();
    bool found = false;
    for (std::size_t i = 0; i < crates->Count() && !found; ++i) {
        const auto& slot = (*crates)[i];
        // An empty slot is passed over and the search goes on with the next crate.
        if (!slot.HasProduct()) continue;
        for (const auto& cost : slot.Product().costs) {
            // A gem price never lights the dot, however many gems the player holds.
            if (cost.type == CurrencyType::Gems) continue;
            // A time cost counts while it has not been used; any other currency counts if the
            // wallet covers it. A crate priced in gems and time thus lights the dot through its
            // time cost alone.
            found = cost.type == CurrencyType::Time ? cost.timesPurchased == 0 : wallet.CanAfford(cost);
            if (found) break;
        }
    }
    hasCrates = found;
    SetDot();
}

void ShopNotification::CheckGold() {
    if (!gold || goldSlot < 0 || static_cast<std::size_t>(goldSlot) >= gold->Count()) return;
    const auto& slot = (*gold)[static_cast<std::size_t>(goldSlot)];
    // The limit is one lower than for the daily offer: 0 or 1 purchases count, 2 do not.
    if (slot.HasProduct()) hasGold = slot.Product().timesPurchased < 2;
    SetDot();
}

// The flags wait for their offers; the shop opening mid-visit shows what they hold.
void ShopNotification::HandleFeatureUnlocked(Feature feature) {
    if (feature == Feature::Shop) SetDot();
}

void ShopNotification::SetDot() {
    // Here missing user data means closed, and the null test also guards the call after it.
    const bool open = userData && userData->Progress().IsUnlocked(Feature::Shop);
    SetShown(notificationDot, open && (hasDaylies || hasCrates || hasGold));
}

// The boss chests button.

void ChestsButtonNotificationCounter::Describe(Schema<ChestsButtonNotificationCounter>& schema) {
    schema.Field("levelChests", &ChestsButtonNotificationCounter::levelChests)
        .Field("notification", &ChestsButtonNotificationCounter::notification)
        .Field("counter", &ChestsButtonNotificationCounter::counter)
        .Field("buttonEventMessage", &ChestsButtonNotificationCounter::buttonEventMessage)
        .Method("OpenChests", &ChestsButtonNotificationCounter::OpenChests);
}

// Heard from the first frame until the counter goes.
void ChestsButtonNotificationCounter::Start() {
    claimed = LevelChestsMenu::OnLevelChestClaimed.Subscribe(this, &ChestsButtonNotificationCounter::Check);
}

// Counted again on each enable, whatever happened to the chests while the button was hidden.
void ChestsButtonNotificationCounter::OnEnable() { Check(); }

void ChestsButtonNotificationCounter::Check() {
    if (!levelChests) return;
    int ready = 0;
    // Only chests in the `Ready` state add to the number: with states Ready, another state and
    // Ready, the counter reads 2.
    for (ClaimedState state : levelChests->Bosses()) ready += state == ClaimedState::Ready ? 1 : 0;
    // The label is written even for zero, so it holds no old number when the marker next appears.
    if (eng::Text* label = counter.Get()) label->SetText(std::to_string(ready));
    SetShown(notification, ready > 0);
}

void ChestsButtonNotificationCounter::OpenChests() {
    // The button does not open the menu itself: it raises a named message for the views. With no
    // name set, a press does nothing.
    if (!buttonEventMessage.empty()) eng::Views::Raise(buttonEventMessage);
}

}  // namespace Drovenix::UI
