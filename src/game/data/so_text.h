#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "game/common/engine.h"

namespace Brackenspire::Data {

/// A fixed text the player reads: a name, a caption, a message. Its own
/// name is its localisation key; the text download refills it at start-up
/// and tells the text widgets that show it. A text never filled shows its
/// key, so a missing translation is visible rather than blank.
class SOText final : public DataAsset {
public:
    Event<const std::string&> OnTextChange;

    /// The text, or the asset's own name when the text is empty.
    std::string Text() const;
    std::string ToString() const { return Text(); }
    /// An absent text reads as the empty text.
    static std::string Of(const SOText* text) { return text ? text->Text() : std::string(); }

    void SetText(std::string value);
    /// Replaces every "{key}" by its value, pair by pair in order.
    std::string Format(std::span<const std::pair<std::string, std::string>> pairs) const;

    static void Describe(Schema<SOText>& schema);

private:
    std::string text;
};

}  // namespace Brackenspire::Data
