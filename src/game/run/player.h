#pragma once

#include "game/characters/character.h"
#include "game/common/character_fwd.h"

namespace Drovenix::Gameplay {

/// The character the user steers: a unit with invulnerability after a
/// resurrection and after the third boss kill, its resurrection, a damage
/// flash, and the events through which the run learns that it was hurt,
/// healed, killed or revived.
class Player final : public Character {
public:
    static void Describe(Schema<Player>& schema);

    Event<> OnGodModeUsed;
    static inline Event<float> OnPlayerDamaged;
    static inline Event<Player&> OnPlayerDied;
    Event<> OnPlayerResurrection;
    Event<float> OnHealed;

    void Revive();

    bool God() const { return god; }
    void SetGod(bool value) { god = value; }

    float ExtraLifeFactorOnResurrection = 0;
    Ref<Animator2D> damageEffect;
    Ref<Animator2D> resurrectionEffect;

protected:
    void ModifyStat(Hit& hit) override;

private:
    void Awake() override;
    void Start() override;
    void HandleBossDie();
    Routine EndGodMode();

    bool god = false;
    int killedBosses = 0;
    Subscription bossDie;
};

}  // namespace Drovenix::Gameplay
