/*
 * Declares a tile component that can stand for three kinds of owned record. A Setup overload for
 * each kind takes the record, its catalogue entry, a level, a controller and whether the tile is
 * an example; SetupCommon and ShowGear are the private steps whose parameters name no record type.
 * Other code reads the tile back through the getters, and two handlers tell it when the machine
 * empties or takes a tile in. The class declares no destructor and holds records and catalogue
 * entries as raw pointers, so it frees none of them.
 */
#pragma once

#include <string>

#include "game/common/engine.h"
#include "game/data/records/gear_types.h"
#include "game/ui/equipment/body_part_icons.h"
#include "game/ui/equipment/rarity_marks.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

class EquipmentForgeController;

/// One tile of the forge: an owned weapon, equipment piece or wildcard, in
/// the grid, in a slot of the machine, or as the preview of a result. It
/// locks itself while the machine holds a main piece it cannot go with.
class EquipmentForgeItem final : public Component, public BodyPartIcons {
public:
    using Rarity = Brackenspire::Data::Rarity;
    using BodyPart = Brackenspire::Data::BodyPart;
    using WeaponUserData = Brackenspire::Data::User::WeaponUserData;
    using EquipmentUserData = Brackenspire::Data::User::EquipmentUserData;
    using WildcardUserData = Brackenspire::Data::User::WildcardUserData;

    static void Describe(Schema<EquipmentForgeItem>& schema);

    // The record comes by non-const reference, so a temporary does not bind: the value that
    // SOForgeRecipes::GetUpdateData returns has to be stored before a tile can show it.
    void Setup(WeaponUserData& weaponUserData, Brackenspire::Data::Items::SOWeapon* weapon, int level,
               EquipmentForgeController* controller, bool isExample);
    void Setup(EquipmentUserData& equipmentUserData, Brackenspire::Data::Items::SOEquipment* item, int level,
               EquipmentForgeController* controller, bool isExample);
    void Setup(WildcardUserData& wildcardUserData, Brackenspire::Data::Items::SOWildcard* wildcard, int level,
               EquipmentForgeController* controller, bool isExample);

    void SetIcon(BodyPart part);
    void SetLockedState(bool locked);
    void UseItem();
    void OnMachineEmpty();
    void OnItemIntoMachine(EquipmentForgeItem& item);
    void SetMergeDot(bool shown);

    int MachineSlot() const { return machineSlot; }
    // Only stores the number: it neither moves the tile nor tells the controller.
    void SetMachineSlot(int slot) { machineSlot = slot; }
    bool IsExample() const { return isExample; }
    bool Locked() const;
    int Level() const { return level; }
    // The data pointers start null, so a caller that does not know the kind of tile must test
    // before use.
    Brackenspire::Data::Items::SOWeapon* WeaponData() const { return weaponData; }
    Brackenspire::Data::Items::SOEquipment* EquipmentData() const { return equipmentData; }
    WeaponUserData* GetWeaponUserData() const { return weaponUserData; }
    EquipmentUserData* GetEquipmentUserData() const { return equipmentUserData; }
    WildcardUserData* GetWildcardUserData() const { return wildcardUserData; }
    eng::RectTransform* Rect() const { return rect.Get(); }

private:
    void OnEnable() override;
    void OnDisable() override;
    void SetupCommon(int shownLevel, EquipmentForgeController* owner, bool example);
    void ShowGear(const std::string& picture, Rarity rarity, int range, bool specialMark, BodyPart part);

    Ref<eng::RectTransform> rect;
    Ref<SceneObject> MergeDot;
    RarityMarks rarityMarks;
    Ref<eng::Image> image, icon;
    Ref<eng::Text> levelText;
    Ref<eng::Button> button;
    Brackenspire::Data::SORarities* rarities = nullptr;
    Ref<eng::CanvasGroup> canvasGroup;
    Ref<SceneObject> omegaIcon;

    Ref<EquipmentForgeController> controller;
    // One catalogue and record pair for each kind, matching the Setup overloads.
    Brackenspire::Data::Items::SOWeapon* weaponData = nullptr;
    Brackenspire::Data::Items::SOEquipment* equipmentData = nullptr;
    Brackenspire::Data::Items::SOWildcard* wildcardData = nullptr;
    WeaponUserData* weaponUserData = nullptr;
    EquipmentUserData* equipmentUserData = nullptr;
    WildcardUserData* wildcardUserData = nullptr;
    int level = 0;
    int machineSlot = 0;
    bool isExample = false;
    eng::Subscriptions subscriptions;
};

}  // namespace Drovenix::UI
