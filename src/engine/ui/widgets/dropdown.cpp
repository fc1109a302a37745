/*
 * Shows the chosen option as a caption and, while open, borrows the list from its usual parent: it
 * moves under the canvas's object, together with a blocker that catches presses beside it and one
 * copy of `item` per option. Closing destroys the blocker and the copies and puts the list back.
 * Picks and calls from code both go through `Set`, which keeps the value within the options.
 */
#include "engine/ui/widgets/dropdown.h"

#include "engine/scene/scene.h"

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"

namespace eng {

static const bool registered = RegisterClasses<Dropdown>();

void Dropdown::Describe(Schema<Dropdown>& schema) {
    schema.Base<Selectable>()
        .Field("options", &Dropdown::options)
        .Field("caption", &Dropdown::caption)
        .Field("list", &Dropdown::list)
        .Field("item", &Dropdown::item)
        .Property("value", &Dropdown::Value, &Dropdown::SetValueWithoutNotify)
        .Method("SetValue", &Dropdown::SetValue)
        .Method("Open", &Dropdown::Open)
        .Method("Close", &Dropdown::Close);
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    ShowCaption();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // While open, the blocker and the list hang under the canvas's object, so disabling this one
    // would not take them away.
    Close();
}

void Dropdown::Set(int value, bool notify) {
    // With three options, 7 becomes 2 and -1 becomes 0. No options are handled apart, since a
    // clamp needs an upper bound that is not below the lower one.
    if (options.empty())
        value = 0;
    else
        value = std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    // Compared after clamping, so asking for 9 while the last option is chosen raises no event.
    bool changed = value != value_;
    value_ = value;
    ShowCaption();
    if (changed && notify) OnValueChanged(value_);
}

void Dropdown::ShowCaption() const {
    if (caption && value_ < static_cast<int>(options.size())) caption->text = options[value_];
}

void Dropdown::OnPointerClick(const PointerData&) {
    if (!IsInteractable() || !PressThrottle::TryAccept()) return;
    if (open_)
        Close();
    else
        Open();
}

void Dropdown::Open() {
    if (open_ || !list || !item) return;
    Canvas* canvas = Object().GetInParent<Canvas>();
    if (!canvas) return;
    SceneObject& top = canvas->Object();
    open_ = true;

    SceneObject& blocker = top.OwnerScene().CreateObject("DropdownBlocker", &top);
    RectOf(blocker).Stretch();
    blocker.Add<Image>().color = Color::Clear();
    auto& close = blocker.Add<Button>();
    // The blocker spans the canvas, so a press must not visibly shrink or shift it.
    close.pressedScale = 1;
    close.pressedOffset = {0, 0};
    clicks_ += close.OnClick.Subscribe([this] { Close(); });
    blocker_ = &blocker;

    SceneObject& shown = list->Object();
    // Noted before `MoveUnder` changes the parent; `Close` needs all of it to undo the move.
    home_ = shown.Parent();
    homeIndex_ = shown.SiblingIndex();
    homePlacement_ = {list->anchorMin, list->anchorMax, list->pivot, list->anchoredPosition, list->sizeDelta};
    shown.SetActive(true);
    list->MoveUnder(top);

    for (std::size_t i = 0; i < options.size(); ++i) {
        SceneObject& made = Instantiate(*item, item->Parent());
        made.SetName("Option " + std::to_string(i));
        made.SetActive(true);
        if (Text* label = made.GetInChildren<Text>()) label->text = options[i];
        if (Button* pick = made.GetInChildren<Button>()) {
            // Captured by value, because the click comes after the loop has ended.
            int index = static_cast<int>(i);
            clicks_ += pick->OnClick.Subscribe([this, index] {
                Set(index, true);
                Close();
            });
        }
        made_.push_back(&made);
    }
}

void Dropdown::Close() {
    if (!open_) return;
    open_ = false;
    for (const Ref<SceneObject>& made : made_) Destroy(made);
    made_.clear();
    clicks_.Clear();
    Destroy(blocker_);
    // The list or its former parent may be gone by now. A list without that parent still gets its
    // placement back and is hidden.
    if (RectTransform* shown = list.Get()) {
        if (SceneObject* home = home_.Get()) {
            shown->Object().SetParent(home, false);
            shown->Object().SetSiblingIndex(homeIndex_);
        }
        shown->anchorMin = homePlacement_.anchorMin;
        shown->anchorMax = homePlacement_.anchorMax;
        shown->pivot = homePlacement_.pivot;
        shown->anchoredPosition = homePlacement_.anchoredPosition;
        shown->sizeDelta = homePlacement_.sizeDelta;
        shown->Object().SetActive(false);
    }
}

}  // namespace eng
