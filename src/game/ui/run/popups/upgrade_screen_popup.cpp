/*
 * Offers upgrades at level-up and grants the one that is tapped. Enabling the popup pauses the
 * clock, picks the reroll buttons and runs Setup, which gathers the pools, deals entries from them
 * to the cards and notes each dealt id in rewards under the card's index. A tapped card calls back
 * with that index, and the grant method bound to it reads the id and applies it through a gear
 * offer. A reroll runs Setup again, unless a card has been used. Disabling undoes the pause, heals
 * the player and clears the run's level-up state before it tells listeners.
 */
#include "game/ui/run/popups/upgrade_screen_popup.h"

#include <fmt/core.h>
#include <algorithm>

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
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_user_survivor.h"
#include "game/data/user/so_wallet.h"
#include "game/items/item_inventory.h"
#include "game/loot/chest.h"
#include "game/power_ups/power_up.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/gameplay_stats.h"
#include "game/run/player.h"
#include "game/run/run_context.h"
#include "game/run/tables/so_fixed_upgrades.h"
#include "game/run/tables/so_ingame_gear.h"
#include "game/run/tables/so_player_data.h"
#include "game/run/tables/so_recipes.h"
#include "game/shop/so_rewarded_ad.h"
#include "game/ui/kit/names.h"
#include "game/ui/run/gameplay_ui.h"
#include "game/ui/run/popups/ad_gate.h"
#include "game/ui/run/popups/upgrade_card.h"
#include "game/ui/run/run_kind.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::UI {

namespace {
// Initialising this constant registers the class during static initialisation; nothing here reads
// the value.
const bool registered = RegisterClasses<UpgradeScreenPopup>();

using Gameplay::Recipe;

// These numbers are places in the cards list: 0 to 2 hold the choices, 3 the life card and 4 the
// gold card. The list must be filled in that order, because Setup decides by place which cards to
// show.
constexpr int ChoiceCards = 3;
constexpr int LifeCard = 3;
constexpr int GoldCard = 4;

Gameplay::Player* CurrentPlayer(const Component& in) { return Gameplay::RunContext::PlayerOf(in); }
}  // namespace

// Finds the popup that Setup registered with the run. The result is null outside a run and after
// OnDisable has taken the entry out.
eng::Popup* UpgradeScreenPopup::Shown(const Component& in) {
    const Gameplay::RunContext* run = Gameplay::RunContext::Of(in);
    return run ? run->LevelUp.popup.Get() : nullptr;
}

void UpgradeScreenPopup::Describe(Schema<UpgradeScreenPopup>& schema) {
    schema.Field("rerollGemsPrice", &UpgradeScreenPopup::rerollGemsPrice)
        .Field("maxSlots", &UpgradeScreenPopup::maxSlots)
        .Field("minLevelForPowerUps", &UpgradeScreenPopup::minLevelForPowerUps)
        .Field("rewardedAd", &UpgradeScreenPopup::rewardedAd)
        .Field("userData", &UpgradeScreenPopup::userData)
        .Field("playerData", &UpgradeScreenPopup::playerData)
        .Field("library", &UpgradeScreenPopup::library)
        .Field("recipes", &UpgradeScreenPopup::recipes)
        .Field("fixedUpgradesByChapter", &UpgradeScreenPopup::fixedUpgradesByChapter)
        .Field("fakeExpBar", &UpgradeScreenPopup::fakeExpBar)
        .Field("remainingText", &UpgradeScreenPopup::remainingText)
        .Field("itemSlots", &UpgradeScreenPopup::itemSlots)
        .Field("weaponPlate", &UpgradeScreenPopup::weaponPlate)
        .Field("rarities", &UpgradeScreenPopup::rarities)
        .Field("powerUpSlots", &UpgradeScreenPopup::powerUpSlots)
        .Field("cards", &UpgradeScreenPopup::cards)
        .Field("empty", &UpgradeScreenPopup::empty)
        .Field("cardsLayoutGroup", &UpgradeScreenPopup::cardsLayoutGroup)
        .Field("popup", &UpgradeScreenPopup::popup)
        .Field("rerollButton", &UpgradeScreenPopup::rerollButton)
        .Field("rerollAdsButton", &UpgradeScreenPopup::rerollAdsButton)
        .Field("rerollGemsButton", &UpgradeScreenPopup::rerollGemsButton)
        .Field("rerollAdsIcon", &UpgradeScreenPopup::rerollAdsIcon)
        .Field("noAdsIcon", &UpgradeScreenPopup::noAdsIcon)
        .Field("remaining", &UpgradeScreenPopup::remaining)
        .Field("adReason", &UpgradeScreenPopup::adReason)
        .Method("ReRoll", &UpgradeScreenPopup::ReRoll)
        .Method("ReRollWithAds", &UpgradeScreenPopup::ReRollWithAds)
        .Method("ReRollWithGems", &UpgradeScreenPopup::ReRollWithGems)
        .Method("NotifyPopupOpen", &UpgradeScreenPopup::NotifyPopupOpen);
}

