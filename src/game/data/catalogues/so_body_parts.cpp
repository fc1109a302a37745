/*
 * Resolves the texts of body parts, finds a part by its id and binds the stored fields of four
 * asset classes. Parts are searched for here, while wildcards are reached by index in the header.
 */
#include "game/data/catalogues/so_body_parts.h"

#include "game/data/so_text.h"

namespace Brackenspire::Data::Items {

namespace {
const bool registered = RegisterClasses<SOBodyPart, SOBodyParts, SOWildcard, SOWildcards>();
}  // namespace

std::string SOBodyPart::Name() const { return SOText::Of(partName); }
std::string SOBodyPart::Description() const { return SOText::Of(description); }

void SOBodyPart::Describe(Schema<SOBodyPart>& schema) {
    schema.Field("id", &SOBodyPart::id)
        .Field("image", &SOBodyPart::image)
        .Field("icon", &SOBodyPart::icon)
        .Field("dotIcon", &SOBodyPart::dotIcon)
        .Field("partName", &SOBodyPart::partName)
        .Field("description", &SOBodyPart::description);
}

// Walks the list in order, so with duplicate ids the first wins; null entries are skipped. The
// caller must handle the null result for a part that is not listed.
SOBodyPart* SOBodyParts::Get(BodyPart part) const {
    for (SOBodyPart* entry : parts)
        if (entry && entry->Id() == part) return entry;
    return nullptr;
}

void SOBodyParts::Describe(Schema<SOBodyParts>& schema) { schema.Field("parts", &SOBodyParts::parts); }

void SOWildcard::Describe(Schema<SOWildcard>& schema) {
    schema.Field("id", &SOWildcard::id)
        .Field("images", &SOWildcard::images)
        .Field("names", &SOWildcard::names)
        .Field("descriptions", &SOWildcard::descriptions);
}

void SOWildcards::Describe(Schema<SOWildcards>& schema) { schema.Field("wildcards", &SOWildcards::wildcards); }

}  // namespace Brackenspire::Data::Items
