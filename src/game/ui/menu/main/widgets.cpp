#include "game/ui/menu/main/widgets.h"

#include <regex>

#include "engine/audio/audio_source.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"

namespace Drovenix::UI {

namespace {
const auto registeredToggle = RegisterClass<UIToggle>("UIToggle");
const auto registeredValidator = RegisterClass<InputValidator>("InputValidator");
}  // namespace

void UIToggle::Describe(Schema<UIToggle>& schema) {
    schema.Field("background", &UIToggle::background)
        .Field("handleOFF", &UIToggle::handleOFF)
        .Field("handleON", &UIToggle::handleON)
        .Field("colorOFF", &UIToggle::colorOFF)
        .Field("colorON", &UIToggle::colorON)
        .Field("audioSource", &UIToggle::audioSource)
        .Field("clip", &UIToggle::clip)
        .Field("isON", &UIToggle::isON)
        .Method("UseToggle", &UIToggle::UseToggle)
        .Method("SetState", &UIToggle::SetState);
}

void UIToggle::SetState() {
    if (SceneObject* on = handleON.Get()) on->SetActive(isON);
    if (SceneObject* off = handleOFF.Get()) off->SetActive(!isON);
    if (eng::Image* image = background.Get()) image->color = isON ? colorON : colorOFF;
}

void UIToggle::UseToggle() {
    isON = !isON;
    if (eng::AudioSource* source = audioSource.Get(); source && !clip.empty()) source->PlayOneShot(clip);
    SetState();
}

void InputValidator::Describe(Schema<InputValidator>& schema) {
    schema.Field("maxLength", &InputValidator::maxLength)
        .Field("regex", &InputValidator::regex)
        .Field("input", &InputValidator::input)
        .Method("OnChange", &InputValidator::OnChange);
}

std::string InputValidator::Text() const { return input ? input->Value() : std::string(); }

void InputValidator::SetText(std::string text) {
    if (eng::InputField* field = input.Get()) field->SetValue(std::move(text));
}

std::string InputValidator::Clean(const std::string& text, const std::string& expression, int maxLength) {
    std::string cleaned = expression.empty() ? text : std::regex_replace(text, std::regex(expression), "");
    if (maxLength >= 1 && static_cast<int>(cleaned.size()) > maxLength)
        cleaned.resize(static_cast<std::size_t>(maxLength));
    return cleaned;
}

void InputValidator::OnChange() {
    const std::string text = Text();
    if (text.empty()) return;
    const std::string cleaned = Clean(text, regex, maxLength);
    if (cleaned != text) SetText(cleaned);
}

}  // namespace Drovenix::UI
