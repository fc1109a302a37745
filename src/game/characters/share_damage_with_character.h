#pragma once

#include "game/common/character_fwd.h"
#include "game/common/engine.h"

namespace Drovenix::Gameplay {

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

    eng::Subscription lifeChanged;
};

}  // namespace Drovenix::Gameplay
