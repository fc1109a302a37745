#pragma once

#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/common/enum_utilities.h"
#include "game/data/so_text.h"

namespace Brackenspire::Data::User {

/// Fails at the list unless it holds one text for each of `count` requirements.
void CheckTaskTexts(const JsonIn& in, std::size_t texts, std::size_t count);

/// The words of a seven-day event's screen: one task text per requirement,
/// in the order of the values, and the labels of the claim and go-to
/// buttons. A value past the list reads as the first requirement's text.
template <class Requirement>
class EventTextsOf final : public Drovenix::SOEnumAssets<Requirement> {
public:
    Requirement Default() const override { return Requirement{}; }

    std::string GetText(Requirement requirement) const {
        const auto i = static_cast<std::size_t>(this->GetIndex(requirement));
        return i < texts.size() ? SOText::Of(texts[i]) : std::string();
    }
    std::string ClaimText() const { return SOText::Of(claim); }
    std::string GoText() const { return SOText::Of(goTo); }

    static void Describe(Schema<EventTextsOf>& schema) {
        schema.Field("claim", &EventTextsOf::claim)
            .Field("goTo", &EventTextsOf::goTo)
            .template FieldAs<Texts>("texts", &EventTextsOf::texts);
    }

private:
    struct Texts {
        static void Read(const JsonIn& in, std::vector<SOText*>& v, LoadContext& context) {
            std::vector<SOText*> read;
            Codec<std::vector<SOText*>>::Read(in, read, context);
            CheckTaskTexts(in, read.size(), static_cast<std::size_t>(EnumCount<Requirement>()));
            v = std::move(read);
        }
        static void Write(JsonOut out, const std::vector<SOText*>& v) { Codec<std::vector<SOText*>>::Write(out, v); }
        static void Copy(const std::vector<SOText*>& from, std::vector<SOText*>& to, const CopyContext&) { to = from; }
    };

    SOText* claim = nullptr;
    SOText* goTo = nullptr;
    std::vector<SOText*> texts;
};

}  // namespace Brackenspire::Data::User
