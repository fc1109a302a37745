/*
 * Fills the missions popup from the mission and chest tables in systemData and the player's
 * counters and claim flags in userData. Start and SelectMissionsType choose a tab by copying its
 * tables into the current lists, and UpdateView then rebuilds the rows, the chests and the chest
 * bar from those copies. Claim flags are matched to missions and chests by position, so the order
 * of a list matters wherever a flag is read. The notification dots take a separate path:
 * CheckNotifications reads the tables afresh, which lets it answer for tabs that are not open.
 */
#include "game/ui/events/missions/missions_controller.h"

#include <algorithm>

#include "engine/ui/popup.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/slider.h"
#include "engine/ui/widgets/text.h"
#include "game/common/shown.h"
#include "game/data/so_text.h"
#include "game/data/user/missions/so_missions.h"
#include "game/data/user/so_user_data.h"
#include "game/ui/events/missions/mission_chest.h"
#include "game/ui/events/missions/mission_slot.h"
#include "game/ui/kit/names.h"

namespace Drovenix::UI {

namespace {
// Exists for its initializer, which registers both component classes during static initialization.
const bool registered = RegisterClasses<MissionsButton, MissionsController>();
using MissionType = MissionsController::MissionType;

// A result of 1 or more counts as a finished mission everywhere in this file; below 1 it is still
// under way.
float RatioOf(const Brackenspire::Data::User::SOMissions& missions, const MissionsController::MissionData& data) {
    return data.Ratio(missions.GetValue(data.StatKey));
}

// An index past the end reads as false, so an entry that has no flag yet counts as unclaimed. With
// three flags, index 5 gives false rather than reading out of bounds.
bool Flag(std::span<const bool> flags, std::size_t i) { return i < flags.size() && flags[i]; }

// Moves a rectangle's top edge to `top` units from its anchors, its bottom staying.
void SetTopOffset(SceneObject* object, float top) {
    if (!object) return;
    auto& rect = RectOf(*object);
    // Taken before the size changes, because the bottom edge follows from the old size and pivot.
    // With y -75, height delta -150 and pivot 0.5 the bottom is 0; a top of -300 then gives a
    // height delta of -300 and a y of -150.
    const float bottom = rect.anchoredPosition.y - rect.sizeDelta.y * rect.pivot.y;
    rect.sizeDelta.y = top - bottom;
    rect.anchoredPosition.y = bottom + rect.sizeDelta.y * rect.pivot.y;
}
}  // namespace

void MissionsButton::Describe(Schema<MissionsButton>& schema) {
    schema.Method("OpenMissions", &MissionsButton::OpenMissions);
}

void MissionsButton::OpenMissions() { Popups::Get("Missions").Show(); }

void MissionsController::Describe(Schema<MissionsController>& schema) {
    schema.Field("systemData", &MissionsController::systemData)
        .Field("userData", &MissionsController::userData)
        .Field("popup", &MissionsController::popup)
        .Field("title", &MissionsController::title)
        .Field("slotsContainer", &MissionsController::slotsContainer)
        .Field("slotPrefab", &MissionsController::slotPrefab)
        .Field("dailiesButtonImage", &MissionsController::dailiesButtonImage)
        .Field("weekliesButtonImage", &MissionsController::weekliesButtonImage)
        .Field("arhivementsButtonImage", &MissionsController::arhivementsButtonImage)
        .Field("buttonDefaultSprite", &MissionsController::buttonDefaultSprite)
        .Field("buttonActiveSprite", &MissionsController::buttonActiveSprite)
        .Field("scrollContainer", &MissionsController::scrollContainer)
        .Field("scroll", &MissionsController::scroll)
        .Field("notificationDotDaylies", &MissionsController::notificationDotDaylies)
        .Field("notificationDotWeeklies", &MissionsController::notificationDotWeeklies)
        .Field("notificationDotArchivements", &MissionsController::notificationDotArchivements)
        .Field("slider", &MissionsController::slider)
        .Field("chestsUI", &MissionsController::chestsUI)
        .Field("chestsContainer", &MissionsController::chestsContainer)
        .Field("chestPrefab", &MissionsController::chestPrefab)
        .Field("titles", &MissionsController::titles)
        .Method("SelectMissionsType", &MissionsController::SelectMissionsType)
        .Method("ClosePopup", &MissionsController::ClosePopup);
}

// Relies on selectedType still being Dailies, its initial value: the lists, chest type and tab
// image are set here to match it, and UpdateView reads all of them together.
void MissionsController::Start() {
    currentSlots.clear();
    currentChests.clear();
    currentMissions = Table(MissionType::Dailies);
    currentChestsData = ChestTable(MissionChestType::Daily);
    selectedButtonImage = dailiesButtonImage;
    chestType = MissionChestType::Daily;
    if (eng::Image* image = selectedButtonImage.Get()) image->sprite = buttonActiveSprite;
    CheckNotifications(MissionType::All);
    UpdateView();
}

// Returns a copy, so UpdateView can sort its list without reordering the shared table. All has no
// table of its own and gives an empty list, as does a missing systemData.
std::vector<MissionsController::MissionData> MissionsController::Table(MissionType type) const {
    if (!systemData) return {};
    switch (type) {
        case MissionType::Dailies:
            return systemData->DailyMissions;
        case MissionType::Weeklies:
            return systemData->WeeklyMissions;
        case MissionType::Achievements:
            return systemData->ArchivementMissions;
        case MissionType::All:
            break;
    }
    return {};
}

// None gives an empty list, which is how the achievements tab ends up without chests.
std::vector<MissionsController::MissionChestData> MissionsController::ChestTable(MissionChestType type) const {
    if (!systemData) return {};
    if (type == MissionChestType::Daily) return systemData->DailyMissionsChests;
    if (type == MissionChestType::Weekly) return systemData->WeeklyMissionsChests;
    return {};
}

Ref<eng::Image> MissionsController::TabImage(MissionType type) const {
    if (type == MissionType::Weeklies) return weekliesButtonImage;
    if (type == MissionType::Achievements) return arhivementsButtonImage;
    return dailiesButtonImage;
}

// Takes a plain int and casts it to MissionType. Negative values and All are ignored, since All is
// a request to CheckNotifications and not a tab.
void MissionsController::SelectMissionsType(int value) {
    const auto type = static_cast<MissionType>(value);
    if (type == MissionType::All || value < 0) return;
    // The old tab's image goes back to the default sprite before selectedButtonImage moves on.
    // Choosing the open tab again therefore still ends with the active sprite.
    if (eng::Image* image = selectedButtonImage.Get()) image->sprite = buttonDefaultSprite;
    selectedType = type;
    currentMissions = Table(type);
    chestType = type == MissionType::Dailies    ? MissionChestType::Daily
                : type == MissionType::Weeklies ? MissionChestType::Weekly
                                                : MissionChestType::None;
    currentChestsData = ChestTable(chestType);
    selectedButtonImage = TabImage(type);
    if (eng::Image* image = selectedButtonImage.Get()) image->sprite = buttonActiveSprite;
    UpdateView();
}

// Rebuilds the whole list on each call instead of updating rows in place. Without userData it
// stops after the title and the removal of the old rows, leaving the list empty.
void MissionsController::UpdateView() {
    const auto typeIndex = static_cast<std::size_t>(selectedType);
    if (eng::Text* text = title.Get())
        text->SetText(typeIndex < titles.size() ? SOText::Of(titles[typeIndex]) : std::string(NameOf(selectedType)));
    // currentSlots holds plain pointers, so it is emptied right after the objects are destroyed
    // and before anything can read it again.
    for (MissionSlot* row : currentSlots) Destroy(row->Object());
    currentSlots.clear();
    if (!userData) return;
    auto& missions = userData->Missions();
    // Copied before the sort below, because the claim flags and the index given to each row go by
    // position in this copy, not by place in the sorted list.
    currentMissionsUnsorted = currentMissions;
    std::sort(currentMissions.begin(), currentMissions.end(),
              [&](const MissionData& a, const MissionData& b) { return RatioOf(missions, a) > RatioOf(missions, b); });
    std::span<const bool> flags;
    if (selectedType == MissionType::Dailies) flags = missions.Daylies().ClaimedMissions();
    if (selectedType == MissionType::Weeklies) flags = missions.Weeklies().ClaimedMissions();
    if (selectedType == MissionType::Achievements) flags = missions.Achievements().Claimed();

    std::vector<MissionSlot*> ready, underWay, claimed;
    std::vector<bool> taken(currentMissionsUnsorted.size());
    SceneObject* container = slotsContainer.Get();
    const MissionSlot* model = slotPrefab.Get();
    for (const MissionData& mission : currentMissions) {
        // Equal rows are told apart by taking each table position once.
        std::size_t position = 0;
        for (std::size_t i = 0; i < currentMissionsUnsorted.size(); ++i)
            if (!taken[i] && currentMissionsUnsorted[i].StatKey == mission.StatKey &&
                currentMissionsUnsorted[i].Count == mission.Count &&
                currentMissionsUnsorted[i].Description == mission.Description) {
                position = i;
                break;
            }
        // Marks the position as used, so a second mission with the same key, count and description
        // gets the next matching position and its own claim flag.
        taken[position] = true;
        if (!container || !model) continue;
        MissionSlot& row = Instantiate(*model, container);
        row.Object().SetActive(true);
        row.SetupSlot(*this, mission, selectedType, static_cast<int>(position));
        currentSlots.push_back(&row);
        // The flag is tested before the ratio, as a claimed mission usually has a full ratio too.
        // Ratios of 1.5 (claimed), 1 and 0.4 are therefore displayed as 1, 0.4, 1.5.
        if (Flag(flags, position))
            claimed.push_back(&row);
        else if (RatioOf(missions, mission) < 1)
            underWay.push_back(&row);
        else
            ready.push_back(&row);
    }
    // One counter runs across the three groups, so each group starts where the previous one ended.
    // Inside a group the falling order of ratios is kept, since rows were added in sorted order.
    int sibling = 0;
    for (auto* group : {&ready, &underWay, &claimed})
        for (MissionSlot* row : *group) row->Object().SetSiblingIndex(sibling++);

    // Without chests the list's top edge sits 150 units higher, taking up the room the chest panel
    // needs on the other tabs. Chests built earlier stay in currentChests, hidden with their
    // panel, until a tab with chests replaces them.
    if (chestType == MissionChestType::None) {
        SetShown(chestsUI, false);
        SetTopOffset(scrollContainer.Get(), -150);
    } else {
        SetShown(chestsUI, true);
        SetTopOffset(scrollContainer.Get(), -300);
        for (MissionChest* chest : currentChests) Destroy(chest->Object());
        currentChests.clear();
        SceneObject* chestsParent = chestsContainer.Get();
        const MissionChest* chestModel = chestPrefab.Get();
        if (chestsParent && chestModel) {
            const float width = RectOf(*chestsParent).Size().x;
            const auto n = static_cast<float>(currentChestsData.size());
            for (std::size_t i = 0; i < currentChestsData.size(); ++i) {
                MissionChest& chest = Instantiate(*chestModel, chestsParent);
                chest.Object().SetActive(true);
                auto& rect = RectOf(chest.Object());
                // Spaces the chests evenly with the last one at the full width: three chests in
                // 600 units stand at 200, 400 and 600. The division is reached only when there is
                // at least one chest.
                rect.anchoredPosition.x = width / n * static_cast<float>(i + 1);
                chest.Setup(chestType, static_cast<int>(i), *this);
                currentChests.push_back(&chest);
            }
        }
        // A rebuilt view sets the bar at once, so it does not slide over from the previous tab's
        // value.
        UpdateChestSlider(false);
    }
    // Returns the list to its start and stops any leftover scroll speed, which would otherwise
    // carry the new rows away.
    if (SceneObject* rows = slotsContainer.Get()) RectOf(*rows).anchoredPosition = {0, 0};
    if (eng::ScrollRect* view = scroll.Get()) view->SetVelocity({0, 0});
}

// The last chest's cost stands for a full bar, so 45 medals against a last cost of 60 give 0.75.
// Any type other than Daily reads the weekly data; UpdateView makes its call only on tabs that
// have chests.
void MissionsController::UpdateChestSlider(bool animate) {
    eng::Slider* bar = slider.Get();
    if (!bar || !userData || !systemData) return;
    auto& missions = userData->Missions();
    const bool daily = chestType == MissionChestType::Daily;
    const auto& table = daily ? systemData->DailyMissionsChests : systemData->WeeklyMissionsChests;
    // An empty table has no last element to read, and a cost of 0 would be a division by zero.
    if (table.empty() || table.back().MedalCost <= 0) return;
    const int medals = daily ? missions.Daylies().Medals() : missions.Weeklies().Medals();
    const float value = static_cast<float>(medals) / static_cast<float>(table.back().MedalCost);
    // Stops an animation still running, which would otherwise keep writing its old target over the
    // new value.
    sliderTween.Kill();
    if (!animate) {
        bar->SetValue(value);
        return;
    }
    // The callbacks outlive this call, so they hold a Ref and check it each time in case the
    // slider is gone by then.
    Ref<eng::Slider> target(bar);
    sliderTween = TweenTo<float>(
        this, [target] { return target ? target->Value() : 0.f; },
        [target](float v) {
            if (eng::Slider* s = target.Get()) s->SetValue(v);
        },
        value, 1.f);
}

// Walks a fresh copy of the table rather than currentMissions, whose sorted order would no longer
// line up with the claim flags. One finished, unclaimed mission is enough.
bool MissionsController::AnyMissionReady(MissionType type) const {
    if (!userData) return false;
    auto& missions = userData->Missions();
    std::span<const bool> flags;
    if (type == MissionType::Dailies) flags = missions.Daylies().ClaimedMissions();
    if (type == MissionType::Weeklies) flags = missions.Weeklies().ClaimedMissions();
    if (type == MissionType::Achievements) flags = missions.Achievements().Claimed();
    const auto table = Table(type);
    for (std::size_t i = 0; i < table.size(); ++i)
        if (!Flag(flags, i) && RatioOf(missions, table[i]) >= 1) return true;
    return false;
}

// A chest is ready when its cost is covered and its flag is not set. With 40 medals, costs of 20,
// 40 and 60 and the first chest claimed, the second one makes this true.
bool MissionsController::AnyChestReady(MissionChestType type) const {
    if (!userData) return false;
    auto& missions = userData->Missions();
    const bool daily = type == MissionChestType::Daily;
    std::span<const bool> flags =
        daily ? std::span<const bool>(missions.Daylies().ClaimedChests()) : missions.Weeklies().ClaimedChests();
    const int medals = daily ? missions.Daylies().Medals() : missions.Weeklies().Medals();
    const auto table = ChestTable(type);
    for (std::size_t i = 0; i < table.size(); ++i)
        if (!Flag(flags, i) && table[i].MedalCost <= medals) return true;
    return false;
}

// A period's dot is lit by a ready mission or a ready chest, while achievements have missions
// only. All calls this method once for each of the three tabs.
void MissionsController::CheckNotifications(MissionType type) {
    switch (type) {
        case MissionType::Dailies:
            SetShown(notificationDotDaylies, false);
            SetShown(notificationDotDaylies,
                     AnyMissionReady(MissionType::Dailies) || AnyChestReady(MissionChestType::Daily));
            break;
        case MissionType::Weeklies:
            SetShown(notificationDotWeeklies, false);
            SetShown(notificationDotWeeklies,
                     AnyMissionReady(MissionType::Weeklies) || AnyChestReady(MissionChestType::Weekly));
            break;
        case MissionType::Achievements:
            SetShown(notificationDotArchivements, false);
            SetShown(notificationDotArchivements, AnyMissionReady(MissionType::Achievements));
            break;
        case MissionType::All:
            CheckNotifications(MissionType::Dailies);
            CheckNotifications(MissionType::Weeklies);
            CheckNotifications(MissionType::Achievements);
            break;
    }
}

void MissionsController::ClosePopup() {
    // The delayed call works on its own copy of the reference and checks it again, since the popup
    // may have been destroyed during the wait.
    Ref<eng::Popup> target = popup;
    DelayedCall(this, 0.1, [target] {
        if (eng::Popup* shown = target.Get()) shown->Hide();
    });
}

}  // namespace Drovenix::UI
