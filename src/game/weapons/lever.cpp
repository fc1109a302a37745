/*
 * Each cooldown, slash objects are placed round the player and each swings its hit point along an
 * arc. Update keeps the last movement direction and decides when to attack. Attack places the
 * slashes and calls StartSlash, after which each slash moves itself in LateUpdate and switches
 * itself off when its time is up. Contacts of a slash's body and of the lever's own body both end
 * in DoDamage. Start takes the slashes' container off its parent, so Attack moves it to the lever
 * and OnDestroy has to destroy it.
 */
#include "game/weapons/lever.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/character_controller.h"
#include "game/common/vectors.h"
#include "game/run/game_time.h"
#include "game/run/tables/so_player_data.h"
#include "game/weapons/damage_rules.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<Lever, LeverSlash>();
const auto registeredTable = RegisterClass<SOLeverProgression>("SOLeverProgression");

constexpr float quarterTurn = 1.5707964f;
constexpr float eighthTurn = 0.7853982f;
}  // namespace

void LeverRow::Describe(Schema<LeverRow>& schema) {
    schema.Field("Damage", &LeverRow::Damage)
        .Field("AttackTime", &LeverRow::AttackTime)
        .Field("RegionRadius", &LeverRow::RegionRadius)
        .Field("RegionDistance", &LeverRow::RegionDistance)
        .Field("PushPower", &LeverRow::PushPower)
        .Field("PushTime", &LeverRow::PushTime);
}

void Lever::Describe(Schema<Lever>& schema) {
    schema.Base<HeldMeleeWeapon>()
        .Field("playerData", &Lever::playerData)
        .Field("extraTriggers", &Lever::extraTriggers)
        .Field("attackDelay", &Lever::attackDelay)
        .Field("progression", &Lever::progression)
        .Field("prestige", &Lever::prestige)
        .Field("slashesContainer", &Lever::slashesContainer)
        .Field("slashes", &Lever::slashes);
}

void Lever::SetLevel(int value) {
    const auto* stats = StoreLevel(progression, value, level);
    // With no row, or on an inactive lever, the fields below keep their previous values.
    if (!stats || !Object().ActiveInHierarchy()) return;
    const auto& row = *stats;
    damage = row.Damage;
    attackTime = row.AttackTime;
    PushPower = row.PushPower;
    PushTime = row.PushTime;
    // The row holds the plain radius, so the reach gathered by IncreaseAttackDistance is
    // multiplied in again; a new level would otherwise drop it. A radius of 0.6 with a factor of
    // 1.5 gives 0.9.
    if (trigger) trigger->Radius = row.RegionRadius * distanceFactor;
    for (const Ref<Body2D>& extra : extraTriggers)
        if (extra) extra->Radius = row.RegionRadius * distanceFactor;
    const float d = row.RegionDistance;
    // Right, left, up, down: slash i takes offset i, and slashes past the fourth keep their place.
    // The reach factor is left out because Attack applies it when it places the slashes.
    const Vec3 offsets[] = {{d, 0, 0}, {-d, 0, 0}, {0, d, 0}, {0, -d, 0}};
    for (std::size_t i = 0; i < std::min<std::size_t>(4, slashes.size()); ++i)
        if (slashes[i]) slashes[i]->Object().SetLocalPosition(offsets[i]);
}

void Lever::Start() {
    using Brackenspire::Data::Rarity;
    const bool mythic =
        playerData && !playerData->Weapons().empty() && playerData->Weapons().front().Rarity == Rarity::Mythic;
    // Mythic and prestige each double the single slash, so both together give 4. The count never
    // passes the four places that Attack lays out.
    slashCount = mythic ? (prestige ? 4 : 2) : (prestige ? 2 : 1);
    playerDirection = {1, 0, 0};
    // The distance of the first slash serves as the placing radius of them all.
    if (!slashes.empty() && slashes[0])
        distanceToPlayer = glm::distance(slashes[0]->Object().Position2D(), Object().Position2D());
    if (weapon) defaultRotation = weapon->LocalRotation();
    if (slashesContainer) slashesContainer->SetParent(nullptr);
    for (std::size_t i = 0; i < slashes.size(); ++i)
        if (slashes[i]) slashes[i]->Object().SetActive(false);
}

