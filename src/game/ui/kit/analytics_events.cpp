/*
 * Reports button use through two static events that carry a name, so a subscriber listens once per
 * class and not once per button. One is raised by code that holds the component, the other by a
 * pointer click; without subscribers neither does anything.
 */
#include "game/ui/kit/analytics_events.h"

#include "engine/scene/scene_object.h"

namespace Drovenix::Services::Analytics {

namespace {
const bool registered = RegisterClasses<AnalyticsButtonUsedEvent, AnalyticsButtonUsedListener>();
}  // namespace

void AnalyticsButtonUsedEvent::Describe(Schema<AnalyticsButtonUsedEvent>& schema) {
    schema.Field("buttonId", &AnalyticsButtonUsedEvent::buttonId);
}

void AnalyticsButtonUsedEvent::LaunchButtonUsedEvent() { LaunchButtonUsedEvent(buttonId); }

void AnalyticsButtonUsedEvent::LaunchButtonUsedEvent(const std::string& eventName) {
    if (OnButtonUsed.HasSubscribers()) OnButtonUsed(eventName);
}

void AnalyticsButtonUsedListener::Describe(Schema<AnalyticsButtonUsedListener>& schema) {
    schema.Field("id", &AnalyticsButtonUsedListener::id);
}

void AnalyticsButtonUsedListener::OnPointerClick(const eng::PointerData&) {
    // With no id set, renaming the scene object changes the reported name.
    if (OnClick.HasSubscribers()) OnClick(id.empty() ? Object().Name() : id);
}

}  // namespace Drovenix::Services::Analytics
