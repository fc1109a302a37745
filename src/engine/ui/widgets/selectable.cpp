/*
 * Turns presses into a sunken look and greys the target image while the element's own flag is off.
 * Sink moves the element both ways: a press asks for down if IsInteractable allows it, while
 * release, disabling and switching the element off ask for up. pressed_ keeps a repeated request
 * from being applied twice.
 */
#include "engine/ui/widgets/selectable.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/image.h"

namespace eng {

void Selectable::Describe(Schema<Selectable>& schema) {
    schema.Property("interactable", &Selectable::Interactable, &Selectable::SetInteractable)
        .Field("pressedScale", &Selectable::pressedScale)
        .Field("pressedOffset", &Selectable::pressedOffset)
        .Field("targetGraphic", &Selectable::targetGraphic);
}

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable) Sink(false);
    ShowInteractable();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::Interactable(Object()); }

void Selectable::ShowInteractable() {
    Image* image = targetGraphic ? targetGraphic.Get() : Object().Get<Image>();
    if (image) image->greyed = !interactable_;
}

void Selectable::OnEnable() { ShowInteractable(); }
void Selectable::OnDisable() { Sink(false); }

void Selectable::OnPointerDown(const PointerData&) {
    if (IsInteractable()) Sink(true);
}

void Selectable::OnPointerUp(const PointerData&) { Sink(false); }

void Selectable::Sink(bool down) {
    // Without this check a second press would store the shrunken scale as the resting one, and 1
    // would come back as 0.95.
    if (down == pressed_) return;
    pressed_ = down;
    RectTransform* rect = Object().Get<RectTransform>();
    if (down) {
        restScale_ = Object().LocalScale();
        Object().SetLocalScale(restScale_ * pressedScale);
    } else {
        Object().SetLocalScale(restScale_);
    }
    if (rect) {
        rect->visualOffset = down ? pressedOffset : Vec2{0, 0};
        rect->Sync();
    }
}

}  // namespace eng
