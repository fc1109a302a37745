#pragma once

#include "engine/core/event.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/widgets/selectable.h"

namespace eng {

/// An on-off switch: a press flips it and shows or hides its check mark.
class Toggle final : public Selectable, public IPointerClickHandler {
public:
    static void Describe(Schema<Toggle>& schema);

    Event<bool> OnValueChanged;
    Ref<SceneObject> checkmark;

    bool IsOn() const { return on_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    void OnPointerClick(const PointerData& data) override;

protected:
    void OnEnable() override;

private:
    void Set(bool on, bool notify);
    bool on_ = false;
};

}  // namespace eng