// This subscription is kept in its own member and not in listening, which OnDisable clears, so it
// still works when the popup is enabled again.
void UpgradeScreenPopup::Awake() {
    if (eng::Popup* own = popup.Get()) shown = own->OnShown.Subscribe(this, &UpgradeScreenPopup::NotifyPopupOpen);
}

bool UpgradeScreenPopup::RemoveAds() const { return AdGate::AdsRemoved(userData); }

int UpgradeScreenPopup::Gems() const { return userData ? userData->Wallet().Get(CurrencyType::Gems) : 0; }

// Falls back to Common when there is no user data or no equipped weapon, so callers always have a
// rarity to pick pictures and texts with.
Rarity UpgradeScreenPopup::EquipedRarity() const {
    const auto* equiped = userData ? userData->Inventory().GetEquipedWeapon() : nullptr;
    return equiped ? equiped->Rarity() : Rarity::Common;
}

void UpgradeScreenPopup::OnEnable() {
    if (GameTime* clock = GameTime::Instance()) clock->Pause(GameTime::PauseApplicants::UpgradePopup);
    if (rewardedAd) listening += rewardedAd->OnRewarded.Subscribe(this, &UpgradeScreenPopup::OnAdFinished);
    AdGate::MarkButton(rerollAdsIcon.Get(), RemoveAds(), noAdsIcon);
    const GameManager* manager = Gameplay::RunContext::ManagerOf(*this);
    // The free reroll and the paid ones exclude each other on opening: the ad and gem buttons show
    // only without a free one and outside the tutorial, and the gem button also needs the full
    // price in the wallet.
    const bool freeReroll = manager && manager->UpgradePopupReRoll;
    const bool paidRerolls = !freeReroll && RunKind::Map(*this) != MapType::Tutorial;
    SetShown(rerollButton.Get(), freeReroll);
    SetShown(rerollAdsButton.Get(), paidRerolls);
    SetShown(rerollGemsButton.Get(), paidRerolls && Gems() >= rerollGemsPrice);
    // Setup has to come after the buttons are chosen, because it hides the free reroll again when
    // there is no card to choose.
    Setup(false);
}

