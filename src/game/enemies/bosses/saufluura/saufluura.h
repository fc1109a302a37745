#pragma once

#include <string>
#include <vector>

#include "game/characters/movement/body2d.h"
#include "game/enemies/bosses/pool_boss.h"

namespace Drovenix::Gameplay {

class SaufluuraRootAnimationController;

/// The flower boss, a pool boss that never moves: it rings out shots, sows
/// damaging patches and calls in sprouts with its weapons, and puts out two
/// lasting field effects: four roots that grow out after a warning sign and
/// hurt whoever stands on them, and a cloud of spores that slows whoever is
/// inside. Each effect outlives the state that started it; the boss retracts
/// it itself when its drawn time is over, and its state is not drawn again
/// while it is out.
BRACKEN_ENUM(SaufluuraStateKind, int, Idle, CircularShoots, DamageAreaSpawner, FourRoots, CharacterSpawn, Spores)

class CIBoss_Saufluura final : public PoolBossOf<SaufluuraStateKind> {
public:
    using SaufluuraState = SaufluuraStateKind;

    static void Describe(Schema<CIBoss_Saufluura>& schema);

    void EnableFourRoots();
    void DisableFourRoots();
    void EnableSpores();
    void DisableSpores();
    /// Turns the roots as a whole, in degrees.
    void TurnRoots(float degrees);

    bool FourRootsEnabled() const { return fourRootsEnabled; }
    bool SporesEnabled() const { return sporesEnabled; }
    float SporesTime() const { return sporesTime; }
    float FourRootsTime() const { return fourRootsTime; }

    Ref<Weapons::Weapon> CircularShoots;
    Ref<Weapons::Weapon> DamageAreasSpawnerWeapon;
    Ref<Weapons::Weapon> CharacterSpawnerWeapon;
    Ref<SceneObject> FourRoots;
    Ref<SceneObject> FourRootsSignal;
    Ref<SceneObject> Spores;
    std::vector<Ref<SceneObject>> TopLeftRootBodies, TopRightRootBodies, BotLeftRootBodies, BotRightRootBodies;
    std::vector<Ref<SaufluuraRootAnimationController>> FourRootsControllers;
    float bodyEnableTime = 0.1f;
    float fourRootsSignalTime = 1.2f;
    Vec2 fourRooosEnabledTime{5, 7};
    float fourRootsDisableTime = 0.6f;
    Vec2 sporesEnabledTime{5, 7};

private:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void SetupStates() override;
    bool InPool(SaufluuraState state) const override;
    bool MayChangeState() const override;
    void HandleDamaged(float life, float lifeDelta) override;
    void HandleDied(Character& unit);
    void Fall();
    void ShowRing(std::size_t index, bool shown);
    Routine RootsRutine();
    Routine EnableBodiesRutine();
    Routine DisableRootsRutine();

    bool fourRootsEnabled = false;
    bool disableRootBodies = false, disableSpores = false;
    float fourRootsStartTime = 0, fourRootsTime = 0;
    bool sporesEnabled = false;
    float sporesStartTime = 0, sporesTime = 0;
};

/// Plays a root's growth when it is shown: in, then idle after `inDuration`,
/// then, when `AutoDisable` is set, out after `idleDuration`.
class SaufluuraRootAnimationController final : public Component {
public:
    static void Describe(Schema<SaufluuraRootAnimationController>& schema);

    /// Pulls the root back in.
    void Disable();

    bool AutoDisable = true;
    Ref<eng::RigRenderer> spline;
    std::string inAnimationName, idleAnimationName, outAnimationName;
    float inDuration = 1, idleDuration = 1, outDuration = 1;

private:
    void OnEnable() override;
    void OnDisable() override;

    Tween idle, out;
};

/// A stretch of a root: whoever stands on it is hurt at once, then at most
/// once every `damageTime`; one interval serves everyone on it.
class SaufluuraRootBodyDamage final : public Component, public IOnTrigger {
public:
    static void Describe(Schema<SaufluuraRootBodyDamage>& schema);

    void ExecuteEnterTriggerAction(Body2D&, Character&) override {}
    void ExecuteTriggerAction(Body2D& triggerBody, Character& character) override;
    void ExecuteExitTriggerAction(Body2D&, Character&) override {}

    float damageTime = 0.5f;
    float damage = 8;

private:
    void Awake() override;

    float lastDamageTime = 0;
};

/// The spore cloud: whoever walks in moves at `speedFactor` until it leaves.
class SaufluuraSporesArea final : public Component, public IOnTrigger {
public:
    static void Describe(Schema<SaufluuraSporesArea>& schema);

    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;
    void ExecuteTriggerAction(Body2D&, Character&) override {}
    void ExecuteExitTriggerAction(Body2D& triggerBody, Character& character) override;

    float speedFactor = 0.5f;
};

}  // namespace Drovenix::Gameplay
