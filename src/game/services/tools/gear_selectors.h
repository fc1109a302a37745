#pragma once

#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/data/records/end_game_data.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
namespace Drovenix::Gameplay {
class Character;
class Player;
}  // namespace Drovenix::Gameplay
namespace Drovenix::Items {
class Item;
class ItemInventory;
}  // namespace Drovenix::Items
namespace Drovenix::PowerUps {
class PowerUp;
class PowerUpInventory;
}  // namespace Drovenix::PowerUps
namespace Drovenix::Weapons {
class Weapon;
class WeaponInventory;
}  // namespace Drovenix::Weapons

namespace Drovenix::Tools {

/// The gear template of a slot, looked up the first time it is asked for, so
/// that the run's scene does not build every template it might hand out.
template <class Gear>
const Gear* SlotGearOf(const std::string& path);

/// One choice of the item selector; without an item it stands for holding none.
struct ItemSlot {
    std::string portrait;
    std::string item;  ///< an item template
    const Items::Item* Gear() const { return SlotGearOf<Items::Item>(item); }
    static void Describe(Schema<ItemSlot>& schema);
};

struct PowerUpSlot {
    std::string portrait;
    std::string powerUp;  ///< a power-up template
    const PowerUps::PowerUp* Gear() const { return SlotGearOf<PowerUps::PowerUp>(powerUp); }
    static void Describe(Schema<PowerUpSlot>& schema);
};

struct WeaponSlot {
    std::string portrait;
    std::string weapon;  ///< a weapon template
    const Weapons::Weapon* Gear() const { return SlotGearOf<Weapons::Weapon>(weapon); }
    static void Describe(Schema<WeaponSlot>& schema);
};

/// A tester's panel over a run that cycles the survivor through a list of
/// gear and moves the held one's level up or down, without cards. It shows
/// when the survivor spawns and hides when the run ends. `Kind` says how the
/// gear is held: its slot, its inventory, and how it is taken, given and found.
template <class Kind>
class GearSelectorOf : public Component {
public:
    using Slot = typename Kind::Slot;
    using Gear = typename Kind::Gear;

    void ShowSelector(Gameplay::Player& player);
    void HideSelector();
    void Change();
    void Upgrade(int step);
    int Index() const { return index; }

protected:
    template <class T>
    static void DescribeSelector(Schema<T>& schema, const char* slotsField, const char* indexField) {
        schema.Field("selector", &T::selector)
            .Field("portrait", &T::portrait)
            .Field("level", &T::level)
            .Field(slotsField, &T::slots)
            .Field(indexField, &T::index)
            .Method("HideSelector", &T::HideSelector);
    }
    void OnEnable() override;
    void OnDisable() override;

    Ref<SceneObject> selector;
    Ref<eng::Image> portrait;
    Ref<eng::Text> level;
    std::vector<Slot> slots;
    int index = 0;

private:
    void OnGameEnded(const Brackenspire::Data::EndGameData&) { HideSelector(); }
    void ShowPortrait();
    void ShowLevel(int value);
    typename Kind::Inventory* Inventory() const;
};

struct ItemKind {
    using Slot = ItemSlot;
    using Gear = Items::Item;
    using Inventory = Items::ItemInventory;
    static constexpr bool levelOnChange = false;
    static Inventory* Of(Gameplay::Character& character);
    static void Remove(Inventory& inventory, const Gear& gear);
    static void Equip(Inventory& inventory, const Gear& gear);
    static Gear* Held(const Inventory& inventory, const Gear& gear);
    static int LevelOf(const Gear& gear);
    static void SetLevel(Gear& gear, int value);
};

struct PowerUpKind {
    using Slot = PowerUpSlot;
    using Gear = PowerUps::PowerUp;
    using Inventory = PowerUps::PowerUpInventory;
    static constexpr bool levelOnChange = false;
    static Inventory* Of(Gameplay::Character& character);
    static void Remove(Inventory& inventory, const Gear& gear);
    static void Equip(Inventory& inventory, const Gear& gear);
    static Gear* Held(const Inventory& inventory, const Gear& gear);
    static int LevelOf(const Gear& gear);
    static void SetLevel(Gear& gear, int value);
};

/// A weapon slot always holds a weapon; a new held weapon takes its template's level.
struct WeaponKind {
    using Slot = WeaponSlot;
    using Gear = Weapons::Weapon;
    using Inventory = Weapons::WeaponInventory;
    static constexpr bool levelOnChange = true;
    static Inventory* Of(Gameplay::Character& character);
    static void Remove(Inventory& inventory, const Gear& gear);
    static void Equip(Inventory& inventory, const Gear& gear);
    static Gear* Held(const Inventory& inventory, const Gear& gear);
    static int LevelOf(const Gear& gear);
    static void SetLevel(Gear& gear, int value);
};

class ItemSelector final : public GearSelectorOf<ItemKind> {
public:
    void ChangeItem() { Change(); }
    void UpgradeItem() { Upgrade(1); }
    void DowngradeItem() { Upgrade(-1); }
    static void Describe(Schema<ItemSelector>& schema);
};

class PowerUpSelector final : public GearSelectorOf<PowerUpKind> {
public:
    void ChangePowerUp() { Change(); }
    void UpgradePowerUp() { Upgrade(1); }
    void DowngradePowerUp() { Upgrade(-1); }
    static void Describe(Schema<PowerUpSelector>& schema);
};

class WeaponSelector final : public GearSelectorOf<WeaponKind> {
public:
    void ChangeWeapon() { Change(); }
    void UpgradeWeapon() { Upgrade(1); }
    void DowngradeWeapon() { Upgrade(-1); }
    static void Describe(Schema<WeaponSelector>& schema);
};

}  // namespace Drovenix::Tools
