#pragma once

#include "game/common/engine.h"

namespace Drovenix::Gameplay {

class Character;

/// Passes every loss of one unit's life on to another (a boss's part hurts
/// the boss): the loss is undone here and dealt to the other through its own
/// damage rule, so the first unit never loses life while the other exists.
class ShareDamageWithCharacter final : public Component {
public:
    static void Describe(Schema<ShareDamageWithCharacter>& schema);

    void OnDamage(float value, float maxValue, float valueDelta, float maxValueDelta);

    Ref<Character> thisCharacter;
    Ref<Character> otherCharacter;

private:
    void Start() override;
};

}  // namespace Drovenix::Gameplay
