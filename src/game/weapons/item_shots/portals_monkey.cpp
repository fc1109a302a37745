/*
 * Moves a shot along a straight line and fades its sprite at both ends. Setup has to run first, as
 * it supplies the item, push values, heading and length that Update counts against. Update adds
 * its steps up in `distance`, and Fade turns the time since `fadeStart` into alpha.
 */
#include "game/weapons/item_shots/portals_monkey.h"

#include <algorithm>

#include "game/characters/character.h"
#include "game/characters/hit.h"
#include "game/run/game_time.h"
#include "game/weapons/damage_rules.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<PortalsMonkey>();
}  // namespace

void PortalsMonkey::Describe(Schema<PortalsMonkey>& schema) {
    schema.Base<Projectile>()
        .Field("spriteRenderer", &PortalsMonkey::spriteRenderer)
        .Field("fadeTime", &PortalsMonkey::fadeTime)
        .Field("distanceToFade", &PortalsMonkey::distanceToFade);
}

void PortalsMonkey::Setup(Items::Item& owner, CrossDirection heading, float length) {
    item.Set(&owner);
    pushTime = owner.PushTime;
    pushPower = owner.PushPower;
    direction = heading;
    maxDistance = length;
    distance = 0;
    fadeStart = Gameplay::GameNow();
    Fade();
}

void PortalsMonkey::Fade() {
    if (!spriteRenderer) return;
    // With a fadeTime of zero there is no ramp: the sprite is opaque during the run and clear once
    // `fading` is set.
    const float t = fadeTime > 0 ? std::clamp((Gameplay::GameNow() - fadeStart) / fadeTime, 0.f, 1.f) : 1;
    Color color = Color::White();
    color.a = fading ? 1 - t : t;
    spriteRenderer->color = color;
}

void PortalsMonkey::Update() {
    if (forDestroy) return;
    const float step = speed * Gameplay::GameDelta();
    distance += step;
    if (trigger) {
        trigger->SetVelocity(Along(direction) * step);
        trigger->movableTrigger = true;
    }
    // With maxDistance 10 and distanceToFade 1 this opens past 9, and the shot is spent past 10.
    // `fading` keeps the event to a single raise, and the new fadeStart restarts the ramp for the
    // way out.
    if (!fading && distance > maxDistance - distanceToFade) {
        fading = true;
        fadeStart = Gameplay::GameNow();
        OnMonkeyReachingEnd();
    }
    Fade();
    if (distance > maxDistance) forDestroy = true;
}

void PortalsMonkey::ExecuteEnterTriggerAction(Body2D&, Character& character) {
    // The monkey shoves whatever it runs into, whether the pistol pushes or not.
    Gameplay::ApplyHit(character, Gameplay::Hit::FromItem(item.name, ItemHitDamage(RunTerms::Of(*this), damage, true))
                                      .Pushing(true, pushTime, pushPower));
}

}  // namespace Drovenix::Weapons
