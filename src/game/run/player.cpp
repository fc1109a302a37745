/*
 * Filters and reports the stat changes of the player's character. ModifyStat is the centre: it
 * drops life damage while `god` is set, passes everything else to Character, then plays the flash
 * and raises the events. `god` is one flag shared by the boss counter, Revive and EndGodMode.
 */
#include "game/run/player.h"

#include "game/characters/animator_2d.h"
#include "game/characters/character_controller.h"
#include "game/characters/movement/body2d.h"
#include "game/enemies/alien_spawner.h"
#include "game/run/game_time.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<Player>();
}

void Player::Describe(Schema<Player>& schema) {
    schema.Base<Character>()
        .Field("ExtraLifeFactorOnResurrection", &Player::ExtraLifeFactorOnResurrection)
        .Field("damageEffect", &Player::damageEffect)
        .Field("resurrectionEffect", &Player::resurrectionEffect);
}

void Player::Awake() {
    Character::Awake();
    Object().SetLayer(LayerIndex("Player"));
    if (body) body->Collidable = false;
    if (damageEffect) damageEffect->Setup();
    if (resurrectionEffect) resurrectionEffect->Setup();
}

void Player::Start() {
    killedBosses = 0;
    bossDie = AlienSpawner::OnBossDie.Subscribe(this, &Player::HandleBossDie);
}

void Player::HandleBossDie() {
    // The equality fires once per count: a fourth kill does not set the flag again.
    if (++killedBosses == 3) god = true;
}

void Player::ModifyStat(Hit& hit) {
    const Stat::StatType stat = hit.stat;
    // Read before the base call, which gets the hit by reference, so the effect and the events use
    // the amount as it arrived.
    const float value = hit.amount;
    if (value > 0) OnHealed(value);
    // A blocked hit ends here: no stat change, no flash, no damage or death event. Losses on other
    // stats still pass.
    if (value < 0 && stat == Stat::StatType::life && god) {
        OnGodModeUsed();
        return;
    }
    Character::ModifyStat(hit);
    if (stat == Stat::StatType::life) {
        // While the flash is still showing, a new hit does not restart it.
        if (value < 0 && damageEffect && !damageEffect->Object().ActiveSelf()) {
            Ref<Animator2D> effect = damageEffect;
            effect->Object().SetActive(true);
            effect->PlayAnimation("Damage");
            DelayedCall(this, effect->GetCurrentAnimationLength(), [effect] {
                if (effect) effect->Object().SetActive(false);
            });
        }
        if (OnPlayerDamaged.HasSubscribers()) OnPlayerDamaged(value);
    }
    // Checked after a change to any stat, not just life.
    if (Life() <= 0 && OnPlayerDied.HasSubscribers()) OnPlayerDied(*this);
}

// The factor multiplies the maximum, not the half: any factor of at least
// 0.5 / max brings the player back at full life.
void Player::Revive() {
    if (Stat* life = GetStat(Stat::StatType::life)) {
        const float max = life->MaxValue();
        // With a maximum of 100, a factor of 0 gives 50 life and a factor of 0.002 gives 100 *
        // (0.5 + 0.2) = 70.
        life->SetValue(max * (0.5f + ExtraLifeFactorOnResurrection * max));
    }
    if (controller) controller->Revive();
    god = true;
    killing = false;
    StartRoutine(EndGodMode());
    OnPlayerResurrection();
    Ref<Animator2D> effect = resurrectionEffect;
    DelayedCall(this, 0.7, [effect, this] {
        // The effect may be gone by the time a delayed call runs, so each call tests the reference
        // again.
        if (!effect) return;
        effect->Object().SetActive(true);
        effect->PlayAnimation("Default");
        DelayedCall(this, effect->GetCurrentAnimationLength(), [effect] {
            if (effect) effect->Object().SetActive(false);
        });
    });
}

Routine Player::EndGodMode() {
    // Counts game time, starting when Revive launches the routine.
    co_await WaitForGameTime(2);
    god = false;
}

}  // namespace Drovenix::Gameplay
