#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/ui/ui_fwd.h"
#include "game/common/engine.h"

namespace Drovenix::UI {

/// One row of the run's challenge modifiers: the icon that the
/// description's sprite tag names, and the rest of the description.
class ModifierDescriptionUI final : public Component {
public:
    static void Describe(Schema<ModifierDescriptionUI>& schema);

    /// The first "<...>" tag and the text without it. A text without a tag
    /// has no icon and is shown whole.
    static std::pair<std::string, std::string> SplitTag(const std::string& text);
    void Setup(const std::string& text);

    Ref<eng::Text> textIcon;
    Ref<eng::Text> description;
};

/// The panel that presents a challenge run's modifiers before play: it
/// opens, takes a row per modifier as they are announced, and its close
/// button lets the run start.
class ModifiersGameplayUI final : public Component {
public:
    static void Describe(Schema<ModifiersGameplayUI>& schema);

    void OnModifiersShow();
    void AddModifier(const std::string& description);
    void OnModifiersEnd(std::function<void()> callback);
    void Close();

    Ref<SceneObject> content;
    Ref<ModifierDescriptionUI> modifierRow;
    Ref<SceneObject> closeButton;

private:
    void OnEnable() override;
    void OnDisable() override;

    std::function<void()> closeCallback;
    Subscriptions listening;
};

}  // namespace Drovenix::UI
