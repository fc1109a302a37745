#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/selectable.h"

namespace eng {

class Text;

/// A choice among text options. A press opens the list above everything else
/// on its canvas; a press on an option picks it, a press beside the list
/// closes it. The list is a hidden child whose `item` is copied per option:
/// the item's Button picks, its Text shows the option.
class Dropdown final : public Selectable, public IPointerClickHandler {
public:
    static void Describe(Schema<Dropdown>& schema);

    Event<int> OnValueChanged;
    std::vector<std::string> options;
    Ref<Text> caption;
    Ref<RectTransform> list;
    Ref<SceneObject> item;

    int Value() const { return value_; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    bool IsOpen() const { return open_; }
    void Open();
    void Close();

    void OnPointerClick(const PointerData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(int value, bool notify);
    void ShowCaption() const;

    int value_ = 0;
    bool open_ = false;
    std::vector<Ref<SceneObject>> made_;
    Ref<SceneObject> blocker_;
    /// The blocker's and the options' clicks, while the list is open.
    Subscriptions clicks_;
    Ref<SceneObject> home_;
    int homeIndex_ = 0;
    struct Placement {
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    } homePlacement_;
};

}  // namespace eng
