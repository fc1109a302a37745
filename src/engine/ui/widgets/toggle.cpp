/*
 * Flips on a click, keeps the check mark in step and raises OnValueChanged only for a real change
 * made through SetIsOn.
 */
#include "engine/ui/widgets/toggle.h"

#include "engine/ui/event_system.h"

namespace eng {

static const bool registered = RegisterClasses<Toggle>();

void Toggle::Describe(Schema<Toggle>& schema) {
    schema.Base<Selectable>()
        .Property("isOn", &Toggle::IsOn, &Toggle::SetIsOnWithoutNotify)
        .Field("checkmark", &Toggle::checkmark)
        .Method("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    Set(on_, false);
}

void Toggle::OnPointerClick(const PointerData&) {
    // The throttle is asked last, so a click on a toggle that is not interactable never reaches
    // it.
    if (!IsInteractable() || !PressThrottle::TryAccept()) return;
    SetIsOn(!on_);
}

void Toggle::Set(bool on, bool notify) {
    bool changed = on != on_;
    on_ = on;
    if (checkmark) checkmark->SetActive(on);
    if (changed && notify) OnValueChanged(on);
}

}  // namespace eng
