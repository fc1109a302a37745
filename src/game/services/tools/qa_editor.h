#pragma once

#include <map>
#include <utility>
#include <vector>

#include "game/common/engine.h"
#include "game/data/records/gear_types.h"
#include "game/ui/kit/forward.h"

namespace Brackenspire::Vantorel {
class SOVantorelConnector;
}

namespace Drovenix::Tools {

using Brackenspire::Data::BodyPart;
using Brackenspire::Data::Rarity;

/// One number of the tester panel, bound to a value of the profile: shown
/// with at least four digits, changed by a step that cycles 1, 5, 10, 50, 100.
class QAWidget final : public Component {
public:
    BRACKEN_NESTED_ENUM(QAWidgetCurrency, int, gold, gems, energy, keys, specialKeys, essences, level, exp, map,
                        resurrectionToken, evolutionToken)

    int Count() const { return count; }
    void SetCount(int value);
    int CountToAdd() const { return countToAdd; }
    QAWidgetCurrency Currency() const { return currency; }

    void Add();
    void Sustract();
    void ChangeAddCount();
    void UpdateCounter();

    /// The value as the profile holds it.
    void Load(const Brackenspire::Data::User::SOUserData& profile);
    /// Writes the value into the profile.
    void Apply(Brackenspire::Data::User::SOUserData& profile) const;

    static void Describe(Schema<QAWidget>& schema);

private:
    void Start() override;

    Ref<eng::Text> counter, addCounter;
    QAWidgetCurrency currency = QAWidgetCurrency::gold;
    int count = 0;
    int countToAdd = 1;
};

/// A grid of gear tiles, each with how many of that kind and rarity the
/// player is to own: weapons, the equipment of one body part, or the six
/// materials. It is built the first time its page shows, from the
/// catalogues and what the profile holds; until then it has no say.
class QAEquipmentCollection final : public Component {
public:
    using WeaponKey = std::pair<Brackenspire::WeaponType, Rarity>;
    using ItemKey = std::pair<Brackenspire::EquipmentType, Rarity>;

    bool Built() const { return built; }
    bool IsPart() const { return isPart; }
    BodyPart ItemsType() const { return itemsType; }

    /// Every tile adds (a weapon or piece 1, a material 50) or takes away as much, never below 0.
    void SetTouchStep(bool adding);

    std::map<WeaponKey, int>& WeaponsCount() { return weaponsCount; }
    std::map<ItemKey, int>& ItemsCount() { return itemsCount; }
    std::map<BodyPart, int>& PartsCount() { return partsCount; }
    /// The wanted count shown on its tile again.
    void Show(const WeaponKey& key);
    void Show(const ItemKey& key);
    void Show(BodyPart part);

    static void Describe(Schema<QAEquipmentCollection>& schema);

private:
    void Start() override;
    void Build();
    void BuildParts();
    void BuildWeapons();
    void BuildItems();
    UI::ItemAutoView* NewTile();
    Routine RefreshScroll();

    BodyPart itemsType = BodyPart::Weapon;
    bool isPart = false;
    Brackenspire::Data::SOLibrary* products = nullptr;
    Brackenspire::Data::User::SOUserData* userData = nullptr;
    Ref<UI::ItemAutoView> itemView;
    Ref<SceneObject> container;
    Ref<eng::GridLayoutGroup> grid;
    std::vector<Ref<UI::ItemAutoView>> partsList;

    std::map<WeaponKey, Ref<UI::ItemAutoView>> weapons;
    std::map<WeaponKey, int> weaponsCount;
    std::map<ItemKey, Ref<UI::ItemAutoView>> items;
    std::map<ItemKey, int> itemsCount;
    std::map<BodyPart, Ref<UI::ItemAutoView>> parts;
    std::map<BodyPart, int> partsCount;
    bool built = false;
};

/// Switches every built grid between adding and taking away.
class QAEquipmentActions final : public Component {
public:
    void SetAddAction();
    void SetRemoveAction();
    static void Describe(Schema<QAEquipmentActions>& schema);

private:
    void SetWeaponsAddAction() { Step(weaponsCollection, true); }
    void SetItemsAddAction(Ref<QAEquipmentCollection>& grid) { Step(grid, true); }
    void SetPartsAddAction() { Step(partsCollection, true); }
    void SetWeaponsRemoveAction() { Step(weaponsCollection, false); }
    void SetItemsRemoveAction(Ref<QAEquipmentCollection>& grid) { Step(grid, false); }
    void SetPartsRemoveAction() { Step(partsCollection, false); }
    static void Step(Ref<QAEquipmentCollection>& grid, bool adding);

    Ref<QAEquipmentCollection> weaponsCollection, necklacesCollection, glovesCollection, armorCollection,
        beltsCollection, bootsCollection, partsCollection;
    Ref<SceneObject> addSelector, removeSelector;
};

/// The tester panel: sets balances, levels and the chapter, which gear and
/// materials the player owns, moves the profile's dates back, fills the
/// mission counters, completes the evolution track and the dated events,
/// and resets the purchases on the back-end. What it writes is saved and the
/// game starts again from its logo, so every screen begins from the new state.
class QAEditor final : public Component {
public:
    Brackenspire::Data::User::SOUserData* userData() const;

    void TogglePanel();
    void SelectTab(int tabIndex);
    void ApplyAndReboot();
    void UnlockMissions();
    void CompleteEvolution();
    void CompleteLaunchChallenges();
    void CompleteGalacticPinata();
    eng::Task<void> ResetPurchases();
    /// Keeps the first owned pieces of a kind and rarity up to the wanted
    /// count, removes the rest, and adds what is still wanted.
    void SaveEquipment(BodyPart part, QAEquipmentCollection& collection);

    static void Describe(Schema<QAEditor>& schema);

private:
    void OnEnable() override;
    void LoadFields();
    bool HoldsGearGrid(const SceneObject& page) const;
    void SaveWeapons(QAEquipmentCollection& collection);
    void SaveParts(QAEquipmentCollection& collection);
    /// Closes the panel, saves and starts the game again.
    void SaveAndReboot();
    static void Reboot();

    Brackenspire::Vantorel::SOVantorelPlayer* player = nullptr;
    Brackenspire::Vantorel::SOVantorelConnector* connector = nullptr;
    Brackenspire::Data::Evolution::SOEvolution* evolutionData = nullptr;
    Ref<SceneObject> qaPanel;
    std::vector<Ref<SceneObject>> contentPanels;
    std::vector<Ref<eng::Image>> tabImages;
    Color tabActiveColor = Color::White();
    Color tabDefaultColor = Color::Hex(0x8a8fb0);
    std::vector<Ref<QAWidget>> widgets;
    Ref<QAEquipmentCollection> weaponsCollection, necklacesCollection, glovesCollection, armorCollection,
        beltsCollection, bootsCollection, partsCollection;
    Ref<QAWidget> daysToPast;
    /// The add and remove switch: it steers the gear grids, so it shows only
    /// with a page that holds one.
    std::vector<Ref<SceneObject>> gearSwitch;
};

/// A control outside the panel's tree (in a popup) that opens or closes the
/// tester panel of the scene.
class QAEditorButton final : public Component {
public:
    void TogglePanel();
    static void Describe(Schema<QAEditorButton>& schema);
};

}  // namespace Drovenix::Tools
