#pragma once

#include <string>

#include "game/common/engine.h"

namespace eng {
class AudioSource;
class Image;
class InputField;
}  // namespace eng

namespace Drovenix::UI {

/// An on/off switch: two handles and a background of two colours.
class UIToggle final : public Component {
public:
    bool IsON() const { return isON; }
    void SetIsON(bool value) {
        isON = value;
        SetState();
    }
    void SetState();
    /// Flips the switch with a click; bound to its button.
    void UseToggle();

    static void Describe(Schema<UIToggle>& schema);

private:
    void Awake() override { SetState(); }

    Ref<eng::Image> background;
    Ref<SceneObject> handleOFF;
    Ref<SceneObject> handleON;
    Color colorOFF = Color::Hex(0x8a8aa0);
    Color colorON = Color::Hex(0x58c46a);
    Ref<eng::AudioSource> audioSource;
    std::string clip;
    bool isON = true;
};

/// Cleans a text field: removes what its expression matches and cuts the
/// text to a maximum length.
class InputValidator final : public Component {
public:
    int MaxLength() const { return maxLength; }
    const std::string& Expression() const { return regex; }
    std::string Text() const;
    void SetText(std::string text);
    void OnChange();
    /// What the field would hold once cleaned.
    static std::string Clean(const std::string& text, const std::string& expression, int maxLength);

    static void Describe(Schema<InputValidator>& schema);

private:
    int maxLength = 0;
    std::string regex;
    Ref<eng::InputField> input;
};

}  // namespace Drovenix::UI
