#pragma once

#include <vector>

#include "game/common/assets_fwd.h"
#include "game/common/character_fwd.h"
#include "game/common/gear_fwd.h"
#include "game/data/records/gear_types.h"
#include "game/data/records/map.h"
#include "game/items/item_type.h"
#include "game/power_ups/power_up_type.h"

namespace Drovenix::Gameplay {

/// What the run can still hand out and the handing out itself, shared by the
/// level-up cards and the loot wheel: the run's catalogues, its recipes and
/// the run's player data, capped at the catalogue's one top card level. The
/// popups deal from its pools and grant through it; how they deal (cards at
/// random with a chapter's fixed places, spaces on a wheel) stays theirs.
class GearOffer final {
public:
    using SOPlayerData = Brackenspire::Data::Gameplay::SOPlayerData;

    /// One thing to offer.
    struct Piece {
        enum class Kind { Weapon, Item, PowerUp } kind;
        int id;
    };

    /// What the cards may deal, weapons, then items, then power-ups, and
    /// how many held things are capped with nothing to evolve into.
    struct CardPools {
        std::vector<WeaponType> weapons;
        std::vector<ItemType> items;
        std::vector<PowerUpType> powerUps;
        int maxedEquipedWeapon = 0;
        int maxedEquipedItems = 0;
        int maxedEquipedPowerUps = 0;
    };

    /// Who deals the cards: the profile's chapter and survivor (what is
    /// offered to them), the mode, the slots and the run level for power-ups.
    struct CardRules {
        Brackenspire::Chapters chapter = Brackenspire::Chapters::None;
        Brackenspire::PlayerCharacterId survivor = Brackenspire::PlayerCharacterId::Lenny;
        bool beacon = false;
        int maxSlots = 6;
        int minLevelForPowerUps = 2;
    };

    /// What the wheel may put on its spaces: each held thing once per level
    /// it lacks, and the evolutions that took their place at once (`first`).
    struct WheelPools {
        std::vector<WeaponType> weapons;
        std::vector<ItemType> items;
        std::vector<PowerUpType> powerUps;
        std::vector<Piece> first;
    };

    GearOffer(SOPlayerData& playerData, const SOIngameGears& library, const SORecipes* recipes);

    /// The top level a card or a wheel raises anything to (levels count from 0).
    int MaxCardLevel() const;

    bool IsPrestige(WeaponType weapon) const;
    bool IsPrestige(ItemType item) const;
    /// A recipe that takes this piece (a `WeaponType` or an `ItemType`) is ready.
    template <class Id>
    bool IngredientReady(Id piece) const;
    /// The recipe that yields this evolution (a `WeaponType` or an `ItemType`) is ready.
    template <class Id>
    bool ResultReady(Id piece) const;

    CardPools ForCards(const Player& player, const CardRules& rules) const;
    /// Each ready evolution goes first with `prestigeFirstProb`, drawn in turn.
    WheelPools ForWheel(float prestigeFirstProb) const;

    /// A held weapon gains a level; a prestige weapon takes the place of its
    /// recipe's base weapon, at level 0 and with that weapon's rarity, and
    /// both are kept off later offers. Without a recipe or a template for
    /// the prestige weapon nothing changes.
    void GrantWeapon(WeaponType id, Weapons::WeaponInventory& inventory,
                     const Brackenspire::Data::User::SOUserData* userData) const;
    /// A held item gains a level; otherwise its template (the evolution's,
    /// or the catalogue item's) is equipped at level 0, an evolution taking
    /// the place of its item ingredients. The template of a new item, or null.
    Items::Item* GrantItem(ItemType id, Items::ItemInventory& inventory) const;
    /// A held power-up gains a level and the run records it; otherwise the
    /// catalogue's template is equipped at level 0 and returned.
    PowerUps::PowerUp* GrantPowerUp(PowerUpType id, PowerUps::PowerUpInventory& inventory) const;

private:
    void OfferCardRecipes(CardPools& pools, bool weaponRecipes, int id) const;
    void OfferWheelRecipes(WheelPools& pools, bool weaponRecipes, int id, float prestigeFirstProb) const;

    SOPlayerData& playerData;
    const SOIngameGears& library;
    const SORecipes* recipes;
};

}  // namespace Drovenix::Gameplay
