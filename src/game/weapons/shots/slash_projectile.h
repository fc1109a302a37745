#pragma once

#include "game/characters/movement/body2d.h"
#include "game/characters/stat.h"
#include "game/common/character_fwd.h"
#include "game/common/engine.h"

namespace Drovenix::Weapons {

class Weapon;
using Gameplay::Body2D;
using Gameplay::Character;

/// A sword's flying cut: it slides along its right axis for `duration` game
/// seconds, hurting and pushing each character it enters, then goes.
class SlashProjectile final : public Component, public Gameplay::IOnEnterTrigger {
public:
    BRACKEN_NESTED_ENUM(DestroyState, int, None, Marked, Destroying)
    static void Describe(Schema<SlashProjectile>& schema);

    /// `inertia` adds to the slash's own speed; `inverted` mirrors its picture.
    void Setup(Weapon* weapon, float damage, float inertia, bool inverted);
    void Damage(Character& character);
    void Push(Character& character);
    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;

    float Speed() const { return speed; }
    Vec2 Velocity() const;
    float Elapsed() const;
    DestroyState State() const { return destroyState; }

    float damage = 50;
    float speed = 1;
    float duration = 0.2f;
    Gameplay::Stat::StatType statType = Gameplay::Stat::StatType::life;

private:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    Ref<Weapon> weapon;
    Ref<Body2D> body;
    Ref<Gameplay::Animator2D> animator;
    float startTime = 0;
    DestroyState destroyState = DestroyState::None;
    float inertia = 0;
};

}  // namespace Drovenix::Weapons
