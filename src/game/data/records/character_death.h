#pragma once

namespace Brackenspire::Data {

/// What the profile's counters read of a fighting unit that died: whether
/// it was an enemy proper (not the player, not breakable loot) and its
/// boss and elite flags. The run fills it from the character's own flags.
struct CharacterDeath {
    bool enemy = false;
    bool boss = false;
    bool elite = false;
};

}  // namespace Brackenspire::Data
