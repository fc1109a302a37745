#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "game/common/character_fwd.h"
#include "game/weapons/melee_weapons.h"

namespace Brackenspire::Data::Gameplay {
class SOPlayerData;
}

namespace Drovenix::Weapons {

class Lever;

/// One level of the lever.
struct LeverRow {
    float Damage = 10;
    float AttackTime = 1;
    float RegionRadius = 0.6f;
    float RegionDistance = 1;
    float PushPower = 2;
    float PushTime = 0.3f;
    static void Describe(Schema<LeverRow>& schema);
};
/// Level rows of the lever.
using SOLeverProgression = SOWeaponProgressionOf<LeverRow>;

/// One of the lever's sweeps: its hit point swings a quarter circle round
/// the lever, and whatever its body touches is struck.
class LeverSlash final : public Component, public Gameplay::IOnEnterTrigger {
public:
    static void Describe(Schema<LeverSlash>& schema);

    /// `dir` +1 sweeps from 45° above the start direction to 45° below it, -1 the other way.
    void StartSlash(float dir, int index);
    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;

    Ref<Lever> lever;
    Ref<SceneObject> trigger;  ///< The moving hit point, carrying the body.
    float slashTime = 0.2f;    ///< Game seconds of one sweep.
    float slashTotalAngle = 90;
    Ref<SceneObject> trail;  ///< The drawn sweep, laid round the lever; its animator plays "Slash".

private:
    void Awake() override;
    void LateUpdate() override;

    float startTime = 0;
    float triggerDistance = 0;
    Vec2 triggerStartPosition{0, 0};
    float currentAngle = 0;
    float startAngle = 0;
    Vec2 triggerVector{0, 0};
    float direction = 1;
    int slashIndex = 0;
    bool trailClear = true;
};

/// The player's melee weapon. Every attack period it sweeps one, two or four
/// slashes round the player, and strikes whatever their bodies or its own
/// touch; each strike lands `attackDelay` real seconds later. It has no
/// objectives.
class Lever final : public HeldMeleeWeapon {
public:
    static void Describe(Schema<Lever>& schema);

    /// Before the damage of each strike.
    static inline Event<Character&> OnLeverHit;

    void SetLevel(int value) override;
    SOWeaponProgression* Progresion() const override { return progression; }
    void IncreaseAttackDistance(float factor) override;
    void ExecuteEnterTriggerAction(Body2D& weaponTrigger, Character& triggeredCharacter) override;

    void DoDamage(Character& character);
    int SlashCount() const { return slashCount; }
    float DistanceFactor() const { return distanceFactor; }
    const std::vector<Ref<LeverSlash>>& Slashes() const { return slashes; }

    Brackenspire::Data::Gameplay::SOPlayerData* playerData = nullptr;
    std::vector<Ref<Body2D>> extraTriggers;
    float attackDelay = 0.05f;  ///< Real seconds from a strike to its damage.
    SOLeverProgression* progression = nullptr;
    bool prestige = false;
    Ref<SceneObject> slashesContainer;
    std::vector<Ref<LeverSlash>> slashes;

private:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Attack();

    float lastAttackTime = 0;
    Vec3 playerDirection{1, 0, 0};
    float distanceToPlayer = 0;
    int slashCount = 1;
    float pasiveDamage = 0;
    float distanceFactor = 1;
};

}  // namespace Drovenix::Weapons