// Pass true when the cards are dealt again. The free button then goes and the run's free reroll is
// spent, while the paid buttons show only if no paid reroll was bought: a free reroll can be
// followed by a paid one, but a paid one is the last.
void UpgradeScreenPopup::Setup(bool disableButton) {
    if (disableButton) {
        SetShown(rerollButton.Get(), false);
        SetShown(rerollAdsButton.Get(), !rerollBought);
        SetShown(rerollGemsButton.Get(), !rerollBought && Gems() >= rerollGemsPrice);
        if (GameManager* manager = Gameplay::RunContext::ManagerOf(*this)) manager->UpgradePopupReRoll = false;
    }
    rewards = {};
    SetShown(cardsLayoutGroup.Get(), true);
    if (Gameplay::RunContext* run = Gameplay::RunContext::Of(*this)) run->LevelUp.popup = popup;
    SetupItemSlots();
    SetupPowerUpSlots();
    SetupUpdatePool();

    // The run can hold maxSlots pieces of gear and as many power-ups, and what is maxed takes its
    // place out of the count. With maxSlots 6, 11 maxed and 5 pool entries, min(12 - 11, min(5,
    // 3)) leaves one card. The outer maximum turns a negative difference into 0, which brings up
    // the fallback cards.
    const int availableCardSlots = 2 * maxSlots;
    const int cardCountByPools = std::min(rewardCount, ChoiceCards);
    const int cardCountBySlots = availableCardSlots - MaxedRewards();
    cardCount = std::max(0, std::min(cardCountBySlots, cardCountByPools));
    const GameManager* manager = Gameplay::RunContext::ManagerOf(*this);
    const int levelNumber = manager ? manager->LevelNumber() : 0;
    const int runLevel = playerData ? playerData->Level() : 0;
    // Each entry is a place in the weapons, items and power-ups laid end to end, and -1 asks for a
    // random draw. The loop below reads cardCount entries without a check, so the table must
    // return at least that many.
    fixedUpgrades = fixedUpgradesByChapter
                        ? fixedUpgradesByChapter->GetFixedUpgrades(pools.weapons, pools.items, pools.powerUps,
                                                                   cardCount, levelNumber, runLevel)
                        : std::vector<int>(static_cast<std::size_t>(cardCount), -1);
    for (int i = 0; i < cardCount; ++i) {
        SetupCard(i, fixedUpgrades[static_cast<std::size_t>(i)]);
        // The count drops only after the card is dealt, because SetupCard uses it as the number of
        // entries still in the pools and takes one out itself.
        --rewardCount;
    }
    for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
        UpgradeCard* card = cards[i].Get();
        if (!card) continue;
        const bool choice = i < ChoiceCards && i < cardCount;
        // With nothing to choose, the life card shows, and the gold card beside it except on a
        // challenge map.
        const bool fallback =
            cardCount == 0 && (i == LifeCard || (i == GoldCard && RunKind::Map(*this) != MapType::Challenge));
        card->Object().SetActive(choice || fallback);
    }
    if (cardCount == 0) SetShown(rerollButton.Get(), false);
    // A beacon run tells the upgrades it still owes.
    if (manager && RunKind::Mode(*this) == GameMode::Beacon)
        if (eng::Text* label = remainingText.Get()) {
            // The number is what is left to grant: a maximum of 5 with 2 already counted shows 3.
            label->SetText(fmt::format("{}: {}", Brackenspire::Data::SOText::Of(remaining),
                                       manager->MaxBeaconModeUpgrades() - manager->BeaconModeRewardCount()));
            label->Object().SetActive(true);
        }
}

// An offer is built afresh for each question from the current tables, so there is no copy to keep
// in step. It is empty without player data or a library, and callers must test for that; missing
// recipes do not prevent it and are passed on as null.
std::optional<Gameplay::GearOffer> UpgradeScreenPopup::Offer() const {
    if (!playerData || !library) return std::nullopt;
    return std::optional<Gameplay::GearOffer>(std::in_place, *playerData, *library, recipes);
}

// Pools and count are cleared first, so an early return leaves zero entries and Setup falls back
// to the life and gold cards instead of dealing from an old pool.
void UpgradeScreenPopup::SetupUpdatePool() {
    pools = {};
    rewardCount = 0;
    Gameplay::Player* player = CurrentPlayer(*this);
    const auto offer = Offer();
    if (!player || !offer) return;
    Gameplay::GearOffer::CardRules rules;
    if (userData) {
        rules.chapter = userData->Progress().Chapter();
        rules.survivor = userData->Survivor().SelectedSurvivor();
    }
    rules.beacon = RunKind::Mode(*this) == GameMode::Beacon;
    rules.maxSlots = maxSlots;
    rules.minLevelForPowerUps = minLevelForPowerUps;
    pools = offer->ForCards(*player, rules);
    rewardCount = static_cast<int>(pools.weapons.size() + pools.items.size() + pools.powerUps.size());
}

