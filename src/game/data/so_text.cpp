/*
 * Holds one displayable string, announces each change of it through an event, and fills
 * placeholders in a copy while the stored text stays as it is.
 */
#include "game/data/so_text.h"

namespace Brackenspire::Data {

namespace {
const bool registered = RegisterClasses<SOText>();
}

std::string SOText::Text() const { return text.empty() ? std::string(AssetName()) : text; }

void SOText::SetText(std::string value) {
    text = std::move(value);
    OnTextChange(text);
}

std::string SOText::Format(std::span<const std::pair<std::string, std::string>> pairs) const {
    std::string result = Text();
    for (const auto& [key, value] : pairs) {
        const std::string token = "{" + key + "}";
        // The search resumes behind the inserted value, so a value that contains its own token,
        // such as {a} becoming x{a}, cannot loop forever.
        for (std::size_t at = result.find(token); at != std::string::npos; at = result.find(token, at + value.size()))
            result.replace(at, token.size(), value);
    }
    return result;
}

void SOText::Describe(Schema<SOText>& schema) { schema.Field("text", &SOText::text); }

}  // namespace Brackenspire::Data
