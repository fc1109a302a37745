/*
 * Holds the parts of the event screens that do not depend on the family: the day tab, registered
 * once for both events, and the jump to a menu tab, which does nothing where no tab bar is found.
 */
#include "game/ui/events/dated/dated_event.h"

#include "game/ui/menu/main/menu_bottom_button.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<EventDayTab>();
}  // namespace

// Outside the menu there is no tab bar to lead to.
void LoadMenuTab(const std::string& viewEvent) {
    if (auto* bar = Runtime::Active().FindObjectOfType<MainMenuNavigationButtons>()) bar->DirectLoad(viewEvent);
}

void EventDayTab::Describe(Schema<EventDayTab>& schema) {
    schema.Field("background", &EventDayTab::background)
        .Field("locker", &EventDayTab::locker)
        .Field("notification", &EventDayTab::notification)
        .Field("selectedColor", &EventDayTab::selectedColor)
        .Field("unselectedColor", &EventDayTab::unselectedColor)
        .Field("selectedScale", &EventDayTab::selectedScale);
}

void EventDayTab::SetSelected(bool selected) {
    eng::Image* image = background.Get();
    if (!image) return;
    image->color = selected ? selectedColor : unselectedColor;
    // An unselected tab goes back to scale 1, whatever scale its prefab had.
    image->Object().SetLocalScale(selected ? selectedScale : 1.f);
}

}  // namespace Drovenix::UI
