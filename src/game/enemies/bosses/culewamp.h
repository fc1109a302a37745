#pragma once

#include <array>
#include <vector>

#include "engine/audio/audio_source.h"
#include "game/characters/character_controller.h"
#include "game/common/character_fwd.h"
#include "game/enemies/bosses/boss_frame.h"

namespace Drovenix::Weapons {
class Weapon;
}

namespace Drovenix::Gameplay {

class BossCulewampController;

/// One of the swamp horror's tentacles: a unit of its own, with its own life
/// and weapons, that rises out of the mud a second after it is called and
/// sinks back when the boss burrows.
class BossCulewampTentacleController final : public CharacterController {
public:
    static void Describe(Schema<BossCulewampTentacleController>& schema);

    /// A second later it starts rising; when the rise is over it is armed.
    void Grow();
    /// Sinks and disarms; a tentacle still rising sinks once its rise ends.
    void UnGrow();

    Ref<BossCulewampController> boss;
    SOCharacterData* characterData = nullptr;
    Ref<Weapons::Weapon> contactWeapon;
    Ref<Weapons::Weapon> meleeWeapon;

private:
    void Awake() override;
    void Start() override;
    /// Whether a call made in real time may still act: the tentacle is alive.
    bool Standing() const;
    void Sink();

    Ref<Weapons::Weapon> currentContactWeapon;
    Ref<Weapons::Weapon> currentMeleeWeapon;
};

/// The swamp horror's body. It never walks: it bursts out of the ground next
/// to the survivor, fights in place and burrows again; below half its life
/// each emergence also raises a ring of tentacles round it. Its mind calls
/// these operations directly.
class BossCulewampController final : public BossBody {
public:
    BRACKEN_NESTED_ENUM(CulewampState, int, Hidden, Grow, AttackOne, AttackTwo, Ungrow)

    static void Describe(Schema<BossCulewampController>& schema);

    void Hide();
    /// Emerges beside the survivor, facing it; armed when the rise is over.
    void Grow();
    void AttackOne();
    void AttackTwo();
    /// Disarms and burrows; hidden, and its tentacles sinking, when done.
    void UnGrow();
    /// Raises the ring of tentacles round the boss, skipping the points too
    /// far from where it was placed or in the strip along a map edge.
    void EnableTentacleChildren();
    void DisableTentacleChildren();
    /// Beside the survivor, on the side away from where the boss was placed.
    Vec3 GetPositionNextToPlayer() const;
    /// `t`'s scale turned so that its sprite faces the survivor.
    Vec3 GetScaleNextToPlayer(const SceneObject& t) const;

    CulewampState BossState = CulewampState::Hidden;
    bool Tier2() const { return tier2; }
    Vec3 CenterPosition() const { return centerPosition; }
    const std::vector<Ref<BossCulewampTentacleController>>& Tentacles() const { return tentacles; }

    Ref<Weapons::Weapon> contactWeapon;
    Ref<Weapons::Weapon> meleeWeapon;
    Ref<Weapons::Weapon> rangeWeaponOne;
    Ref<Weapons::Weapon> rangeWeaponTwo;
    std::vector<Ref<BossCulewampTentacleController>> tentacles;
    float growDistanceToPlayer = 2;
    Vec2 tentaclesDistance{3, 5};  ///< The ring's radius range; the max also bounds it round the start.
    /// Heard as the boss bursts out of the mud and as it sinks back.
    Ref<AudioSource> burrowSound;

private:
    void Start() override;
    void OnLifeUpdated(float value, float max, float delta, float maxDelta);
    void OnDamage(float value, float max, float delta, float maxDelta);
    void Attack(CulewampState state, const Ref<Weapons::Weapon>& weapon);
    /// Whether a call made in real time may still act: the boss is alive.
    bool Standing() const;
    void PlayBurrowSound();
    /// The survivor's position, or where it was last seen once it is gone.
    Vec3 PlayerPosition() const;

    Vec3 centerPosition{0, 0, 0};
    mutable Vec3 lastPlayerPosition{0, 0, 0};
    Ref<Weapons::Weapon> currentContactWeapon;
    Ref<Weapons::Weapon> currentMeleeWeapon;
    bool tier2 = false;
    Subscription halfLife;  ///< The life's fall below half, which turns the boss to its second tier.
    Subscription damages;
};

/// The swamp horror's mind: hidden for a while, then up beside the survivor
/// for a moment before one of its two ranged attacks, and down again once
/// the attack has run its time and the boss stands idle.
class CIBossCulewampAI final : public BossMind {
public:
    static void Describe(Schema<CIBossCulewampAI>& schema);

    Ref<BossCulewampController> controller;
    Vec2 hiddenTimes{2, 3};
    Vec2 beforeAttackTimes{1.5f, 2};
    Vec2 attackTimes{3, 4};
    float attackOneProb = 0.5f;

private:
    void Update() override;
};

}  // namespace Drovenix::Gameplay