bool UpgradeScreenPopup::IsPrestige(WeaponType weapon) const {
    const auto offer = Offer();
    return offer && offer->IsPrestige(weapon);
}

bool UpgradeScreenPopup::IsPrestige(ItemType item) const {
    const auto offer = Offer();
    return offer && offer->IsPrestige(item);
}

// This and the weapon form below ask about a piece as an ingredient of an evolution; the two
// IsThisPestigeReady forms ask about the evolved piece itself.
bool UpgradeScreenPopup::IsThisItemPrestigeReady(ItemType item) const {
    const auto offer = Offer();
    return offer && offer->IngredientReady(item);
}

bool UpgradeScreenPopup::IsThisWeaponPrestigeReady(WeaponType weapon) const {
    const auto offer = Offer();
    return offer && offer->IngredientReady(weapon);
}

bool UpgradeScreenPopup::IsThisPestigeReady(ItemType item) const {
    const auto offer = Offer();
    return offer && offer->ResultReady(item);
}

bool UpgradeScreenPopup::IsThisPestigeReady(WeaponType weapon) const {
    const auto offer = Offer();
    return offer && offer->ResultReady(weapon);
}

// Pictures come out in the order of the elements, and a piece that may not be shown is left out
// without a gap. A null element fails each cast and adds nothing. Callers pass `ignore` to leave
// out the piece the card is already about.
std::vector<std::string> UpgradeScreenPopup::GetSpritesFromRecipeElements(
    const std::vector<Gameplay::SORecipeElement*>& elements, std::optional<Piece> ignore) const {
    std::vector<std::string> sprites;
    if (!library) return sprites;
    const auto chapter = userData ? userData->Progress().Chapter() : Brackenspire::Chapters::None;
    for (const Gameplay::SORecipeElement* element : elements) {
        if (const auto* weapon = dynamic_cast<const Gameplay::SORecipeWeapon*>(element)) {
            // The kind is compared along with the id because ids are plain numbers cast from
            // separate enums, so a weapon and an item may share one.
            if (ignore && ignore->kind == Piece::Kind::Weapon && ignore->id == static_cast<int>(weapon->Weapon))
                continue;
            const auto* entry = library->Weapons() ? library->Weapons()->GetWeapon(weapon->Weapon) : nullptr;
            // Pieces that are switched off or open in a later chapter are skipped: one available
            // from chapter 5 is not shown in chapter 3. Power-ups have no such test below.
            if (!entry || !entry->Available || entry->AvailableFromChapter > chapter) continue;
            // Unlike items and power-ups, a weapon is shown only if the player holds it in this
            // run.
            if (!playerData || !playerData->GetWeapon(weapon->Weapon)) continue;
            sprites.push_back(entry->ImageAt(EquipedRarity()));
        } else if (const auto* item = dynamic_cast<const Gameplay::SORecipeItem*>(element)) {
            if (ignore && ignore->kind == Piece::Kind::Item && ignore->id == static_cast<int>(item->Item)) continue;
            const auto* entry = library->Items() ? library->Items()->GetItem(item->Item) : nullptr;
            if (!entry || !entry->Available || entry->AvailableFromChapter > chapter) continue;
            sprites.push_back(entry->GetImage());
        } else if (const auto* powerUp = dynamic_cast<const Gameplay::SORecipePowerUp*>(element)) {
            if (ignore && ignore->kind == Piece::Kind::PowerUp && ignore->id == static_cast<int>(powerUp->PowerUp))
                continue;
            sprites.push_back(library->PowerUpImage(powerUp->PowerUp));
        }
    }
    return sprites;
}

