#pragma once

#include "game/characters/character_input.h"

namespace Drovenix::Gameplay {

/// An ordinary enemy's walk: straight at the player (or at the beacon while
/// one calls them), pushed back for a moment when hit by a pushing weapon.
class CIFollowTargetAI : public CharacterInput {
public:
    static void Describe(Schema<CIFollowTargetAI>& schema);

    /// While set, enemies chase the completed beacon instead of the player.
    static inline bool BeaconActive = false;

    void Push(float seconds, float power) override;

    bool JustFollowPlayer = false;
    Ref<Component> SpeedChanger;

protected:
    void Update() override;

private:
    float pushEnd = 0;
    float pushPower = 0;
};

}  // namespace Drovenix::Gameplay
