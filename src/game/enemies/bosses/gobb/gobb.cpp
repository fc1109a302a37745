/*
 * Drives a brute that idles, chases and strikes on its own, and leaves the arena to attack from
 * outside while a boss is up. Start builds five state objects and the transitions between them,
 * and Update ticks the machine until the character is dying. The states keep no link to each
 * other: they meet through the Gobb, whose timers, `bossEnabled` flag and body distance are what
 * the transition conditions read. Weapons are held on entering a state and unequipped on leaving
 * it, so each OnEnter that takes something out counts on its OnExit being run.
 */
#include "game/enemies/bosses/gobb/gobb.h"

#include <glm/geometric.hpp>

#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/movement/body2d.h"
#include "game/common/shown.h"
#include "game/common/vectors.h"
#include "game/enemies/alien_spawner.h"
#include "game/enemies/boss_zone.h"
#include "game/enemies/bosses/boss_tools.h"
#include "game/enemies/bosses/gobb/gobb_melee_weapon.h"
#include "game/run/game_time.h"
#include "game/run/player.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Gameplay {

namespace {
// Initialising this constant is what registers the class; its value is not read here.
const bool registered = RegisterClasses<CISemiboss_Gobb>();

using Gobb = CISemiboss_Gobb;

// `stopQueued` drops a follow-up clip left waiting in the animator. Chase passes true because it
// can come after a melee, where the weapon's Attack queues the clip to return to, and that clip
// could otherwise replace the walk.
void Play(Gobb& gobb, const char* clip, bool stopQueued) {
    if (Animator2D* animator = gobb.Animator()) {
        if (stopQueued) animator->StopThenAnimations();
        animator->PlayAnimation(clip);
    }
}

void SetVelocity(Gobb& gobb, Vec2 velocity) {
    if (Body2D* body = gobb.Body()) body->SetVelocity(velocity);
}

// A dying semi-boss has its weapons cleared with its death, so what it put
// away may be gone already.
void Unequip(Gobb& gobb, const Weapons::Weapon* model) {
    Weapons::WeaponInventory* inventory = gobb.WeaponInventory();
    if (!inventory || !model) return;
    // The model is matched by its exact class, not by pointer, and finding nothing is fine.
    // Returning right after the call also keeps the loop from going on over a list that the call
    // may have changed.
    for (const Ref<Weapons::Weapon>& held : inventory->WeaponsList())
        if (held && &held->Class() == &model->Class()) {
            inventory->UnEquipWeaponByType(model->Class());
            return;
        }
}

/// Stands until the player comes near.
class GobbState_Idle final : public IState {
public:
    static constexpr const char* AnimationID = "Idle";
    explicit GobbState_Idle(Gobb& gobb) : gobb(gobb) {}
    void OnEnter() override {
        // Starts the wait that the idle-to-chase condition measures against `idleMinTime`.
        gobb.idleStartTime = GameNow();
        Play(gobb, AnimationID, false);
        SetVelocity(gobb, {0, 0});
    }
    void Tick() override {}
    void OnExit() override {}

private:
    Gobb& gobb;
};

/// Walks after the player.
class GobbState_Chase final : public IState {
public:
    static constexpr const char* AnimationID = "Walk";
    explicit GobbState_Chase(Gobb& gobb) : gobb(gobb) {}
    void OnEnter() override { Play(gobb, AnimationID, true); }
    void Tick() override {
        // Taken afresh each tick, so the chase bends with the player's movement.
        direction = BossTools::DirectionToPlayer(gobb.Object());
        SetVelocity(gobb, direction * gobb.walkSpeed * GameDelta());
    }
    void OnExit() override {}

private:
    Gobb& gobb;
    Vec2 direction{0, 0};
};

/// Stops under its warning, then strikes after `timeBeforeMelee`.
class GobbState_Melee final : public IState {
public:
    static constexpr const char* AnimationID = "Idle";
    explicit GobbState_Melee(Gobb& gobb) : gobb(gobb) {}
    void OnEnter() override {
        Play(gobb, AnimationID, false);
        SetVelocity(gobb, {0, 0});
        SetShown(gobb.meleeZone, true);
        // `meleeStartTime` lives on the Gobb because the transitions out of melee read it;
        // `startTime` is this state's own clock for the strike.
        gobb.meleeStartTime = GameNow();
        attacking = false;
        startTime = GameNow();
        Weapons::Weapon* equipped = gobb.Hold(gobb.meleeWeapon);
        // The cast is made only once the held weapon is known to be of this class. With nothing
        // held, or another kind, `weapon` is null and the state runs its full time with the
        // warning but no strike.
        weapon = equipped && equipped->Is<Weapons::GobbMeleeWeapon>() ? static_cast<Weapons::GobbMeleeWeapon*>(equipped)
                                                                      : nullptr;
    }
    void Tick() override {
        // `attacking` limits each melee to one strike. With the defaults the warning shows for 0.8
        // seconds, and the state may end at 1.6. A `meleeTime` shorter than `timeBeforeMelee` can
        // end the state before it strikes.
        if (!attacking && GameNow() > startTime + gobb.timeBeforeMelee) {
            attacking = true;
            SetShown(gobb.meleeZone, false);
            if (weapon) weapon->Attack();
        }
        if (SceneObject* zone = gobb.meleeZone.Get()) {
            // A negative x scale means the body is mirrored, so the direction is negated to match:
            // a player to the left, (-1, 0), gives (1, 0) when the scale is -1.
            const float side = gobb.Object().LocalScale().x < 0 ? -1.0f : 1.0f;
            zone->SetRight(BossTools::DirectionToPlayer(gobb.Object()) * side);
        }
    }
    void OnExit() override {
        // Hidden here as well as at the strike, since the state can be left, by death for one,
        // while the warning still shows.
        SetShown(gobb.meleeZone, false);
        Unequip(gobb, gobb.meleeWeapon.Get());
        weapon = nullptr;
    }

private:
    Gobb& gobb;
    float startTime = 0;
    bool attacking = false;
    Ref<Weapons::GobbMeleeWeapon> weapon;
};

/// Walks straight out of the arena, across its long side.
class GobbState_BossZoneWalk final : public IState {
public:
    static constexpr const char* AnimationID = "Walk";
    explicit GobbState_BossZoneWalk(Gobb& gobb) : gobb(gobb) {}
    void OnEnter() override {
        Play(gobb, AnimationID, false);
        BossZone* zone = BossZone::In(gobb);
        const Vec3 centre = zone ? zone->Position() : gobb.Object().Position();
        // The way out is fixed once on entry, pointing from the zone's centre through the Gobb. In
        // a Vertical zone an offset of (3, 4) becomes (0.6, 0.8), loses its y to give (0.6, 0),
        // and the second Unit brings it back to (1, 0), so dropping an axis does not slow the
        // walk.
        direction = Unit(gobb.Object().Position2D() - Vec2{centre.x, centre.y});
        const auto shape = zone ? zone->ZoneShape() : BossZone::BossZoneShape::Circular;
        if (shape == BossZone::BossZoneShape::Vertical) direction.y = 0;
        if (shape == BossZone::BossZoneShape::Horizontal) direction.x = 0;
        direction = Unit(direction);
        if (SceneObject* target = gobb.WalkTarget()) {
            const float size = zone ? zone->Size() : 0;
            const Vec2 at = Vec2{centre.x, centre.y} + direction * size * size;
            // Detached first so that the target stays put in the world while the Gobb walks; as a
            // child it would move along with it.
            target->SetParent(nullptr);
            target->SetPosition(Vec3{at.x, at.y, 0});
            if (Animator2D* animator = gobb.Animator()) animator->SetTarget(target);
        }
    }
    void Tick() override { SetVelocity(gobb, direction * gobb.walkSpeed * 1.5f * GameDelta()); }
    void OnExit() override {
        // Undoes what OnEnter did: the animator is aimed at the player again, or at nothing if
        // there is none, and the target becomes a child once more.
        Player* player = BossTools::ThePlayer(gobb);
        if (Animator2D* animator = gobb.Animator()) animator->SetTarget(player ? &player->Object() : nullptr);
        if (SceneObject* target = gobb.WalkTarget()) target->SetParent(&gobb.Object());
    }

private:
    Gobb& gobb;
    Vec2 direction{0, 0};
};

/// Stands outside the arena with its meteors out.
class GobbState_BossAtack final : public IState {
public:
    static constexpr const char* AnimationID = "Idle";
    explicit GobbState_BossAtack(Gobb& gobb) : gobb(gobb) {}
    void OnEnter() override {
        Play(gobb, AnimationID, false);
        SetVelocity(gobb, {0, 0});
        // The state does nothing more after this; the weapon simply stays held until OnExit.
        gobb.Hold(gobb.meteorWeapon);
    }
    void Tick() override {}
    void OnExit() override { Unequip(gobb, gobb.MeteorWeapon()); }

private:
    Gobb& gobb;
};
}  // namespace