// A piece that belongs to several recipes gets the icons of all of them, one recipe after another,
// and an ingredient they share appears more than once. The card cuts the list to the pictures it
// has.
std::vector<std::string> UpgradeScreenPopup::OtherIngredientIcons(Piece piece) const {
    std::vector<std::string> icons;
    if (!recipes) return icons;
    std::vector<const Recipe*> found;
    switch (piece.kind) {
        case Piece::Kind::Weapon:
            found = recipes->GetRecipesFromIngredient(static_cast<WeaponType>(piece.id));
            break;
        case Piece::Kind::Item:
            found = recipes->GetRecipesFromIngredient(static_cast<ItemType>(piece.id));
            break;
        case Piece::Kind::PowerUp:
            found = recipes->GetRecipesFromIngredient(static_cast<PowerUpType>(piece.id));
            break;
    }
    for (const Recipe* recipe : found)
        for (std::string& sprite : GetSpritesFromRecipeElements(recipe->Ingredients(), piece))
            icons.push_back(std::move(sprite));
    return icons;
}

// Moves one entry from the pools to a card. The entry is erased and its id noted even when the
// card is missing, so the pools stay in step with the count that Setup lowers after each call.
void UpgradeScreenPopup::SetupCard(int cardIndex, int fixedIndex) {
    if (rewardCount <= 0) return;
    // A fixed place outside the pools, -1 included, becomes a random one. The draw must stay below
    // rewardCount: with 6 entries the valid places are 0 to 5.
    if (fixedIndex < 0 || fixedIndex >= rewardCount) fixedIndex = Random::Range(0, rewardCount);
    // The entry leaves the pools: later fixed places move down past it, and
    // one that named the same entry draws at random in its turn.
    for (std::size_t p = static_cast<std::size_t>(cardIndex) + 1; p < fixedUpgrades.size(); ++p) {
        // With fixed places 1, 4, 1, dealing the first leaves 3 for the second, since its entry
        // has moved down one, and -1 for the third.
        if (fixedUpgrades[p] > fixedIndex)
            --fixedUpgrades[p];
        else if (fixedUpgrades[p] == fixedIndex)
            fixedUpgrades[p] = -1;
    }
    UpgradeCard* card = cardIndex < static_cast<int>(cards.size()) ? cards[cardIndex].Get() : nullptr;
    Ref<UpgradeScreenPopup> self(this);
    const int weapons = static_cast<int>(pools.weapons.size());
    const int items = static_cast<int>(pools.items.size());
    // Builds the callback for a card. It holds a Ref to the popup and tests it, because the card
    // keeps the callback after this call returns. The index it receives is the card's own
    // cardIndex, which must equal the card's place in the cards list, or the tap would read
    // another card's reward.
    auto action = [self](void (UpgradeScreenPopup::*grant)(int)) {
        return [self, grant](int index) {
            if (self) (self.Get()->*grant)(index);
        };
    };

    if (fixedIndex < weapons) {
        // The id is copied out before the erase, which shifts the entries behind it.
        const WeaponType id = pools.weapons[fixedIndex];
        pools.weapons.erase(pools.weapons.begin() + fixedIndex);
        // Only the number is stored, not the kind. The grant method bound below supplies the kind
        // when it casts the number back, so each branch must bind the method of its own pool.
        rewards[cardIndex] = static_cast<int>(id);
        if (!card) return;
        // The evolution table is asked first. An evolved piece goes out at level 0, which keeps
        // the new badge off as that needs -1, and with all its ingredients, since none is ignored.
        if (const auto* prestige = library->PrestigeWeapons()->GetWeapon(id)) {
            const Recipe* recipe = recipes ? recipes->GetRecipeFromResult(id) : nullptr;
            card->Setup(prestige->GetName(), prestige->GetDescription(), prestige->GetImage(), 0,
                        action(&UpgradeScreenPopup::UpgradeWeapon), false, true,
                        recipe ? GetSpritesFromRecipeElements(recipe->Ingredients(), std::nullopt)
                               : std::vector<std::string>{});
            return;
        }
        const auto* entry = library->Weapons() ? library->Weapons()->GetWeapon(id) : nullptr;
        const auto* held = playerData->GetWeapon(id);
        // The card gets the level held, while the description is that of the level to come: held
        // at 2 it reads the text for 3, and not held (-1) the text for 0.
        const int level = held ? held->Level : -1;
        const Rarity rarity = EquipedRarity();
        card->Setup(entry ? entry->NameAt(rarity) : std::string(),
                    entry ? entry->DescriptionAt(rarity, level + 1) : std::string(),
                    entry ? entry->ImageAt(rarity) : std::string(), level, action(&UpgradeScreenPopup::UpgradeWeapon),
                    false, false, OtherIngredientIcons({Piece::Kind::Weapon, static_cast<int>(id)}));
        // The plate has to follow Setup, which puts the plain tile back on the frame and tints it.
        if (rarities) card->SetPlate(rarities->GetImage(rarity));
    } else if (fixedIndex < weapons + items) {
        // The weapons before it are taken off the place: with 2 weapons and 3 items, place 4 is
        // the third item.
        const ItemType id = pools.items[fixedIndex - weapons];
        pools.items.erase(pools.items.begin() + (fixedIndex - weapons));
        rewards[cardIndex] = static_cast<int>(id);
        if (!card) return;
        if (const auto* prestige = library->PrestigeItems() ? library->PrestigeItems()->GetItem(id) : nullptr) {
            const Recipe* recipe = recipes ? recipes->GetRecipeFromResult(id) : nullptr;
            card->Setup(
                prestige->GetName(), prestige->GetDescription(), prestige->GetImage(), 0,
                action(&UpgradeScreenPopup::UpgradeItem), false, true,
                recipe ? GetSpritesFromRecipeElements(recipe->Ingredients(), std::nullopt) : std::vector<std::string>{},
                Recommended(id));
            return;
        }
        const auto* entry = library->Items()->GetItem(id);
        const auto* held = playerData->GetItem(id);
        const int level = held ? held->Level : -1;
        card->Setup(entry ? entry->GetName() : std::string(), entry ? entry->DescriptionAt(level + 1) : std::string(),
                    entry ? entry->GetImage() : std::string(), level, action(&UpgradeScreenPopup::UpgradeItem), false,
                    false, OtherIngredientIcons({Piece::Kind::Item, static_cast<int>(id)}), Recommended(id));
    } else {
        // Weapons and items are both taken off: with 2 and 3 of them, place 5 is the first
        // power-up.
        const int at = fixedIndex - weapons - items;
        const PowerUpType id = pools.powerUps[at];
        pools.powerUps.erase(pools.powerUps.begin() + at);
        rewards[cardIndex] = static_cast<int>(id);
        if (!card) return;
        const auto* entry = library->PowerUps()->GetPowerUp(id);
        const auto* held = playerData->GetPowerUp(id);
        const int level = held ? held->Level : -1;
        card->Setup(entry ? entry->GetName() : std::string(), entry ? entry->DescriptionAt(level + 1) : std::string(),
                    entry ? entry->GetImage() : std::string(), level, action(&UpgradeScreenPopup::UpgradePowerUp), true,
                    false, OtherIngredientIcons({Piece::Kind::PowerUp, static_cast<int>(id)}), Recommended(id));
    }
}

