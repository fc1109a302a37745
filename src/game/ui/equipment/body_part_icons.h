#pragma once

#include <string>

#include "game/common/engine.h"
#include "game/data/records/gear_types.h"

namespace Drovenix::UI {

/// The marks a gear tile draws for its piece's body part, one sprite a part:
/// the locker's tiles and the forge's carry the same six.
struct BodyPartIcons {
    std::string attackIcon, necklaceIcon, glovesIcon, armorIcon, beltIcon, bootsIcon;

    /// The part's own mark; the weapon's is the attack mark.
    const std::string& IconOf(Brackenspire::Data::BodyPart part) const;

    static void Describe(Schema<BodyPartIcons>& schema);
};

}  // namespace Drovenix::UI