// Only the tunable values and references are described. The two start times and `bossEnabled` are
// set during play.
void CISemiboss_Gobb::Describe(Schema<CISemiboss_Gobb>& schema) {
    schema.Base<CharacterInput>()
        .Field("animator", &Gobb::animator)
        .Field("weaponInventory", &Gobb::weaponInventory)
        .Field("meleeWeapon", &Gobb::meleeWeapon)
        .Field("meteorWeapon", &Gobb::meteorWeapon)
        .Field("walkTarget", &Gobb::walkTarget)
        .Field("meleeZone", &Gobb::meleeZone)
        .Field("idleMinTime", &Gobb::idleMinTime)
        .Field("idleToWalkDistance", &Gobb::idleToWalkDistance)
        .Field("walkSpeed", &Gobb::walkSpeed)
        .Field("distanceToMelee", &Gobb::distanceToMelee)
        .Field("timeBeforeMelee", &Gobb::timeBeforeMelee)
        .Field("meleeTime", &Gobb::meleeTime);
}

Weapons::Weapon* CISemiboss_Gobb::MeleeWeapon() const { return meleeWeapon.Get(); }

void CISemiboss_Gobb::Start() {
    CharacterInput::Start();
    if (animator) animator->Setup();
    stateMachine = std::make_unique<StateMachine>();
    states.clear();
    // The returned reference stays good as `states` grows, because the vector moves its pointers
    // and not the states themselves. The order of the calls below is the index order StateAt
    // promises.
    auto add = [this](std::unique_ptr<IState> state) -> IState& { return *states.emplace_back(std::move(state)); };
    IState& idle = add(std::make_unique<GobbState_Idle>(*this));
    IState& chase = add(std::make_unique<GobbState_Chase>(*this));
    IState& melee = add(std::make_unique<GobbState_Melee>(*this));
    IState& walk = add(std::make_unique<GobbState_BossZoneWalk>(*this));
    IState& attack = add(std::make_unique<GobbState_BossAtack>(*this));
    // Without a body the distance reads 0, which counts as near in both distance checks.
    auto distance = [this] { return body ? body->distanceToPlayer : 0.0f; };
    auto meleeOver = [this] { return GameNow() > meleeStartTime + meleeTime; };
    // With the defaults, a player 6 units away starts the chase once more than 1 second of idling
    // has passed.
    stateMachine->AddTransition(idle, chase, [this, distance] {
        return idleToWalkDistance > distance() && GameNow() > idleStartTime + idleMinTime;
    });
    stateMachine->AddTransition(chase, melee, [this, distance] { return distance() < distanceToMelee; });
    // Melee has two ways out, both waiting for `meleeTime`, and `bossEnabled` picks between them,
    // so a boss appearing mid-strike does not cut the strike short. Idle and chase have no such
    // wait.
    stateMachine->AddTransition(melee, chase, [this, meleeOver] { return meleeOver() && !bossEnabled; });
    stateMachine->AddTransition(idle, walk, [this] { return bossEnabled; });
    stateMachine->AddTransition(chase, walk, [this] { return bossEnabled; });
    stateMachine->AddTransition(melee, walk, [this, meleeOver] { return meleeOver() && bossEnabled; });
    // Compares squared lengths: a zone of size 10 needs more than 100 + 80 = 180, so the Gobb
    // stops about 13.4 units from the centre. Without a zone this stays false and the walk goes
    // on.
    stateMachine->AddTransition(walk, attack, [this] {
        BossZone* zone = BossZone::In(*this);
        if (!zone) return false;
        const Vec3 offset = Object().Position() - zone->Position();
        return glm::dot(offset, offset) > zone->Size() * zone->Size() + 80;
    });
    // The walk has no transition back to chase, so a boss dying during it takes effect only once
    // the attack state is reached.
    stateMachine->AddTransition(attack, chase, [this] { return !bossEnabled; });
    stateMachine->SetState(idle);
    listening += BossZone::OnBossZoneEnabled.Subscribe(this, &Gobb::OnBossZoneEnabled);
    listening += AlienSpawner::OnBossDie.Subscribe(this, &Gobb::OnBossDie);
}

// The handlers only set the flag; the change of state comes later, when the machine checks its
// conditions.
void CISemiboss_Gobb::OnBossZoneEnabled(float) { bossEnabled = true; }

void CISemiboss_Gobb::OnBossDie() { bossEnabled = false; }

// A dying Gobb puts its weapon away and stops listening; it does nothing more.
// However else it goes (left too far behind, or with the run's scene), its
// handlers go with it.
void CISemiboss_Gobb::Update() {
    if (!stateMachine) return;
    if (character && character->Killing()) {
        // The current state's OnExit is called by hand, before the machine is dropped, so that the
        // warning is hidden, the weapon put away or the walk target taken back. The null machine
        // then turns later updates into nothing.
        if (IState* state = stateMachine->CurrentState()) state->OnExit();
        stateMachine.reset();
        listening.Clear();
        return;
    }
    stateMachine->Tick();
}

void CISemiboss_Gobb::OnDestroy() {
    // During the boss walk the target has no parent and would outlive the Gobb, so it is destroyed
    // here. While it is still a child it is left to go with its parent.
    if (SceneObject* target = walkTarget.Get(); target && target->Parent() != &Object()) eng::Destroy(*target);
}

}  // namespace Drovenix::Gameplay