// A piece is recommended when the fixed table names it for this level and the player's current run
// level. If the table, the manager or the player data is missing, the answer is no.
bool UpgradeScreenPopup::Recommended(ItemType item) const {
    const GameManager* manager = Gameplay::RunContext::ManagerOf(*this);
    return fixedUpgradesByChapter && manager && playerData &&
           fixedUpgradesByChapter->IsFixed(item, manager->LevelNumber(), playerData->Level());
}

bool UpgradeScreenPopup::Recommended(PowerUpType powerUp) const {
    const GameManager* manager = Gameplay::RunContext::ManagerOf(*this);
    return fixedUpgradesByChapter && manager && playerData &&
           fixedUpgradesByChapter->IsFixed(powerUp, manager->LevelNumber(), playerData->Level());
}

// The first held weapon comes first and the items follow; with no weapon held the items start at
// the first slot. The remaining slots are blanked, so a new showing keeps no old picture.
void UpgradeScreenPopup::SetupItemSlots() {
    std::size_t slot = 0;
    auto show = [this, &slot](const std::string& sprite) {
        if (slot < itemSlots.size())
            if (eng::Image* image = itemSlots[slot].Get()) image->sprite = sprite.empty() ? empty : sprite;
        // The count moves on even when the slot has no image or lies past the end, which keeps
        // later pieces in their places and lets the filling loop at the bottom finish.
        ++slot;
    };
    if (playerData && library) {
        if (!playerData->Weapons().empty()) {
            const auto& main = playerData->Weapons().front();
            // The plate follows the rarity stored with the held weapon, whereas the cards use that
            // of the equipped one.
            if (eng::Image* plate = weaponPlate.Get(); plate && rarities)
                plate->sprite = rarities->GetImage(main.Rarity);
            show(library->WeaponImage(main.Id, main.Rarity));
        }
        for (const auto& item : playerData->Items()) show(library->ItemImage(item.Id));
    }
    while (slot < itemSlots.size()) show(empty);
}

