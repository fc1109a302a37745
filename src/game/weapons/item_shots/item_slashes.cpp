/*
 * Moves the sword items' slashes and makes them hit what they enter. Setup turns the slash, then
 * PlaceAhead records its item, raises the swing event and positions it. Every Update ends in Fly,
 * which sends the trigger along the object's right axis, so turning the object is all it takes to
 * steer. The broken sword's slash ends by a clock checked in Update, the fixed one's by a routine
 * begun in Start.
 */
#include "game/weapons/item_shots/item_slashes.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

#include "engine/core/random.h"
#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/character_remover.h"
#include "game/characters/stat.h"
#include "game/items/item.h"
#include "game/items/item_sounds.h"
#include "game/run/game_time.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<BrokenSwordSlash, FixedSwordSlash>();
const bool sounds = Items::ItemSounds::Add(ItemSlash::OnSlashSwing, "SwordSwing");

// Turns counter-clockwise for positive degrees: (1, 0) by 90 becomes (0, 1).
Vec2 Turned(Vec2 v, float degrees) {
    const float a = glm::radians(degrees);
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

// A template because the shared fields have to be described against each concrete slash's own
// schema.
template <class Slash>
void DescribeSlash(Schema<Slash>& schema) {
    schema.Field("animator", &Slash::animator)
        .Field("trigger", &Slash::trigger)
        .Field("speed", &Slash::speed)
        .Field("damage", &Slash::damage)
        .Field("startDistance", &Slash::startDistance);
}
}  // namespace

void ItemSlash::ExecuteEnterTriggerAction(Body2D&, Character& character) {
    Items::ApplyItemHit(character, damage, item);
}

void ItemSlash::PlaceAhead(Items::Item& owner, Vec2 direction) {
    item.Set(&owner);
    OnSlashSwing();
    // Uses the launch direction, not the slash's own heading, which may already be turned. An
    // owner at (3, 2) with direction (0, 1) and startDistance 1 puts it at (3, 3).
    const Vec2 at = owner.Object().Position2D() + startDistance * direction;
    Object().SetPosition(Vec3{at, owner.Object().Position().z});
}

void ItemSlash::Fly() {
    // Cleared on each call, so a holder who stops, or an item that is gone, leaves no old speed
    // behind.
    ownerSpeed = 0;
    if (const Items::Item* owner = item.item.Get())
        if (const Character* holder = owner->Owner()) {
            const Body2D* body = holder->Body();
            const Vec2 velocity = body ? body->Velocity() : Vec2{0, 0};
            // Velocity only decides whether the holder moves; the amount added is the speed stat.
            // With speed 6 and a stat of 4 the slash flies at 10.
            if (glm::dot(velocity, velocity) >= 1e-10f)
                if (const Gameplay::Stat* pace = holder->GetStat(Gameplay::Stat::StatType::speed))
                    ownerSpeed = pace->Value();
        }
    if (trigger) trigger->SetVelocity(Object().Right() * Gameplay::GameDelta() * (speed + ownerSpeed));
}

void BrokenSwordSlash::Describe(Schema<BrokenSwordSlash>& schema) {
    DescribeSlash(schema);
    schema.Field("duration", &BrokenSwordSlash::duration)
        .Field("changeDirectionTime", &BrokenSwordSlash::changeDirectionTime)
        .Field("changeDirectionAngle", &BrokenSwordSlash::changeDirectionAngle);
}

void BrokenSwordSlash::Setup(Items::Item& owner, Vec2 direction) {
    changeAngle = eng::Random::Range(changeDirectionAngle.x, changeDirectionAngle.y);
    // Half of the slashes start turned to the other side.
    if (!(eng::Random::Range(0.f, 1.f) < 0.5f)) changeAngle = -changeAngle;
    changeTime = eng::Random::Range(changeDirectionTime.x, changeDirectionTime.y);
    Object().SetRight(Turned(direction, changeAngle));
    PlaceAhead(owner, direction);
    startTime = lastChangeTime = Gameplay::GameNow();
}

void BrokenSwordSlash::Update() {
    const float now = Gameplay::GameNow();
    if (now > startTime + duration) {
        Gameplay::CharacterRemover::DestroyObject(Object());
    } else if (now > lastChangeTime + changeTime) {
        // It swings back and forth between its first heading and the launch direction.
        changeTime = eng::Random::Range(changeDirectionTime.x, changeDirectionTime.y);
        // The size of the angle stays as drawn in Setup; only the interval is redrawn. Drawn as
        // 30, the heading goes from 30 off the launch direction to 0, then back to 30.
        changeAngle = -changeAngle;
        Object().SetRight(Turned(Object().Right(), changeAngle));
        lastChangeTime = now;
    }
    Fly();
}

void FixedSwordSlash::Describe(Schema<FixedSwordSlash>& schema) { DescribeSlash(schema); }

void FixedSwordSlash::Setup(Items::Item& owner, Vec2 direction) {
    Object().SetRight(direction);
    PlaceAhead(owner, direction);
}

void FixedSwordSlash::Start() { StartRoutine(Last()); }

Routine FixedSwordSlash::Last() {
    // Read once as the routine begins; without an animator the length is 0.
    const float length = animator ? animator->GetCurrentAnimationLength() : 0;
    co_await Gameplay::WaitForGameTime(length);
    Gameplay::CharacterRemover::DestroyObject(Object());
}

}  // namespace Drovenix::Weapons
