#include "game/ui/menu/localized_text.h"

namespace Drovenix::UI {

namespace {
const auto registered = RegisterClass<LocalizedText>("LocalizedText");
}

void LocalizedText::Describe(Schema<LocalizedText>& schema) { schema.Field("text", &LocalizedText::text); }

void LocalizedText::Awake() {
    if (!text) return;
    Apply(text->Text());
    text->OnTextChange.Add(this, &LocalizedText::Apply);
}

void LocalizedText::OnDestroy() {
    if (text) text->OnTextChange.RemoveAll(this);
}

void LocalizedText::Apply(const std::string& value) {
    if (Text* label = Get<Text>()) label->SetText(value);
}

}  // namespace Drovenix::UI
