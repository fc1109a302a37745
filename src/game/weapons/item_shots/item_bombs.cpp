/*
 * Runs the two item bombs, one that hunts a unit and one that lies in wait. The seeker is a state
 * machine: Update runs the step of the current state, a touch moves it from walking to pausing,
 * and timers and distances carry it on to the blast. The mine slides, waits, and counts down in a
 * routine once touched. Both deal damage only from the enter-trigger call, so at the blast each
 * re-arms its trigger to reach units already inside. Both ask for removal by setting forDestroy.
 */
#include "game/weapons/item_shots/item_bombs.h"

#include <glm/geometric.hpp>

#include "engine/ui/widgets/image.h"
#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/common/vectors.h"
#include "game/items/item.h"
#include "game/items/item_sounds.h"
#include "game/run/game_time.h"
#include "game/weapons/damage_rules.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<Seeker, Mine>();
const bool attackSound = Items::ItemSounds::Add(Seeker::OnSeekerAttack, "SeekerAttack");
const bool stepSound = Items::ItemSounds::Add(Seeker::OnSeekerStep, "SeekerStep");
const bool countDownSound = Items::ItemSounds::Add(Mine::OnCountDownSound, "MineCounter");

/// A bomb's blow: the item hit with the items' factor while the item lives, no push.
void HitWithoutPush(Character& character, float damage, const Items::ItemSource& item) {
    // The name comes from the ItemSource itself, so a hit can still be attributed after the item
    // is gone; the last argument tells the damage rule whether it still exists.
    Gameplay::ApplyHit(character, Gameplay::Hit::FromItem(item.name, ItemHitDamage(RunTerms::Of(character), damage,
                                                                                   item.item.Get() != nullptr)));
}
}  // namespace

void RefreshContacts(Body2D& trigger) {
    trigger.SetEnabled(false);
    trigger.SetEnabled(true);
}

void Seeker::Describe(Schema<Seeker>& schema) {
    schema.Base<Projectile>()
        .Field("pauseTime", &Seeker::pauseTime)
        .Field("impulseSpeed", &Seeker::impulseSpeed)
        .Field("seekSpeed", &Seeker::seekSpeed)
        .Field("impulseDistance", &Seeker::impulseDistance)
        .Field("animator", &Seeker::animator)
        .Field("explosion", &Seeker::explosion)
        .Field("destroyDistance", &Seeker::destroyDistance)
        .Field("stepSoundTime", &Seeker::stepSoundTime);
}

void Seeker::Setup(Items::Item& owner, Vec2 heading) {
    item.Set(&owner);
    // Only stored here: the first Update in the walk state sets the trigger moving.
    direction = heading;
    distance = 0;
}

void Seeker::RefreshTarget() {
    const Character* unit = seekedCharacter.Get();
    // If the unit is gone, inactive or not targetable, the last known position stays in target, so
    // the seeker finishes its rush there instead of losing its goal.
    if (unit && unit->Targeteable && unit->Object().ActiveInHierarchy()) target = unit->Object().Position2D();
}

void Seeker::Face() {
    if (animator) animator->Object().SetUp(Unit(seekVector));
}

void Seeker::Update() {
    const float now = Gameplay::GameNow();
    const float dt = Gameplay::GameDelta();
    switch (seekerState) {
        case SeekerState::walk:
            Walk(now, dt);
            break;
        case SeekerState::pause:
            if (now > stateStartTime + pauseTime) EndPause(now, dt);
            break;
        case SeekerState::impulse:
            RunUp(dt);
            break;
        case SeekerState::attack:
            Rush(dt);
            break;
        case SeekerState::explosion:
            // The Explode routine finishes the job from here.
            break;
    }
}

void Seeker::Walk(float now, float dt) {
    if (trigger) trigger->SetVelocity(Unit(direction) * speed * dt);
    // Counted from speed and game time, not measured from the object's position.
    distance += speed * dt;
    if (distance > destroyDistance) forDestroy = true;
    // lastStepTime starts at 0, so a seeker launched later than stepSoundTime into game time
    // sounds its first step at once.
    if (now > lastStepTime + stepSoundTime) {
        lastStepTime = now;
        OnSeekerStep();
    }
}

void Seeker::EndPause(float, float dt) {
    // The walk used the same counter; without the reset its length would count towards the
    // back-off and cut it short.
    distance = 0;
    seekerState = SeekerState::impulse;
    RefreshTarget();
    seekVector = target - Object().Position2D();
    // The minus sign drives it away from the unit, while Face keeps the picture turned towards it.
    if (trigger) trigger->SetVelocity(-Unit(seekVector) * impulseSpeed * dt);
    if (animator) animator->PlayAnimation("Attack");
    Face();
    OnSeekerAttack();
}