void UpgradeScreenPopup::SetupPowerUpSlots() {
    std::size_t slot = 0;
    if (playerData && library)
        for (const auto& powerUp : playerData->PowerUps()) {
            // Power-ups beyond the last slot are not drawn; with fewer of them, the loop below
            // blanks the rest.
            if (slot >= powerUpSlots.size()) break;
            if (eng::Image* image = powerUpSlots[slot++].Get()) image->sprite = library->PowerUpImage(powerUp.Id);
        }
    for (; slot < powerUpSlots.size(); ++slot)
        if (eng::Image* image = powerUpSlots[slot].Get()) image->sprite = empty;
}

// Runs when the popup reports that it is shown; OnDisable sends the matching false.
void UpgradeScreenPopup::NotifyPopupOpen() { OnUpgradeScreen(true); }

// The index is checked against cardCount because rewards holds dealt ids only below it.
void UpgradeScreenPopup::UpgradeWeapon(int cardIndex) {
    if (used || cardIndex < 0 || cardIndex >= cardCount || !playerData) return;
    // Set before anything is granted, so one showing gives one upgrade however many cards are
    // tapped. It also bars further rerolls.
    used = true;
    SetShown(fakeExpBar.Get(), false);
    const auto id = static_cast<WeaponType>(rewards[cardIndex]);
    Gameplay::Player* player = CurrentPlayer(*this);
    const auto offer = Offer();
    if (!player || !player->WeaponsInventory || !offer) return;
    offer->GrantWeapon(id, *player->WeaponsInventory, userData);
}

void UpgradeScreenPopup::UpgradeItem(int cardIndex) {
    if (used || cardIndex < 0 || cardIndex >= cardCount || !playerData || !library) return;
    used = true;
    SetShown(fakeExpBar.Get(), false);
    const auto id = static_cast<ItemType>(rewards[cardIndex]);
    Gameplay::Player* player = CurrentPlayer(*this);
    const auto offer = Offer();
    if (!player || !player->ItemsInventory || !offer) return;
    // Listeners are told only when the grant hands back an item, as the event passes it by
    // reference.
    if (Items::Item* model = offer->GrantItem(id, *player->ItemsInventory))
        if (OnItemAdquired.HasSubscribers()) OnItemAdquired(*model);
}

