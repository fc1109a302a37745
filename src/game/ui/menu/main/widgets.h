#pragma once

#include <string>
#include <vector>

#include "game/backend/content/so_vantorel_version_checker.h"
#include "game/common/engine.h"
#include "game/ui/kit/forward.h"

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

/// A row of pages seen one at a time through a window, moved only by its
/// previous and next buttons (a drag does nothing); it glides to the page.
class Slideshow final : public Component {
public:
    int Count() const;
    bool HasLast() const { return index > 0; }
    bool HasNext() const { return index < Count() - 1; }
    /// 0 at the first page, 1 at the last.
    float DesiredPosition() const;
    int Index() const { return index; }
    void SetIndex(int value);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float position);
    void Setup();
    void Last();
    void Next();

    static void Describe(Schema<Slideshow>& schema);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    /// How far the row reaches past the window, in layout units.
    float Travel() const;

    float speed = 2;  ///< Normalised positions per second.
    Ref<eng::RectTransform> viewport, content;
    Ref<eng::Button> last, next;
    Ref<eng::HorizontalLayoutGroup> group;
    int index = 0;
    Subscriptions listening;
};

/// A picture chosen by the platform the game runs on; unchanged without a match.
class PlatformImage final : public Component {
public:
    struct PlatformPair {
        Brackenspire::Vantorel::DevicePlatform platform = Brackenspire::Vantorel::DevicePlatform::Other;
        std::string sprite;
        static void Describe(Schema<PlatformPair>& schema);
    };
    static void Describe(Schema<PlatformImage>& schema);

private:
    void Awake() override;
    Ref<eng::Image> image;
    std::vector<PlatformPair> pairs;
};

/// A wording chosen by the platform the game runs on; unchanged without a match.
class PlatformText final : public Component {
public:
    struct PlatformPair {
        Brackenspire::Vantorel::DevicePlatform platform = Brackenspire::Vantorel::DevicePlatform::Other;
        std::string text;
        static void Describe(Schema<PlatformPair>& schema);
    };
    static void Describe(Schema<PlatformText>& schema);

private:
    void Awake() override;
    Ref<eng::Text> text;
    std::vector<PlatformPair> pairs;
};

}  // namespace Drovenix::UI
