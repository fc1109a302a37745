#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/widgets/selectable.h"

namespace eng {

class Text;

/// A line of typed text. A press gives it the keyboard; typed text appends
/// (up to `characterLimit` code points, 0 for no limit), backspace takes off
/// the last code point, Enter or a press elsewhere ends the edit. The
/// placeholder shows while the text is empty.
class InputField final : public Selectable, public IPointerClickHandler {
public:
    InputField() {
        pressedScale = 1;
        pressedOffset = {0, 0};
    }
    static void Describe(Schema<InputField>& schema);

    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;
    Ref<Text> textComponent;
    Ref<SceneObject> placeholder;
    int characterLimit = 0;

    const std::string& Value() const { return text_; }
    void SetValue(std::string text);
    bool Focused() const;
    void Focus();
    void EndEdit();

    void OnPointerClick(const PointerData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend struct InputFieldKeyboard;
    void Type(const std::string& typed);
    void Erase();
    void ShowText(bool caret) const;

    std::string text_;
};

}  // namespace eng
