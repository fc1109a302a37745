/*
 * Keeps the text of a widget in step with a text asset. OnEnable subscribes to the asset's changes
 * and then pushes the current text; both paths end in the virtual SetText, where LabelController
 * writes the value plainly and LabelControllerPattern writes it set into its pattern.
 */
#include "game/ui/equipment/label_controller.h"

#include "engine/ui/widgets/text.h"
#include "game/data/so_text.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<LabelController, LabelControllerPattern>();
}  // namespace

void TextController::Describe(Schema<TextController>& schema) { schema.Field("text", &TextController::text); }

void TextController::OnEnable() {
    if (!text) return;
    subscriptions += text->OnTextChange.Subscribe([this](const std::string& value) { SetText(value); });
    SetText();
}

void TextController::OnDisable() { subscriptions.Clear(); }

void TextController::SetText() {
    if (text) SetText(text->Text());
}

void LabelController::Describe(Schema<LabelController>& schema) {
    schema.Base<TextController>().Field("target", &LabelController::target);
}

eng::Text* LabelController::Target() {
    if (!target) target = Get<eng::Text>();
    return target.Get();
}

void LabelController::SetText(const std::string& value) {
    if (eng::Text* label = Target()) label->SetText(value);
}

void LabelControllerPattern::Describe(Schema<LabelControllerPattern>& schema) {
    schema.Base<LabelController>().Field("pattern", &LabelControllerPattern::pattern);
}

void LabelControllerPattern::SetText(const std::string& value) {
    std::string shown = pattern;
    static constexpr std::string_view key = "{text}";
    // The search resumes behind the inserted value, so a value that itself holds {text} is left as
    // it is and the loop ends: {text}/{text} with ab becomes ab/ab.
    for (std::size_t at = shown.find(key); at != std::string::npos; at = shown.find(key, at + value.size()))
        shown.replace(at, key.size(), value);
    if (eng::Text* label = Target()) label->SetText(shown);
}

}  // namespace Drovenix::UI
