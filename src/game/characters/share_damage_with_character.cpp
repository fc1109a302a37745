/*
 * Subscribes to one unit's life stat and answers each loss by adding the amount back and sending
 * it on as a hit.
 */
#include "game/characters/share_damage_with_character.h"

#include "game/characters/character.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<ShareDamageWithCharacter>();
}

void ShareDamageWithCharacter::Describe(Schema<ShareDamageWithCharacter>& schema) {
    schema.Field("thisCharacter", &ShareDamageWithCharacter::thisCharacter)
        .Field("otherCharacter", &ShareDamageWithCharacter::otherCharacter);
}

// The unit's stats are rebuilt when it is set up, so the listener waits a moment.
void ShareDamageWithCharacter::Start() {
    DelayedCall(this, 0.1, [this] {
        if (!thisCharacter) return;
        if (Stat* life = thisCharacter->GetStat(Stat::StatType::life))
            lifeChanged = life->OnStatUpdated.Subscribe(this, &ShareDamageWithCharacter::OnDamage);
    });
}

void ShareDamageWithCharacter::OnDamage(float, float, float valueDelta, float) {
    // Gains stop here, including the one made by the refund below, so giving life back is not
    // passed on as damage.
    if (!(valueDelta < 0) || !otherCharacter || !thisCharacter) return;
    // The delta is negative, so subtracting it restores: life 70 after a delta of -30 returns to
    // 100.
    if (Stat* life = thisCharacter->GetStat(Stat::StatType::life)) life->SetValue(life->Value() - valueDelta);
    ApplyHit(*otherCharacter, Hit::Of(valueDelta));
}

}  // namespace Drovenix::Gameplay
