#pragma once

#include <memory>
#include <vector>

#include "game/common/engine.h"
#include "game/data/records/gear_types.h"
#include "game/data/records/product.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

class EquipmentForgeItem;

/// The forge screen: every owned weapon, piece and wildcard as a tile, a
/// machine with a main slot and up to two ingredient boxes, the preview of
/// the result, and the merges themselves, one at a time or all that the
/// owned gear allows. It changes the inventory and leaves the saving to the
/// profile's next save.
class EquipmentForgeController final : public Component {
public:
    ~EquipmentForgeController() override;

    using Rarity = Brackenspire::Data::Rarity;
    using Product = Brackenspire::Data::Product;

    using Merged = Event<bool>;
    using MachineEmpty = Event<>;
    using ItemInSlot = Event<EquipmentForgeItem&>;
    static inline Merged OnMerged;
    static inline MachineEmpty OnMachineEmpty;
    static inline ItemInSlot OnItemInSlot;

    static void Describe(Schema<EquipmentForgeController>& schema);

    void UseItem(EquipmentForgeItem& item);
    void Merge(bool showPopupAfter);
    void MergeAll(int startIndex);
    void Filter();
    void PopulateForge();
    void PopulateWeapons(const std::vector<Brackenspire::Data::User::WeaponUserData*>& userWeapons);
    void PopulateEquipment(const std::vector<Brackenspire::Data::User::EquipmentUserData*>& userEquipments);
    void PopulateWildcards(const std::vector<Brackenspire::Data::User::WildcardUserData*>& userWilcards);
    void CheckMerges();
    void CreateNewItemExample(EquipmentForgeItem& item);
    void SetDescription(EquipmentForgeItem& item);
    void ClearDescription();
    void ClearScreen();
    void DisableBlink();
    void SetupGrid();

    Brackenspire::UI::SOForgeRecipes* Recipes() const { return recipes; }
    void SetRecipes(Brackenspire::UI::SOForgeRecipes* value) { recipes = value; }
    const std::vector<Ref<EquipmentForgeItem>>& ItemsInMachine() const { return itemsInMachine; }
    const std::vector<Ref<EquipmentForgeItem>>& Items() const { return items; }
    EquipmentForgeItem* MainPiece() const;
    EquipmentForgeItem* ResultItem() const { return resultItem.Get(); }
    const std::vector<Product>& AllMerged() const { return allMerged; }
    /// Relocks every tile for the main piece now in the machine.
    void RecomputeLocks();

private:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    Brackenspire::Data::User::SOInventory* Inventory() const;
    EquipmentForgeItem* MakeTile(SceneObject& parent);
    void EmptyMachine();
    /// The machine emptied of its tiles and result, with the screen's own description.
    void ResetMachine();
    void ReturnToGrid(EquipmentForgeItem& tile);
    void ShowRewards(std::vector<Product> rewards);
    bool Candidate(EquipmentForgeItem& main, EquipmentForgeItem& other) const;
    void UpdateMergeButton();
    /// Stores the profile as the merge is shown.
    void SaveProfile();

    Rarity MaxRarity = Rarity::Mythic;
    int MaxRarityRange = 4;
    Brackenspire::Vantorel::SOVantorelPlayer* userData = nullptr;
    Brackenspire::UI::SOForgeRecipes* recipes = nullptr;
    Brackenspire::Data::Items::SOWeapons* weaponsData = nullptr;
    Brackenspire::Data::Items::SOEquipments* equipmentData = nullptr;
    Brackenspire::Data::Items::SOWildcards* wildcardsData = nullptr;
    Ref<eng::GridLayoutGroup> grid;
    Ref<eng::RectTransform> gridContainer;
    std::vector<Ref<eng::RectTransform>> recipeContainers;
    Ref<eng::RectTransform> resultContainer;
    Ref<EquipmentForgeItem> itemPrefab;
    Ref<SceneObject> MergeButton;
    Ref<eng::Text> description;
    Ref<eng::Dropdown> dropDown;
    Ref<eng::Image> blinkingFrame;
    Ref<eng::CanvasGroup> noMergeCanvas;
    Ref<SceneObject> recipeBoxA, recipeBoxB, plusSimbol;
    Brackenspire::Data::SOText* dropdownAll = nullptr;
    Brackenspire::Data::SOText* screenDescription = nullptr;
    Brackenspire::Data::SOText* maxLevel = nullptr;
    Brackenspire::Data::SOText* damage = nullptr;
    std::vector<Brackenspire::Data::SOText*> categoryNames;  ///< By gear category: damage, life.

    std::vector<Ref<EquipmentForgeItem>> items;
    std::vector<Ref<EquipmentForgeItem>> itemsInMachine;
    Ref<EquipmentForgeItem> resultItem;
    std::unique_ptr<Brackenspire::Data::User::WeaponUserData> previewWeapon;
    std::unique_ptr<Brackenspire::Data::User::EquipmentUserData> previewPiece;
    Tween blinkTween;
    Tween noMergeTween;
    Color blinkDefaultColor = Color::White();
    bool blinkColorKept = false;
    bool merged = false;
    std::vector<Product> allMerged;
    int currentRecipeCount = 0;
    bool populatePending = false;
    eng::Subscriptions subscriptions;
};

}  // namespace Drovenix::UI