void Seeker::RunUp(float dt) {
    if (trigger) trigger->SetVelocity(-Unit(seekVector) * impulseSpeed * dt);
    distance += impulseSpeed * dt;
    // With impulseSpeed 3 and steps of 0.02 s, each pass adds 0.06, so the default 0.8 is exceeded
    // on the 14th pass.
    if (!(distance > impulseDistance)) return;
    seekerState = SeekerState::attack;
    // The unit may have moved during the back-off, so the rush is aimed afresh.
    RefreshTarget();
    seekVector = target - Object().Position2D();
    if (trigger) trigger->SetVelocity(Unit(seekVector) * seekSpeed * dt);
    Face();
}

void Seeker::Rush(float dt) {
    // This uses the vector from the previous pass; the one worked out below steers the next pass,
    // so the seeker keeps following a moving unit.
    if (trigger) trigger->SetVelocity(Unit(seekVector) * seekSpeed * dt);
    RefreshTarget();
    seekVector = target - Object().Position2D();
    Face();
    // Squared length against squared radius 1: an offset of (0.6, 0.7) gives 0.85 and sets off the
    // blast.
    if (glm::dot(seekVector, seekVector) < 1) {
        // The state must change before Explode renews the contacts, because
        // ExecuteEnterTriggerAction hits only in the explosion state.
        seekerState = SeekerState::explosion;
        if (trigger) trigger->SetVelocity({0, 0});
        if (animator) animator->Object().SetActive(false);
        StartRoutine(Explode());
    }
}

Routine Seeker::Explode() {
    if (explosion) explosion->Object().SetActive(true);
    if (trigger) RefreshContacts(*trigger);
    co_await NextFrame{};
    // With no explosion animation the wait is for zero seconds, and the seeker goes after the
    // frame above.
    co_await Gameplay::WaitForGameTime(explosion ? explosion->GetCurrentAnimationLength() : 0);
    forDestroy = true;
}

void Seeker::ExecuteEnterTriggerAction(Body2D&, Character& character) {
    if (seekerState == SeekerState::explosion) {
        Items::ApplyItemHit(character, damage, item);
    } else if (seekerState == SeekerState::walk) {
        seekerState = SeekerState::pause;
        if (trigger) trigger->SetVelocity({0, 0});
        stateStartTime = Gameplay::GameNow();
        target = character.Object().Position2D();
        seekVector = target - Object().Position2D();
        seekedCharacter = &character;
        if (animator) {
            animator->PlayAnimation("Idle");
            animator->mirrorable = false;
        }
    }
}

void Mine::Describe(Schema<Mine>& schema) {
    schema.Base<Projectile>()
        .Field("spriteRenderer", &Mine::spriteRenderer)
        .Field("timerUI", &Mine::timerUI)
        .Field("explosion", &Mine::explosion)
        .Field("timeToExplode", &Mine::timeToExplode)
        .Field("liveTime", &Mine::liveTime);
}

void Mine::Setup(Items::Item& owner, Vec2 heading, float slide, float life) {
    item.Set(&owner);
    // Update does not renew this velocity; it only clears it once the slide is over.
    if (trigger) trigger->SetVelocity(heading * speed * Gameplay::GameDelta());
    liveTime = life;
    finalDistance = slide;
    startTime = Gameplay::GameNow();
}

void Mine::Update() {
    // Runs during the countdown too, so a mine touched while sliding still completes its slide.
    if (!inPlace) {
        distance += speed * Gameplay::GameDelta();
        if (distance > finalDistance) {
            inPlace = true;
            if (trigger) trigger->SetVelocity({0, 0});
        }
    }
    // Worked out on every pass, so SetLifeTime also affects a mine already lying there. Placed at
    // 20 with liveTime 10, it expires once the clock passes 30.
    if (Gameplay::GameNow() > startTime + liveTime && !exploding) forDestroy = true;
}

void Mine::ExecuteEnterTriggerAction(Body2D&, Character& character) {
    // True from the first touch on, so a unit entering during the countdown is hit at once, before
    // the blast.
    if (exploding) {
        HitWithoutPush(character, damage, item);
        return;
    }
    // The unit that sets it off is hurt only by the blast.
    exploding = true;
    explosionStartTime = Gameplay::GameNow();
    OnCountDownSound();
    StartRoutine(CountDown());
}

Routine Mine::CountDown() {
    while (Gameplay::GameNow() < explosionStartTime + timeToExplode) {
        // Started at 5 with timeToExplode 1, the dial shows 0.25 at 5.25. A timeToExplode of zero
        // never enters the loop, so there is no division by zero.
        if (timerUI) timerUI->SetFillAmount((Gameplay::GameNow() - explosionStartTime) / timeToExplode);
        co_await NextFrame{};
    }
    if (timerUI) timerUI->Object().SetActive(false);
    if (explosion) explosion->Object().SetActive(true);
    if (spriteRenderer) spriteRenderer->Object().SetActive(false);
    // Whoever stood inside through the countdown has already been announced; only a renewed
    // contact lets the blast reach them.
    if (trigger) RefreshContacts(*trigger);
    TriggerProjectileImpact(projectileName);
    co_await NextFrame{};
    co_await Gameplay::WaitForGameTime(explosion ? explosion->GetCurrentAnimationLength() : 0);
    forDestroy = true;
}

}  // namespace Drovenix::Weapons
