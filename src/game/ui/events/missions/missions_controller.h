/*
 * Declares the missions popup's controller, the button that opens it and the enums that name its
 * tabs and chest periods. The tab type and chest type change together when a tab is selected, and
 * the lists of rows and chests belong to the view built last.
 */
#pragma once

#include <vector>

#include "game/common/engine.h"
#include "game/data/so_system_data.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

class MissionSlot;
class MissionChest;

// None is the chest type of the achievements tab.
BRACKEN_ENUM(MissionChestType, int, Daily, Weekly, None)

/// The missions button of the menu's side column.
class MissionsButton final : public Component {
public:
    void OpenMissions();
    static void Describe(Schema<MissionsButton>& schema);
};

/// "Missions": today's missions, this week's and the achievements, one tab
/// each, with the medal chests of the two periods above the list. The rows
/// that can be claimed come first, then those under way, then those done.
class MissionsController final : public Component {
public:
    // All is not a tab; it asks CheckNotifications to refresh every dot.
    BRACKEN_NESTED_ENUM(MissionType, int, Dailies, Weeklies, Achievements, All)
    using MissionData = Drovenix::Data::SOSystemData::MissionData;
    using MissionChestData = Drovenix::Data::SOSystemData::MissionChestData;

    void SelectMissionsType(int type);
    void UpdateView();
    void UpdateChestSlider(bool animate);
    void CheckNotifications(MissionType type);
    void ClosePopup();
    MissionChestType ChestType() const { return chestType; }
    MissionType SelectedType() const { return selectedType; }
    // Ordered by falling ratio, which can differ from the order on screen. UpdateView destroys
    // these rows, so pointers must not be kept across it.
    const std::vector<MissionSlot*>& Slots() const { return currentSlots; }
    const std::vector<MissionChest*>& Chests() const { return currentChests; }

    static void Describe(Schema<MissionsController>& schema);

    // Either pointer may be null; the methods check before reading through it.
    Drovenix::Data::SOSystemData* systemData = nullptr;
    Brackenspire::Data::User::SOUserData* userData = nullptr;

private:
    void Start() override;
    std::vector<MissionData> Table(MissionType type) const;
    std::vector<MissionChestData> ChestTable(MissionChestType type) const;
    bool AnyMissionReady(MissionType type) const;
    bool AnyChestReady(MissionChestType type) const;
    Ref<eng::Image> TabImage(MissionType type) const;

    Ref<eng::Popup> popup;
    Ref<eng::Text> title;
    Ref<SceneObject> slotsContainer;
    Ref<MissionSlot> slotPrefab;
    Ref<eng::Image> dailiesButtonImage, weekliesButtonImage, arhivementsButtonImage;
    std::string buttonDefaultSprite, buttonActiveSprite;
    Ref<SceneObject> scrollContainer;
    Ref<eng::ScrollRect> scroll;
    Ref<SceneObject> notificationDotDaylies, notificationDotWeeklies, notificationDotArchivements;
    Ref<eng::Slider> slider;
    Ref<SceneObject> chestsUI;
    Ref<SceneObject> chestsContainer;
    Ref<MissionChest> chestPrefab;
    std::vector<Brackenspire::Data::SOText*> titles;

    MissionType selectedType = MissionType::Dailies;
    std::vector<MissionSlot*> currentSlots;
    std::vector<MissionData> currentMissions;
    // The order currentMissions had just before UpdateView sorted it.
    std::vector<MissionData> currentMissionsUnsorted;
    MissionChestType chestType = MissionChestType::Daily;
    std::vector<MissionChest*> currentChests;
    std::vector<MissionChestData> currentChestsData;
    Ref<eng::Image> selectedButtonImage;
    // Kept so that a new change of the chest bar can stop the one before it.
    Tween sliderTween;
};

}  // namespace Drovenix::UI
