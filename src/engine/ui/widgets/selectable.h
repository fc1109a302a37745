#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"

namespace eng {

class Image;

/// Base of the widgets that take presses. An element that is not interactable
/// (itself, or through an opacity group above it) ignores touches and greys
/// out its image. While pressed it sinks: it shrinks and moves down a little.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static void Describe(Schema<Selectable>& schema);

    float pressedScale = 0.95f;
    Vec2 pressedOffset{0, -6};
    /// The image that greys out; the object's own when unset.
    Ref<Image> targetGraphic;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    /// Interactable, and no opacity group above turns presses off.
    bool IsInteractable() const;
    bool Pressed() const { return pressed_; }

    void OnPointerDown(const PointerData& data) override;
    void OnPointerUp(const PointerData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Sink(bool down);
    void ShowInteractable();

    bool interactable_ = true;
    bool pressed_ = false;
    Vec3 restScale_{1, 1, 1};
};

}  // namespace eng
