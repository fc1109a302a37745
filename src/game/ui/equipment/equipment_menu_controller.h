#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/data/records/gear_types.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

/// The equipment screen: the six equipped slots round the survivor, the
/// unequipped gear in one of four sort orders, the material parts and the
/// wildcards, all as tiles built afresh at each showing, with the survivor's
/// damage and life and a badge when a survivor level-up is affordable. The
/// gear popup equips and unequips through it; the profile is saved when the
/// screen is hidden.
class EquipmentMenuController final : public Component {
public:
    using BodyPart = Brackenspire::Data::BodyPart;

    static inline Event<> OnItemEquiped;
    static inline Event<int> OnEpicItemEquiped;

    static void Describe(Schema<EquipmentMenuController>& schema);

    void Equip(EquipmentItem& item);
    void UnEquip(EquipmentItem& item);
    /// Stores the profile: every change of the locker is stored as it is shown done.
    void SaveProfile();
    void SortEquipmentCollection(bool updateMode);
    void UpdateDamageAndLife();
    void RefreshParts();
    void RefreshWildcards();
    void OpenCharacterCustomization();
    void CheckCharacterCustomizationUpgrade();

    bool HasUserData() const;
    Brackenspire::Data::User::SOUserData& UserData() const;
    std::map<BodyPart, Ref<EquipmentItem>>& SelectedItems() { return selectedItems; }
    std::map<BodyPart, Ref<SceneObject>>& SelectedSlots() { return selectedSlots; }
    std::vector<Ref<EquipmentItem>>& EquipmentCollection() { return equipmentCollection; }
    const std::vector<Ref<EquipmentItem>>& PartsCollection() const { return partsCollection; }
    const std::vector<Ref<EquipmentItem>>& WildcardsCollection() const { return wildcardsCollection; }
    int SortCriteria() const { return sortCriteria; }

    Brackenspire::Vantorel::SOVantorelPlayer* player = nullptr;
    Brackenspire::Data::Survivors::SOSurvivors* survivorsLibrary = nullptr;
    /// The survivor's stats before a run adds anything: its base life.
    Drovenix::Gameplay::SOCharacterStats* survivorStats = nullptr;
    Brackenspire::Data::Items::SOWeapons* weaponsLibrary = nullptr;
    Brackenspire::Data::Items::SOEquipments* equipmentLibrary = nullptr;
    Brackenspire::Data::Items::SOBodyParts* bodyPartsLibrary = nullptr;
    Ref<EquipmentItem> weaponItemPrefab, equipmentItemPrefab, partItemPrefab, wildcardItemPrefab;
    Ref<eng::RectTransform> equipmentGridContainer, partsGridContainer, wildcardsGridContainer;
    Ref<eng::GridLayoutGroup> equipmentGrid, partsGrid, wildcardsGrid;
    Ref<eng::RectTransform> scrollContainer;
    /// The scroll view over the grids and its visible area: tiles far outside it draw nothing.
    Ref<eng::ScrollRect> scrollView;
    Ref<eng::RectTransform> viewport;
    Ref<eng::Text> sortCriteriaText;
    Ref<eng::RectTransform> characterCustomizationUpgradeNotification;
    /// Shown only while a view answers the survivor screen's event.
    Ref<SceneObject> characterCustomizationButton;
    std::string characterCustomizationButtonEventMessage;
    Ref<SceneObject> selectedWeaponSlot, selectedNecklaceSlot, selectedGlovesSlot, selectedArmourSlot, selectedBeltSlot,
        selectedBootsSlot;
    Ref<eng::Text> damageCounter, lifeCounter;
    Brackenspire::Data::SOText *sortByLevel = nullptr, *sortByType = nullptr, *sortByValue = nullptr,
                               *sortByRarity = nullptr;
    /// The view this screen is; its showing and hiding build and save.
    Ref<eng::View> view;

private:
    void Awake() override;
    void OnDestroy() override;
    void Shown();
    void Hidden();
    void Clear();
    void SetGidSizes();
    void Setup();
    void BuildParts();
    void BuildWildcards();
    void Refresh(const Ref<eng::GridLayoutGroup>& grid);
    void RefreshScroll();
    Routine ScrollRefresh();
    EquipmentItem& Create(const EquipmentItem& prefab, SceneObject* parent);
    void Release(EquipmentItem& tile);
    void ReleaseAll(std::vector<Ref<EquipmentItem>>& tiles);
    void HideIdle();
    void Cull();
    void CullAfterLayout();

    std::map<BodyPart, Ref<EquipmentItem>> selectedItems;
    std::map<BodyPart, Ref<SceneObject>> selectedSlots;
    std::vector<Ref<EquipmentItem>> equipmentCollection;
    std::vector<Ref<EquipmentItem>> partsCollection;
    std::vector<Ref<EquipmentItem>> wildcardsCollection;
    std::vector<Ref<EquipmentItem>> pool;
    int sortCriteria = 0;
    int typeOrder = 0;
    Tween characterCustomizationNotificationTween;
    eng::Subscriptions subscriptions;
};

/// A row that takes items under its container.
class EquipmentRow final : public Component {
public:
    static void Describe(Schema<EquipmentRow>& schema);
    void AddItem(SceneObject& item);

    Ref<SceneObject> itemContainer;
};

}  // namespace Drovenix::UI
