#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "game/common/assets_fwd.h"
#include "game/common/engine.h"
#include "game/common/gear_fwd.h"
#include "game/data/records/gear_types.h"
#include "game/data/records/map.h"
#include "game/items/item_type.h"
#include "game/power_ups/power_up_type.h"

namespace Drovenix::Gameplay {

using Brackenspire::PlayerCharacterId;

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

/// A piece with an entry of its own in the catalogue: its identifier, name,
/// picture and template are stored with it.
template <class Key, class Gear>
class SOIngamePieceOf : public SOIngameGear {
public:
    std::string GetName() const override;
    std::string GetImage() const override { return image; }
    SceneObject* GetTemplate() const override;

    Key Id() const { return id; }
    Gear* Template() const { return gearTemplate.Get(); }

protected:
    template <class Self>
    static Schema<Self>& DescribePiece(Schema<Self>& schema) {
        return schema.template Base<SOIngameGear>()
            .Field("id", &Self::id)
            .Field("name", &Self::name)
            .Field("image", &Self::image)
            .Field("template", &Self::gearTemplate);
    }

    Key id{};
    Brackenspire::Data::SOText* name = nullptr;
    std::string image;
    Ref<Gear> gearTemplate;
};

/// A piece the run holds at a level, with one description per level it can
/// reach: an item or a power-up. The run's own entry gives the level.
template <class Key, class Gear>
class SOIngameLevelledOf : public SOIngamePieceOf<Key, Gear> {
public:
    std::string GetDescription() const override;
    void Upgrade() override;

    Brackenspire::Data::SOText* Name() const { return this->name; }
    const std::vector<Brackenspire::Data::SOText*>& Descriptions() const { return descriptions; }
    /// The text of the level `level` reaches, clamped to the list.
    std::string DescriptionAt(int level) const;

protected:
    template <class Self>
    static void DescribeLevelled(Schema<Self>& schema) {
        SOIngamePieceOf<Key, Gear>::DescribePiece(schema)
            .Field("playerData", &Self::playerData)
            .Field("descriptions", &Self::descriptions);
    }

    Brackenspire::Data::Gameplay::SOPlayerData* playerData = nullptr;
    std::vector<Brackenspire::Data::SOText*> descriptions;
};

/// The evolved form of an item or a weapon: one description, no levels of its own.
template <class Key, class Gear>
class SOIngamePrestigeOf : public SOIngamePieceOf<Key, Gear> {
public:
    std::string GetDescription() const override;
    void Upgrade() override {}

protected:
    template <class Self>
    static void DescribePrestige(Schema<Self>& schema) {
        SOIngamePieceOf<Key, Gear>::DescribePiece(schema).Field("description", &Self::description);
    }

