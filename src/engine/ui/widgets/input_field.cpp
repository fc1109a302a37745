/*
 * Edits a UTF-8 string at its end and mirrors it into a `Text`, with a caret while the field has
 * focus. A single shared reference names the focused field, so there is at most one; the keyboard
 * and press handlers look it up at each event and forward to it. Typing, erasing and code all
 * change the text through `SetValue`.
 */
#include "engine/ui/widgets/input_field.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/scene/runtime.h"
#include "engine/ui/event_system.h"
#include "engine/ui/widgets/text.h"

namespace eng {

namespace {

const bool registered = RegisterClasses<InputField>();

Ref<InputField>& FocusedField() {
    static Ref<InputField> focused;
    return focused;
}

std::size_t CodePoints(const std::string& text) {
    std::size_t count = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted, so a two-byte "é" adds
    // one.
    for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

}  // namespace

/// Routes the keyboard to the focused field.
struct InputFieldKeyboard {
    // Only its address matters, as the key under which the handlers are added.
    static inline const int anchor = 0;
    static inline const bool hooked = [] {
        Input::OnText.Add(&anchor, [](const std::string& typed) {
            if (InputField* field = FocusedField().Get()) field->Type(typed);
        });
        Input::OnKey.Add(&anchor, [](Key key) {
            InputField* field = FocusedField().Get();
            if (!field) return;
            if (key == Key::Backspace) field->Erase();
            if (key == Key::Enter) field->EndEdit();
        });
        EventSystem::OnPress.Add(&anchor, [](SceneObject* pressed) {
            InputField* field = FocusedField().Get();
            // A press on the field's own children, such as its text, keeps the edit going; a press
            // that hits nothing ends it.
            if (field && (!pressed || (pressed != &field->Object() && !pressed->IsDescendantOf(field->Object()))))
                field->EndEdit();
        });
        return true;
    }();
};

void InputField::Describe(Schema<InputField>& schema) {
    schema.Base<Selectable>()
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .Property("text", &InputField::Value, &InputField::SetValue)
        .Method("Focus", &InputField::Focus);
}

void InputField::SetValue(std::string text) {
    bool changed = text != text_;
    text_ = std::move(text);
    ShowText(Focused());
    if (changed) OnValueChanged(text_);
}

bool InputField::Focused() const { return FocusedField() == this; }

void InputField::Focus() {
    (void)InputFieldKeyboard::hooked;
    if (Focused() || !IsInteractable()) return;
    // The other field must end while it is still the focused one, because `EndEdit` does nothing
    // otherwise.
    if (InputField* other = FocusedField().Get()) other->EndEdit();
    FocusedField() = this;
    ShowText(true);
}

void InputField::EndEdit() {
    if (!Focused()) return;
    // Cleared first: `ShowText` asks for the focus to decide on the placeholder, and a listener
    // may focus another field without losing it again here.
    FocusedField().Reset();
    ShowText(false);
    OnEndEdit(text_);
}

void InputField::OnPointerClick(const PointerData&) { Focus(); }

void InputField::OnEnable() {
    Selectable::OnEnable();
    ShowText(Focused());
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Otherwise a disabled field would go on receiving the keyboard.
    EndEdit();
}

void InputField::Update() {
    // The caret blinks twice a second while the field has the keyboard.
    if (Focused()) ShowText(std::fmod(Runtime::Now(), 1.0) < 0.5);
}

void InputField::Type(const std::string& typed) {
    std::string next = text_;
    for (std::size_t i = 0; i < typed.size();) {
        auto byte = static_cast<unsigned char>(typed[i]);
        // The lead byte tells the length, so a character is appended whole or not at all when the
        // limit is reached.
        std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        if (characterLimit > 0 && CodePoints(next) >= static_cast<std::size_t>(characterLimit)) break;
        // Control characters such as line breaks are dropped, except the tab.
        if (byte >= 0x20 || byte == '\t') next += typed.substr(i, length);
        i += length;
    }
    SetValue(std::move(next));
}

void InputField::Erase() {
    if (text_.empty()) return;
    // Steps back to the lead byte: "aé" has three bytes, the cut moves from 2 to 1, and "a"
    // remains.
    std::size_t cut = text_.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
    SetValue(text_.substr(0, cut));
}

void InputField::ShowText(bool caret) const {
    if (Text* shown = textComponent.Get()) {
        // The caret goes only into the shown text, never into the value. Rich text is off so that
        // typed markup appears as typed.
        shown->text = text_ + (caret ? "|" : "");
        shown->richText = false;
    }
    if (SceneObject* hint = placeholder.Get()) hint->SetActive(text_.empty() && !Focused());
}

}  // namespace eng
