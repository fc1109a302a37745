#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "game/common/engine.h"
#include "game/data/records/gear_types.h"
#include "game/data/records/map.h"
#include "game/items/item_type.h"
#include "game/loot/power_up_type.h"

namespace Brackenspire::Data {
class SOText;
}
namespace Brackenspire::Data::Items {
class SOWeapon;
}
namespace Brackenspire::Data::Gameplay {
class SOPlayerData;
}
namespace Drovenix::Items {
class Item;
}
namespace Drovenix::PowerUps {
class PowerUp;
}
namespace Drovenix::Weapons {
class Weapon;
}

namespace Drovenix::Gameplay {

using Brackenspire::ItemType;
using Brackenspire::PlayerCharacterId;
using Brackenspire::PowerUpType;
using Brackenspire::WeaponType;

/// One piece of gear that a run can hand out through its cards and wheels:
/// its texts, picture and template, and whether it may be offered at all,
/// from which chapter and to which survivors.
class SOIngameGear : public DataAsset {
public:
    bool Available = false;
    Brackenspire::Chapters AvailableFromChapter = Brackenspire::Chapters::None;
    PlayerCharacterId CharacterIdMask = static_cast<PlayerCharacterId>(255);

    virtual std::string GetName() const = 0;
    virtual std::string GetDescription() const = 0;
    virtual std::string GetImage() const = 0;
    virtual SceneObject* GetTemplate() const = 0;
    /// Raises the run's level of the piece; nothing when the run lacks it.
    virtual void Upgrade() = 0;
    /// Every flag of `character` is in the piece's mask.
    virtual bool CanUse(PlayerCharacterId character) const;
    /// May be offered in `chapter` to `survivor`: available, its chapter
    /// reached, and the survivor among its flags.
    bool Offered(Brackenspire::Chapters chapter, PlayerCharacterId survivor) const;

    static void Describe(Schema<SOIngameGear>& schema);
};

/// An in-run item, with one description per level it can reach.
class SOIngameItem final : public SOIngameGear {
public:
    std::string GetName() const override;
    std::string GetDescription() const override;
    std::string GetImage() const override { return image; }
    SceneObject* GetTemplate() const override;
    void Upgrade() override;

    ItemType Id() const { return id; }
    Brackenspire::Data::SOText* Name() const { return name; }
    const std::vector<Brackenspire::Data::SOText*>& Descriptions() const { return descriptions; }
    /// The text of the level `level` reaches, clamped to the list.
    std::string DescriptionAt(int level) const;
    Items::Item* Template() const { return itemTemplate.Get(); }

    static void Describe(Schema<SOIngameItem>& schema);

private:
    Brackenspire::Data::Gameplay::SOPlayerData* playerData = nullptr;
    ItemType id = ItemType::HeatShield;
    Brackenspire::Data::SOText* name = nullptr;
    std::vector<Brackenspire::Data::SOText*> descriptions;
    std::string image;
    Ref<Items::Item> itemTemplate;
};

/// An in-run power-up, with one description per level.
class SOIngamePowerUp final : public SOIngameGear {
public:
    std::string GetName() const override;
    std::string GetDescription() const override;
    std::string GetImage() const override { return image; }
    SceneObject* GetTemplate() const override;
    void Upgrade() override;
    bool CanUse(PlayerCharacterId) const override { return true; }

    PowerUpType Id() const { return id; }
    const std::vector<Brackenspire::Data::SOText*>& Descriptions() const { return descriptions; }
    std::string DescriptionAt(int level) const;
    PowerUps::PowerUp* Template() const { return powerUpTemplate.Get(); }

    static void Describe(Schema<SOIngamePowerUp>& schema);

private:
    Brackenspire::Data::Gameplay::SOPlayerData* playerData = nullptr;
    PowerUpType id = PowerUpType::BulletAmplifier;
    Brackenspire::Data::SOText* name = nullptr;
    std::vector<Brackenspire::Data::SOText*> descriptions;
    std::string image;
    Ref<PowerUps::PowerUp> powerUpTemplate;
};

/// The evolved form of an item: one description, no levels of its own.
class SOIngamePrestigeItem final : public SOIngameGear {
public:
    std::string GetName() const override;
    std::string GetDescription() const override;
    std::string GetImage() const override { return image; }
    SceneObject* GetTemplate() const override;
    void Upgrade() override {}

    ItemType Id() const { return id; }
    Items::Item* Template() const { return itemTemplate.Get(); }

    static void Describe(Schema<SOIngamePrestigeItem>& schema);

private:
    ItemType id = ItemType::HulaHawk;
    Brackenspire::Data::SOText* name = nullptr;
    Brackenspire::Data::SOText* description = nullptr;
    std::string image;
    Ref<Items::Item> itemTemplate;
};

/// The evolved form of a weapon.
class SOIngamePrestigeWeapon final : public SOIngameGear {
public:
    std::string GetName() const override;
    std::string GetDescription() const override;
    std::string GetImage() const override { return image; }
    SceneObject* GetTemplate() const override;
    void Upgrade() override {}

    WeaponType Id() const { return id; }
    Weapons::Weapon* Template() const { return weaponTemplate.Get(); }

    static void Describe(Schema<SOIngamePrestigeWeapon>& schema);

private:
    WeaponType id = WeaponType::Gatlin;
    Brackenspire::Data::SOText* name = nullptr;
    Brackenspire::Data::SOText* description = nullptr;
    std::string image;
    Ref<Weapons::Weapon> weaponTemplate;
};

/// A weapon as the run offers it: its name, level texts and picture come
/// from the gear catalogue's entry at the rarity the run holds it in; the
/// template it fires with is the run's own, so the menus never load it.
class SOIngameWeapon final : public SOIngameGear {
public:
    std::string GetName() const override;
    std::string GetDescription() const override;
    std::string GetImage() const override;
    SceneObject* GetTemplate() const override;
    void Upgrade() override;
    bool CanUse(PlayerCharacterId character) const override;