void UpgradeScreenPopup::UpgradePowerUp(int cardIndex) {
    if (used || cardIndex < 0 || cardIndex >= cardCount || !playerData || !library) return;
    used = true;
    SetShown(fakeExpBar.Get(), false);
    const auto id = static_cast<PowerUpType>(rewards[cardIndex]);
    Gameplay::Player* player = CurrentPlayer(*this);
    const auto offer = Offer();
    if (!player || !player->PowerUpInventory || !offer) return;
    // As with items, a grant that returns null raises no event.
    if (PowerUps::PowerUp* model = offer->GrantPowerUp(id, *player->PowerUpInventory))
        if (OnPowerUpAdquired.HasSubscribers()) OnPowerUpAdquired(*model);
}

void UpgradeScreenPopup::ReRollWithGems() {
    const eng::Popup* own = popup.Get();
    // The balance is read again here, since the button's visibility was settled earlier and the
    // gems may have changed since.
    if (rerollBought || used || (own && own->IsHiding()) || !userData || Gems() < rerollGemsPrice) return;
    // Must be set before Setup(true), which reads it to hide both paid buttons.
    rerollBought = true;
    userData->Wallet().Substract(CurrencyType::Gems, rerollGemsPrice);
    Setup(true);
}

// Only asks for the video; the cards are dealt again in Update once a flag says it was earned. The
// lambda raises both flags, so neither a second video nor a gem reroll can follow.
void UpgradeScreenPopup::ReRollWithAds() {
    const eng::Popup* own = popup.Get();
    if (rerollBought || used || adWatched || (own && own->IsHiding())) return;
    AdGate::Ask(RemoveAds(), rewardedAd, adReason, [this] { adWatched = rerollBought = true; });
}

void UpgradeScreenPopup::OnAdFinished(const Services::Ads::AdReward& reward) {
    // An answer that comes after the reroll is already bought, by the lambda above or with gems,
    // is dropped, so one video does not deal the cards twice.
    if (AdGate::Paid(reward) && !rerollBought) adWatched = rerollBought = true;
}

void UpgradeScreenPopup::Update() {
    if (!adWatched) return;
    // Lowered first, so the reroll runs once and not on each later frame.
    adWatched = false;
    SetShown(rerollAdsButton.Get(), false);
    SetShown(rerollGemsButton.Get(), false);
    // If a card was taken in the meantime the deal stays as it is, because rewards and the cards
    // would otherwise change after the grant.
    if (!used) Setup(true);
}

// Adds a share of the maximum life: with HealOnLevelUp at 0.1 and a maximum of 200 the player
// gains 20. It runs whenever the popup is disabled, whichever card was used.
void UpgradeScreenPopup::Heal() {
    const Gameplay::GameplayStats* sheet = Gameplay::RunContext::SheetOf(*this);
    Gameplay::Player* player = Gameplay::RunContext::PlayerOf(*this);
    if (!player || !sheet) return;
    if (Gameplay::Stat* life = player->GetStat(Gameplay::Stat::StatType::life))
        life->SetValue(life->Value() + life->MaxValue() * sheet->HealOnLevelUp);
}

void UpgradeScreenPopup::OnDisable() {
    if (GameTime* clock = GameTime::Instance()) clock->Unpause(GameTime::PauseApplicants::UpgradePopup);
    listening.Clear();
    Heal();
    // The run's state is cleared before the event below, so a listener that asks finds the
    // level-up closed. The popup entry is removed only if it is still this one; another popup
    // registered since then stays.
    if (Gameplay::RunContext* run = Gameplay::RunContext::Of(*this)) {
        run->LevelUp.open = false;
        if (run->LevelUp.popup == popup) run->LevelUp.popup = nullptr;
    }
    OnUpgradeScreen(false);
}

}  // namespace Drovenix::UI
