/*
 * Maps each body part to the sprite name of its mark, with the names filled in through Describe.
 */
#include "game/ui/equipment/body_part_icons.h"

#include "game/ui/kit/names.h"

namespace Drovenix::UI {

void BodyPartIcons::Describe(Schema<BodyPartIcons>& schema) {
    schema.Field("attackIcon", &BodyPartIcons::attackIcon)
        .Field("necklaceIcon", &BodyPartIcons::necklaceIcon)
        .Field("glovesIcon", &BodyPartIcons::glovesIcon)
        .Field("armorIcon", &BodyPartIcons::armorIcon)
        .Field("beltIcon", &BodyPartIcons::beltIcon)
        .Field("bootsIcon", &BodyPartIcons::bootsIcon);
}

// Returns a reference to a member, valid only as long as this object lives. The weapon leaves the
// switch and shares the final return with any value outside the listed parts.
const std::string& BodyPartIcons::IconOf(BodyPart part) const {
    switch (part) {
        case BodyPart::Necklace:
            return necklaceIcon;
        case BodyPart::Gloves:
            return glovesIcon;
        case BodyPart::Armor:
            return armorIcon;
        case BodyPart::Belt:
            return beltIcon;
        case BodyPart::Boots:
            return bootsIcon;
        case BodyPart::Weapon:
            break;
    }
    return attackIcon;
}

}  // namespace Drovenix::UI