void Lever::OnDestroy() {
    if (slashesContainer) eng::Destroy(*slashesContainer);
}

void Lever::Update() {
    KeepAboveHolder();
    Character* holder = Owner();
    if (Body2D* body = holder ? holder->Body() : nullptr) {
        const Vec2 v = body->Velocity();
        // Below a speed of 0.00001 the old direction stays, so a standing player attacks the way
        // they last moved and Unit gets no near-zero vector.
        if (glm::dot(v, v) >= 1e-10f) {
            const Vec2 unit = Unit(v);
            playerDirection = Vec3{unit.x, unit.y, 0};
        }
    }
    // Worked out anew each frame, so a changed factor also counts for a cooldown already running.
    // An attackTime of 1 with factors 0.8, 1 and 0.5 gives 0.4 game seconds.
    const float cooldown = attackTime * AttackTimeFactor * pasiveAttackTimeFactor * ItemsCooldownFactor(*this);
    if (Gameplay::GameNow() > lastAttackTime + cooldown) {
        Attack();
        TriggerShootEvent(cooldown);
    }
}

void Lever::Attack() {
    const Vec2 at = Object().Position2D();
    if (slashesContainer) slashesContainer->SetPosition(at);
    lastAttackTime = Gameplay::GameNow();
    const float d = distanceToPlayer * distanceFactor;
    // Only the sign of x picks the sweep's sense; straight up or down has x 0 and counts as
    // rightward.
    const float dir = playerDirection.x >= 0 ? 1.0f : -1.0f;
    const Vec2 forward{playerDirection.x, playerDirection.y};
    const Vec2 side{-forward.y, forward.x};
    // Ahead, behind, left and right of the movement. Moving along (1, 0) makes side (0, 1), which
    // gives right, left, up, down, the same order as in SetLevel.
    const Vec2 places[] = {at + forward * d, at - forward * d, at + side * d, at - side * d};
    const int count = std::min<int>(slashCount, static_cast<int>(slashes.size()));
    for (int i = 0; i < count; ++i) {
        LeverSlash* slash = slashes[static_cast<std::size_t>(i)].Get();
        if (!slash) continue;
        // The place must be set before StartSlash, which reads the hit point's world position to
        // get its radius and start angle.
        slash->Object().SetPosition(places[i]);
        slash->StartSlash(dir, i);
    }
    AnnounceAttack();
    SwingOnce();
}

void Lever::ExecuteEnterTriggerAction(Body2D&, Character& triggeredCharacter) { DoDamage(triggeredCharacter); }

// Contacts are not merged, so a character touched by two slashes is struck twice. The damage is
// fixed at contact, while the name and push values are read when the hit lands. The character may
// be gone by then, hence the test inside the delayed call.
void Lever::DoDamage(Character& character) {
    if (OnLeverHit.HasSubscribers()) OnLeverHit(character);
    pasiveDamage = PasiveWeaponBonus(RunTerms::Of(*this));
    const float total = MeleeHitDamage(RunTerms::Of(*this), damage, pasiveDamage);
    Ref<Character> struck(&character);
    DelayedCall(this, attackDelay, [this, struck, total] {
        if (!struck) return;
        Gameplay::ApplyHit(*struck, Gameplay::Hit::FromWeapon(Name, total).Pushing(CanPush, PushTime, PushPower));
    });
}