    Brackenspire::Data::SOText* description = nullptr;
};

/// An in-run item.
class SOIngameItem final : public SOIngameLevelledOf<ItemType, Items::Item> {
public:
    static void Describe(Schema<SOIngameItem>& schema);
};

/// An in-run power-up: every survivor may have it.
class SOIngamePowerUp final : public SOIngameLevelledOf<PowerUpType, PowerUps::PowerUp> {
public:
    bool CanUse(PlayerCharacterId) const override { return true; }
    static void Describe(Schema<SOIngamePowerUp>& schema);
};

/// The evolved form of an item.
class SOIngamePrestigeItem final : public SOIngamePrestigeOf<ItemType, Items::Item> {
public:
    static void Describe(Schema<SOIngamePrestigeItem>& schema);
};

/// The evolved form of a weapon.
class SOIngamePrestigeWeapon final : public SOIngamePrestigeOf<WeaponType, Weapons::Weapon> {
public:
    static void Describe(Schema<SOIngamePrestigeWeapon>& schema);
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
/// of the content, reported when the catalogue is read. `Self` names its
/// stored list (`Field`) and what it holds, for that report (`What`).
template <class Self, class Entry, class Key>
class SOIngameListOf : public DataAsset {
public:
    const std::vector<Entry*>& Entries() const { return entries; }
    Entry* Find(Key id) const {
        if (index.empty())
            for (Entry* entry : entries)
                if (entry) index.emplace(entry->Id(), entry);
        auto found = index.find(id);
        return found == index.end() ? nullptr : found->second;
    }
    /// The first identifier that two entries share, if any.
    bool HasDuplicate(Key& duplicate) const {
        std::unordered_map<Key, int> seen;
        for (Entry* entry : entries)
            if (entry && ++seen[entry->Id()] == 2) {
                duplicate = entry->Id();
                return true;
            }
        return false;
    }
    void OnEnableAsset() override {
        if (Key duplicate{}; HasDuplicate(duplicate))
            throw ContentError(std::string("the ") + Self::What + " catalogue holds " + std::string(NameOf(duplicate)) +
                               " twice");
    }
    static void Describe(Schema<Self>& schema) { schema.Field(Self::Field, &Self::entries); }

protected:
    std::vector<Entry*> entries;

private:
    mutable std::unordered_map<Key, Entry*> index;
};

class SOIngameWeapons final : public SOIngameListOf<SOIngameWeapons, SOIngameWeapon, WeaponType> {
public:
    static constexpr const char* Field = "weapons";
    static constexpr const char* What = "in-run weapon";
    const std::vector<SOIngameWeapon*>& Weapons() const { return entries; }
    SOIngameWeapon* GetWeapon(WeaponType id) const { return Find(id); }
};

class SOIngameItems final : public SOIngameListOf<SOIngameItems, SOIngameItem, ItemType> {
public:
    static constexpr const char* Field = "items";
    static constexpr const char* What = "in-run item";
    const std::vector<SOIngameItem*>& Items() const { return entries; }
    SOIngameItem* GetItem(ItemType id) const { return Find(id); }
};

class SOIngamePowerUps final : public SOIngameListOf<SOIngamePowerUps, SOIngamePowerUp, PowerUpType> {
public:
    static constexpr const char* Field = "powerUps";
    static constexpr const char* What = "in-run power-up";
    const std::vector<SOIngamePowerUp*>& PowerUps() const { return entries; }
    SOIngamePowerUp* GetPowerUp(PowerUpType id) const { return Find(id); }
};

class SOIngamePrestigeWeapons final
    : public SOIngameListOf<SOIngamePrestigeWeapons, SOIngamePrestigeWeapon, WeaponType> {
public:
    static constexpr const char* Field = "prestigeWeapons";
    static constexpr const char* What = "prestige weapon";
    const std::vector<SOIngamePrestigeWeapon*>& PrestigeWeapons() const { return entries; }
    SOIngamePrestigeWeapon* GetWeapon(WeaponType id) const { return Find(id); }
};

class SOIngamePrestigeItems final : public SOIngameListOf<SOIngamePrestigeItems, SOIngamePrestigeItem, ItemType> {
public:
    static constexpr const char* Field = "prestigeItems";
    static constexpr const char* What = "prestige item";
    const std::vector<SOIngamePrestigeItem*>& PrestigeItems() const { return entries; }
    SOIngamePrestigeItem* GetItem(ItemType id) const { return Find(id); }
};

/// The five catalogues of what a run can hand out.
class SOIngameGears final : public DataAsset {
public:
    SOIngameWeapons* Weapons() const { return weapons; }
    SOIngameItems* Items() const { return items; }
    SOIngamePowerUps* PowerUps() const { return powerUps; }
    SOIngamePrestigeWeapons* PrestigeWeapons() const { return prestigeWeapons; }
    SOIngamePrestigeItems* PrestigeItems() const { return prestigeItems; }
    /// The top level that the cards and the wheel raise anything to (levels
    /// count from 0); every entry has a description for each level up to it.
    int MaxCardLevel() const { return maxCardLevel; }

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
    int maxCardLevel = 3;
};

}  // namespace Drovenix::Gameplay