    WeaponType Id() const;
    Brackenspire::Data::Items::SOWeapon* Weapon() const { return weapon; }
    /// The name, picture and text of level `level` at `rarity`; empty when the catalogue lacks them.
    std::string NameAt(Brackenspire::Data::Rarity rarity) const;
    std::string ImageAt(Brackenspire::Data::Rarity rarity) const;
    std::string DescriptionAt(Brackenspire::Data::Rarity rarity, int level) const;
    Weapons::Weapon* Template() const { return weaponTemplate.Get(); }

    static void Describe(Schema<SOIngameWeapon>& schema);

private:
    Brackenspire::Data::Gameplay::SOPlayerData* playerData = nullptr;
    Brackenspire::Data::Items::SOWeapon* weapon = nullptr;
    Ref<Weapons::Weapon> weaponTemplate;
};

/// A catalogue of one kind of entry, looked up by identifier. The index is
/// built on the first look-up; two entries with one identifier are an error
/// of the content, reported when the catalogue is read.
template <class Entry, class Key>
class SOIngameListOf : public DataAsset {
public:
    const std::vector<Entry*>& Entries() const { return entries; }
    Entry* Find(Key id) const {
        if (index.empty())
            for (Entry* entry : entries)
                if (entry) index.emplace(KeyOf(*entry), entry);
        auto found = index.find(id);
        return found == index.end() ? nullptr : found->second;
    }
    /// The first identifier that two entries share, if any.
    bool HasDuplicate(Key& duplicate) const {
        std::unordered_map<Key, int> seen;
        for (Entry* entry : entries)
            if (entry && ++seen[KeyOf(*entry)] == 2) {
                duplicate = KeyOf(*entry);
                return true;
            }
        return false;
    }

protected:
    static Key KeyOf(const Entry& entry) { return entry.Id(); }
    std::vector<Entry*> entries;

private:
    mutable std::unordered_map<Key, Entry*> index;
};

class SOIngameWeapons final : public SOIngameListOf<SOIngameWeapon, WeaponType> {
public:
    const std::vector<SOIngameWeapon*>& Weapons() const { return entries; }
    SOIngameWeapon* GetWeapon(WeaponType id) const { return Find(id); }
    void OnEnableAsset() override;
    static void Describe(Schema<SOIngameWeapons>& schema);
};

class SOIngameItems final : public SOIngameListOf<SOIngameItem, ItemType> {
public:
    const std::vector<SOIngameItem*>& Items() const { return entries; }
    SOIngameItem* GetItem(ItemType id) const { return Find(id); }
    void OnEnableAsset() override;
    static void Describe(Schema<SOIngameItems>& schema);
};

class SOIngamePowerUps final : public SOIngameListOf<SOIngamePowerUp, PowerUpType> {
public:
    const std::vector<SOIngamePowerUp*>& PowerUps() const { return entries; }
    SOIngamePowerUp* GetPowerUp(PowerUpType id) const { return Find(id); }
    void OnEnableAsset() override;
    static void Describe(Schema<SOIngamePowerUps>& schema);
};

class SOIngamePrestigeWeapons final : public SOIngameListOf<SOIngamePrestigeWeapon, WeaponType> {
public:
    const std::vector<SOIngamePrestigeWeapon*>& PrestigeWeapons() const { return entries; }
    SOIngamePrestigeWeapon* GetWeapon(WeaponType id) const { return Find(id); }
    void OnEnableAsset() override;
    static void Describe(Schema<SOIngamePrestigeWeapons>& schema);
};

class SOIngamePrestigeItems final : public SOIngameListOf<SOIngamePrestigeItem, ItemType> {
public:
    const std::vector<SOIngamePrestigeItem*>& PrestigeItems() const { return entries; }
    SOIngamePrestigeItem* GetItem(ItemType id) const { return Find(id); }
    void OnEnableAsset() override;
    static void Describe(Schema<SOIngamePrestigeItems>& schema);
};

/// The five catalogues of what a run can hand out.
class SOIngameGears final : public DataAsset {
public:
    SOIngameWeapons* Weapons() const { return weapons; }
    SOIngameItems* Items() const { return items; }
    SOIngamePowerUps* PowerUps() const { return powerUps; }
    SOIngamePrestigeWeapons* PrestigeWeapons() const { return prestigeWeapons; }
    SOIngamePrestigeItems* PrestigeItems() const { return prestigeItems; }

    /// The picture of a weapon as the run shows it: the prestige entry's, or
    /// the catalogue weapon's at `rarity`; empty when neither has it.
    std::string WeaponImage(WeaponType id, Brackenspire::Data::Rarity rarity) const;
    /// The picture of an item, prestige or not; empty when neither has it.
    std::string ItemImage(ItemType id) const;
    std::string PowerUpImage(PowerUpType id) const;

    static void Describe(Schema<SOIngameGears>& schema);

private:
    SOIngameWeapons* weapons = nullptr;
    SOIngameItems* items = nullptr;
    SOIngamePowerUps* powerUps = nullptr;
    SOIngamePrestigeWeapons* prestigeWeapons = nullptr;
    SOIngamePrestigeItems* prestigeItems = nullptr;
};

}  // namespace Drovenix::Gameplay
