/*
 * Describes material parts and wildcards as assets, with two ways to reach them. SOBodyParts
 * searches its list for an entry whose own id matches, so gaps do not matter there. SOWildcards
 * indexes its list by the body part, and the wildcard found then indexes its own lists by rarity,
 * so both steps depend on list order.
 */
#pragma once

#include <string>
#include <vector>

#include "game/common/assets_fwd.h"
#include "game/common/engine.h"
#include "game/common/enum_utilities.h"
#include "game/data/records/gear_types.h"

namespace Brackenspire::Data::Items {

/// One kind of material part: its pictures and texts.
class SOBodyPart final : public DataAsset {
public:
    BodyPart Id() const { return id; }
    const std::string& Image() const { return image; }
    const std::string& Icon() const { return icon; }
    const std::string& DotIcon() const { return dotIcon; }
    std::string Name() const;
    std::string Description() const;

    static void Describe(Schema<SOBodyPart>& schema);

private:
    BodyPart id = BodyPart::Necklace;
    std::string image;
    std::string icon;
    std::string dotIcon;
    SOText* partName = nullptr;
    SOText* description = nullptr;
};

// The material parts; an entry's id, not its position, identifies it.
class SOBodyParts final : public DataAsset {
public:
    std::vector<SOBodyPart*> parts;

    /// The first entry of that part, or none.
    SOBodyPart* Get(BodyPart part) const;

    static void Describe(Schema<SOBodyParts>& schema);
};

/// The wildcard of one body part, per rarity.
class SOWildcard final : public Drovenix::SOEnumAssets<Rarity> {
public:
    BodyPart Id() const { return id; }
    Rarity Default() const override { return Rarity::Common; }
    const std::string& GetImage(Rarity rarity) const { return images.at(GetIndex(rarity)); }
    // Hands out the text asset itself, unlike SOBodyPart::Name, which returns the resolved string.
    SOText* Getname(Rarity rarity) const { return names.at(GetIndex(rarity)); }
    SOText* GetDescription(Rarity rarity) const { return descriptions.at(GetIndex(rarity)); }

    static void Describe(Schema<SOWildcard>& schema);

private:
    BodyPart id = BodyPart::Necklace;
    std::vector<std::string> images;
    std::vector<SOText*> names;
    std::vector<SOText*> descriptions;
};

// One wildcard per body part, placed by GetIndex; the entry's own Id is not compared with the part
// asked for.
class SOWildcards final : public Drovenix::SOEnumAssets<BodyPart> {
public:
    BodyPart Default() const override { return BodyPart::Weapon; }
    SOWildcard* GetWildcard(BodyPart part) const { return wildcards.at(GetIndex(part)); }

    static void Describe(Schema<SOWildcards>& schema);

private:
    std::vector<SOWildcard*> wildcards;
};

}  // namespace Brackenspire::Data::Items
