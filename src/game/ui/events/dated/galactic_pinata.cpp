/*
 * Registers the pinata's screen asset and components, and supplies what the shared event templates
 * leave to this family: its ready event, its described fields and the scroll reset when the popup
 * is enabled.
 */
#include "game/ui/events/dated/galactic_pinata.h"

namespace Drovenix::UI {

namespace {
const auto registeredScreen = RegisterClass<SOGalacticPinataScreen>("SOGalacticPinataScreen");
const bool registered = RegisterClasses<GalacticPinataRow, GalacticPinataSection, GalacticPinataFlag,
                                        PinateChallengesSorter, GalacticPinataPopup, GalacticPinataButton>();
}  // namespace

// Defined here because the header declares the button class only after the family, so its static
// event cannot be named there.
Event<>& GalacticPinataFamily::Ready() { return GalacticPinataButton::OnGalacticPinataReady; }

void GalacticPinataPopup::Describe(Schema<GalacticPinataPopup>& schema) {
    schema.Base<EventPopupOf<GalacticPinataFamily, GalacticPinataRow, GalacticPinataSection, PinateChallengesSorter>>()
        .Field("scroll", &GalacticPinataPopup::scroll)
        .Field("scrollContent", &GalacticPinataPopup::scrollContent)
        .Field("sections", &GalacticPinataPopup::sections);
}

void GalacticPinataPopup::OnEnable() {
    EventPopupOf::OnEnable();
    StartRoutine(BarToStart());
}

// The bar is laid out in the frames after the popup shows; only then does
// its start stay put.
Routine GalacticPinataPopup::BarToStart() {
    co_await NextFrame{};
    co_await NextFrame{};
    // The content moves first, then the velocity is zeroed, so that leftover inertia does not
    // carry the bar away from its start again.
    if (eng::RectTransform* content = scrollContent.Get()) content->anchoredPosition = {0, 0};
    if (eng::ScrollRect* bar = scroll.Get()) bar->SetVelocity({0, 0});
}

void GalacticPinataButton::Describe(Schema<GalacticPinataButton>& schema) {
    schema.Base<EventButtonOf<GalacticPinataFamily>>().Method("OpenPinata", &GalacticPinataButton::OpenPinata);
}

}  // namespace Drovenix::UI
