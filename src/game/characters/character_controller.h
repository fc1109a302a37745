#pragma once

#include <vector>

#include "game/common/character_fwd.h"
#include "game/common/engine.h"

namespace Drovenix::Gameplay {

/// A unit's controller: its animation state, and the relay that hands the
/// trigger contacts of its body to the touching object's `IOnTrigger` and
/// lets an enemy's contact weapon hit what it bumps into.
class CharacterController : public Component {
public:
    BRACKEN_NESTED_ENUM(State, int, idle, run, attackA, attackB, dead, attackC)

    static void Describe(Schema<CharacterController>& schema);

    Character* GetCharacter() const { return character.Get(); }
    void SetCharacter(Character* value);
    CharacterInput* GetCharacterInput() const { return characterInput.Get(); }
    void SetCharacterInput(CharacterInput* value);
    bool IsReleased() const { return isReleased; }
    void SetIsReleased(bool value) { isReleased = value; }
    State CurrentState() const { return currentState; }
    void SetCurrentState(State value) { currentState = value; }
    Animator2D* GetAnimator() const { return animator.Get(); }
    Body2D* GetBody() const { return body.Get(); }

    void Kill();
    void Revive();
    /// Puts the unit 1.5 camera half-heights from the player, on its side.
    void RepositionCloserToPlayer();

    bool SkeletalAnimation = false;
    SOAnimator2DData* deathData = nullptr;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnEnterTrigger(Body2D& otherBody);
    void OnTrigger(Body2D& otherBody);
    void OnExitTrigger(Body2D& otherBody);
    void OnCollision(Body2D& otherBody);

public:
    /// Strength of a knock-back over its share of its length, as (time, factor) keys.
    std::vector<Vec2> pushCurve{{0, 1}, {1, 0}};

protected:
    Ref<Character> character;
    Ref<CharacterInput> characterInput;
    bool isReleased = false;
    State currentState = State::idle;
    Ref<Body2D> body;
    Ref<Animator2D> animator;

private:
    /// The body's triggers and collisions, heard while enabled.
    Subscriptions bodyContacts;
};

/// The player's controller: idle and run animations, the player kept inside
/// the map or the boss arena, and the level-up effect.
class PlayerController final : public CharacterController {
public:
    static void Describe(Schema<PlayerController>& schema);

    /// The level-up screen opened (true) or closed: a closing plays the effect.
    void OnUpgrade(bool enabled);

    Ref<Animator2D> upgradeEffect;
    float mapSizeMargin = 2;

private:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
};

}  // namespace Drovenix::Gameplay
