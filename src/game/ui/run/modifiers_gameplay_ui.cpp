/*
 * A run's modifiers become rows of icon and text in a panel driven by GameplayStats events. The
 * show event opens the panel, each listed modifier adds a row from its description, and the end
 * event brings up the close button and hands over a callback. Close hides both and runs that
 * callback, so whatever the callback starts waits for the player.
 */
#include "game/ui/run/modifiers_gameplay_ui.h"

#include "engine/ui/widgets/text.h"
#include "game/data/so_text.h"
#include "game/run/gameplay_modifiers.h"
#include "game/run/gameplay_stats.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<ModifierDescriptionUI, ModifiersGameplayUI>();
}  // namespace

void ModifierDescriptionUI::Describe(Schema<ModifierDescriptionUI>& schema) {
    schema.Field("textIcon", &ModifierDescriptionUI::textIcon)
        .Field("description", &ModifierDescriptionUI::description);
}

// Cuts out the tag by position: with '<' at 5 and '>' at 7, three characters go, and spaces on
// both sides of the tag stay. A '<' without a later '>' counts as plain text.
std::pair<std::string, std::string> ModifierDescriptionUI::SplitTag(const std::string& text) {
    const std::size_t open = text.find('<');
    const std::size_t close = open == std::string::npos ? std::string::npos : text.find('>', open);
    if (close == std::string::npos) return {std::string(), text};
    std::string rest = text;
    rest.erase(open, close - open + 1);
    return {text.substr(open, close - open + 1), rest};
}

void ModifierDescriptionUI::Setup(const std::string& text) {
    auto [icon, rest] = SplitTag(text);
    if (eng::Text* shown = textIcon.Get()) {
        // Visibility is decided before the move below, because a moved-from string no longer tells
        // whether there was an icon.
        shown->Object().SetActive(!icon.empty());
        shown->SetText(std::move(icon));
    }
    if (eng::Text* shown = description.Get()) shown->SetText(std::move(rest));
}

void ModifiersGameplayUI::Describe(Schema<ModifiersGameplayUI>& schema) {
    schema.Field("content", &ModifiersGameplayUI::content)
        .Field("modifierRow", &ModifiersGameplayUI::modifierRow)
        .Field("closeButton", &ModifiersGameplayUI::closeButton)
        .Method("Close", &ModifiersGameplayUI::Close);
}

void ModifiersGameplayUI::OnEnable() {
    listening += Gameplay::GameplayStats::OnModifiersShow.Subscribe(this, &ModifiersGameplayUI::OnModifiersShow);
    listening +=
        Gameplay::GameplayStats::OnGameModifierListed.Subscribe([this](Gameplay::SOGameplayModifier& modifier) {
            AddModifier(Brackenspire::Data::SOText::Of(modifier.Description));
        });
    listening += Gameplay::GameplayStats::OnModifiersEnd.Subscribe(this, &ModifiersGameplayUI::OnModifiersEnd);
}

void ModifiersGameplayUI::OnDisable() { listening.Clear(); }

void ModifiersGameplayUI::OnModifiersShow() {
    if (SceneObject* panel = content.Get()) panel->SetActive(true);
}

void ModifiersGameplayUI::AddModifier(const std::string& text) {
    SceneObject* panel = content.Get();
    if (!panel || !modifierRow) return;
    ModifierDescriptionUI& row = Instantiate(*modifierRow, panel);
    row.Object().SetActive(true);
    row.Setup(text);
}

void ModifiersGameplayUI::OnModifiersEnd(std::function<void()> callback) {
    if (SceneObject* button = closeButton.Get()) {
        button->SetActive(true);
        // Rows made under the same parent would otherwise come after the button.
        button->SetAsLastSibling();
    }
    closeCallback = std::move(callback);
}

void ModifiersGameplayUI::Close() {
    if (SceneObject* panel = content.Get()) panel->SetActive(false);
    if (SceneObject* button = closeButton.Get()) button->SetActive(false);
    // The member is emptied before the call, so a second Close runs nothing and the callback may
    // store a new one.
    if (auto callback = std::exchange(closeCallback, nullptr)) callback();
}

}  // namespace Drovenix::UI
