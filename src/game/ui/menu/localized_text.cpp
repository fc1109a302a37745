/*
 * Puts the text asset's current words in the label at Awake, then subscribes so that later changes
 * pass through the same Apply; with no asset the label keeps its words.
 */
#include "game/ui/menu/localized_text.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<LocalizedText>();
}

void LocalizedText::Describe(Schema<LocalizedText>& schema) { schema.Field("text", &LocalizedText::text); }

void LocalizedText::Awake() {
    if (!text) return;
    Apply(text->Text());
    listening += text->OnTextChange.Subscribe(this, &LocalizedText::Apply);
}

void LocalizedText::Apply(const std::string& value) {
    if (Text* label = Get<Text>()) label->SetText(value);
}

}  // namespace Drovenix::UI
