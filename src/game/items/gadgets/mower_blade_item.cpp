/*
 * Keeps a ring of blades turning around an item and rebuilds the whole ring whenever its count or
 * values change. BladeRing creates evenly spaced copies of a template and holds them in one list,
 * while each blade moves itself every frame and reports its hits. MowerBladeItem overrides
 * creation and destruction to stamp the time of each phase, and its Update switches between them;
 * ThresherItem builds once after a delay and has no off phase. Creation appends to the list, so
 * the old ring must be destroyed first.
 */
#include "game/items/gadgets/mower_blade_item.h"

#include <cmath>

#include "engine/animation/tween.h"
#include "game/characters/character.h"
#include "game/characters/movement/body2d.h"
#include "game/items/item_sounds.h"
#include "game/run/game_time.h"

namespace Drovenix::Items {

namespace {
const bool sounds0 = ItemSounds::Add(BladeRing::OnMowerBladeActivation, "MowerBlade");
const bool registered = RegisterClasses<MowerBlade, MowerBladeItem, ThresherItem>();
const auto registeredTable = RegisterClass<SOMowerBladeProgression>("SOMowerBladeProgression");
constexpr float FullTurn = 6.2831855f;
}  // namespace

void MowerBlade::Describe(Schema<MowerBlade>& schema) {
    schema.Field("body", &MowerBlade::body)
        .Field("localRotationSpeed", &MowerBlade::localRotationSpeed)
        .Field("globalRotationSpeed", &MowerBlade::globalRotationSpeed)
        .Field("damage", &MowerBlade::damage)
        .Field("offset", &MowerBlade::offset)
        .Field("angle", &MowerBlade::angle);
}

void MowerBlade::Setup(Item& owner, SceneObject& centreObject, int bladeCount, int index, float size,
                       float orbitRadius) {
    item.Set(&owner);
    centre = centreObject;
    radius = orbitRadius;
    // Spaces the blades evenly: with 4 blades, index 1 starts a quarter turn on, at about 1.57
    // radians. bladeCount must not be zero, which the loop in CreateBlades ensures.
    firstAngle = FullTurn / static_cast<float>(bladeCount) * static_cast<float>(index);
    // Needs the centre, radius and first angle set above; it puts the blade on its orbit without
    // waiting for the first Update.
    Place();
    Object().SetLocalScale(Vec3{1, 1, 1} * size);
    // Computed from a fixed base rather than the current radius, so repeated setups do not
    // compound the scale.
    if (body) body->Radius = bodyRadiusBase * size;
}

void MowerBlade::Place() {
    const SceneObject* around = centre.Get();
    if (!around) return;
    const float at = firstAngle + angle;
    const Vec2 position = around->Position2D() + radius * Vec2{std::cos(at), std::sin(at)} + offset;
    Object().SetPosition(Vec3{position.x, position.y, 0});
}

void MowerBlade::Update() {
    // A blade whose centre is gone stops where it is.
    if (!centre) return;
    const float dt = Gameplay::GameDelta();
    const SceneObject& around = *centre;
    const float at = firstAngle + angle;
    const Vec2 position = around.Position2D() + radius * Vec2{std::cos(at), std::sin(at)} + offset;
    // Advanced after the position is computed, so this step shows in the next frame. The orbit is
    // in radians, while the spin below is in degrees.
    angle += globalRotationSpeed * dt;
    Object().SetLocalRotation(Object().LocalRotation() + localRotationSpeed * dt);
    Object().SetPosition(Vec3{position.x, position.y, 0});
}

void MowerBlade::DestroyBlade() { eng::Destroy(Object()); }

void MowerBlade::ExecuteEnterTriggerAction(Body2D&, Character& character) { ApplyItemHit(character, damage, item); }

void BladeRing::Describe(Schema<BladeRing>& schema) {
    schema.Base<Item>()
        .Field("blade", &BladeRing::blade)
        .Field("count", &BladeRing::count)
        .Field("transistorScaleFactor", &BladeRing::transistorScaleFactor)
        .Field("damage", &BladeRing::damage)
        .Field("sizeFactor", &BladeRing::sizeFactor)
        .Field("spinRadius", &BladeRing::spinRadius);
}

void BladeRing::SetProjectilesAdded(int value) {
    projectilesAdded = value;
    // Both calls are virtual, so on a MowerBladeItem that is ready this also starts a fresh on
    // phase, even in the middle of a rest.
    DestroyBlades();
    CreateBlades();
}

bool BladeRing::CreateBlades() {
    if (!blade) return true;
    OnMowerBladeActivation();
    const int n = count + projectilesAdded;
    const float size = sizeFactor * TransistorScale;
    // Only the part of the scale above 1 widens the orbit. With spinRadius 3, scale 1.5 and factor
    // 2, the orbit is 3 + 0.5 * 2 = 4.
    const float orbit = spinRadius + (TransistorScale - 1) * transistorScaleFactor;
    for (int index = 0; index < n; ++index) {
        MowerBlade& copy = Instantiate(*blade, nullptr);
        copy.damage = damage;
        copy.Setup(*this, Object(), n, index, size, orbit);
        blades.emplace_back(copy);
    }
    return true;
}

void BladeRing::DestroyBlades() {
    for (auto it = blades.rbegin(); it != blades.rend(); ++it)
        if (MowerBlade* existing = it->Get()) existing->DestroyBlade();
    blades.clear();
}

void BladeRing::OnDestroy() { DestroyBlades(); }

void MowerBladeRow::Describe(Schema<MowerBladeRow>& schema) {
    schema.Field("BladeCount", &MowerBladeRow::BladeCount)
        .Field("EnabledTime", &MowerBladeRow::EnabledTime)
        .Field("DisabledTime", &MowerBladeRow::DisabledTime)
        .Field("Damage", &MowerBladeRow::Damage)
        .Field("SizeFactor", &MowerBladeRow::SizeFactor)
        .Field("SpinRadius", &MowerBladeRow::SpinRadius);
}
void MowerBladeItem::Describe(Schema<MowerBladeItem>& schema) {
    schema.Base<BladeRing>()
        .Field("progression", &MowerBladeItem::progression)
        .Field("enabledTime", &MowerBladeItem::enabledTime)
        .Field("disabledTime", &MowerBladeItem::disabledTime);
}

// Dates the last rest back by its full length, as if it were over. An ApplyRow that comes before
// Start undoes this: its DestroyBlades stamps the current time and its CreateBlades is refused, so
// a whole rest follows.
void MowerBladeItem::Awake() { lastDisabledTime = Gameplay::GameNow() - disabledTime; }

void MowerBladeItem::Start() {
    // Read before ready is set, because blade size and orbit depend on the scale.
    ReadTransistorScale();
    ready = true;
}

void MowerBladeItem::ApplyRow(const Row& row) {
    // Removes the old ring before the values change; once ready, the call at the end brings the
    // new one out at once with a full on phase.
    DestroyBlades();
    count = row.BladeCount;
    enabledTime = row.EnabledTime;
    disabledTime = row.DisabledTime;
    damage = row.Damage;
    sizeFactor = row.SizeFactor;
    spinRadius = row.SpinRadius;
    CreateBlades();
}

void MowerBladeItem::Update() {
    const float now = Gameplay::GameNow();
    if (bladesEnabled) {
        // The life factor stretches the on phase only: 4 seconds at a factor of 1.5 last 6. The
        // rest goes through AttackDue instead.
        if (now > lastEnabledTime + enabledTime * LifeTimeFactor) DestroyBlades();
    } else if (AttackDue(lastDisabledTime, disabledTime)) {
        CreateBlades();
    }
}

bool MowerBladeItem::CreateBlades() {
    if (!ready) return false;
    BladeRing::CreateBlades();
    bladesEnabled = true;
    lastEnabledTime = Gameplay::GameNow();
    return true;
}

void MowerBladeItem::DestroyBlades() {
    BladeRing::DestroyBlades();
    bladesEnabled = false;
    // Stamped even if no blades were out, so every call restarts the rest.
    lastDisabledTime = Gameplay::GameNow();
}

void ThresherItem::Describe(Schema<ThresherItem>& schema) { schema.Base<BladeRing>(); }

// Real time, so a paused clock does not hold the first blades back; the call
// does nothing once the item, or its owner's life, is gone.
void ThresherItem::Awake() {
    DelayedCall(this, 1.0, [self = Ref<ThresherItem>(this)] {
        ThresherItem* item = self.Get();
        if (!item) return;
        Character* holder = item->Owner();
        if (!holder || holder->Life() <= 0) return;
        // A change of added projectiles may have built a ring during the delay; without this the
        // item would carry two.
        item->DestroyBlades();
        item->CreateBlades();
    });
}

}  // namespace Drovenix::Items