// The reach factor multiplies: a bonus and its cancelling bring the reach back.
void Lever::IncreaseAttackDistance(float factor) {
    // The stored factor serves later levels and placements; the current radii are scaled directly.
    // A factor of 1.25 followed by 0.8 leads back to 1.
    distanceFactor *= factor;
    if (trigger) trigger->Radius *= factor;
    for (const Ref<Body2D>& extra : extraTriggers)
        if (extra) extra->Radius *= factor;
}

// The slashes.

void LeverSlash::Describe(Schema<LeverSlash>& schema) {
    schema.Field("lever", &LeverSlash::lever)
        .Field("trigger", &LeverSlash::trigger)
        .Field("slashTime", &LeverSlash::slashTime)
        .Field("slashTotalAngle", &LeverSlash::slashTotalAngle)
        .Field("trail", &LeverSlash::trail);
}

void LeverSlash::Awake() {
    if (trigger) triggerStartPosition = Vec2{trigger->LocalPosition().x, trigger->LocalPosition().y};
}

void LeverSlash::StartSlash(float dir, int index) {
    slashIndex = index;
    if (!trigger || !lever) return;
    // LateUpdate puts the hit point back here when the sweep ends, so that the next one starts
    // from the same rest position.
    triggerStartPosition = Vec2{trigger->LocalPosition().x, trigger->LocalPosition().y};
    triggerVector = trigger->Position2D() - lever->Object().Position2D();
    triggerDistance = glm::length(triggerVector);
    // Turned back 45° against `dir`: a hit point straight to the right (0°) gives -45° for +1 and
    // +45° for -1.
    startAngle = std::atan2(triggerVector.y, triggerVector.x) - dir * eighthTurn;
    direction = dir;
    Object().SetActive(true);
    trailClear = true;
    startTime = Gameplay::GameNow();
}

void LeverSlash::LateUpdate() {
    if (!trigger || !lever) return;
    const float now = Gameplay::GameNow();
    if (now > startTime + slashTime) {
        Object().SetActive(false);
        trigger->SetLocalPosition(Vec3{triggerStartPosition.x, triggerStartPosition.y, 0});
        return;
    }
    const float t = std::clamp((now - startTime) / slashTime, 0.0f, 1.0f);
    const float sweep = slashTotalAngle * 0.017453292f;
    // With a 90° sweep round 0°, direction +1 runs this from 90° to 0 on top of -45°, so the hit
    // point goes from +45° to -45°. Direction -1 runs it from -90° to 0 on top of +45°, which goes
    // from -45° to +45°.
    currentAngle = direction > 0 ? sweep * (1 - t) : sweep * t - quarterTurn;
    const float angle = startAngle + currentAngle;
    // Read every frame, so the arc travels with a moving lever.
    const Vec3 centre = lever->Object().Position();
    trigger->SetPosition(
        Vec3{centre.x + triggerDistance * std::cos(angle), centre.y + triggerDistance * std::sin(angle), centre.z});
    if (trailClear) {
        trailClear = false;
        if (trail) {
            // The drawn sweep is centred on the lever and faces the sweep's middle.
            SceneObject& look = *trail;
            look.SetPosition(Vec2{centre.x, centre.y});
            // The middle of the sweep, in degrees: -45 + 45 or 45 - 45, so 0 in both senses for
            // the case above.
            look.SetRotation((startAngle + direction * sweep * 0.5f) * 57.29578f);
            // A radius of 0.8 draws at scale 1, and below 0.4 the size stays at 0.5. The sign of
            // `direction` on the y scale mirrors the drawing for the opposite sweep.
            const float size = std::max(0.5f, triggerDistance / 0.8f);
            look.SetLocalScale(Vec3{size, size * direction, 1});
            if (auto* sheet = look.GetInChildren<Gameplay::Animator2D>(true)) {
                sheet->Setup();
                sheet->PlayAnimation("Slash");
            }
        }
    }
}

void LeverSlash::ExecuteEnterTriggerAction(Body2D&, Character& character) {
    if (lever) lever->DoDamage(character);
}

}  // namespace Drovenix::Weapons
