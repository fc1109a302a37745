/*
 * Fires bursts of bullets that hurt and poison the first character they touch. The weapon's Update
 * starts a burst once the cooldown is over, UseWeapon spreads it over delayed calls and Fire
 * copies and sizes one bullet. On contact the bullet applies its hit, has Infect hang a poison on
 * the character and bursts. The poison ticks on the game clock until it runs out or its carrier
 * dies or is disabled; a death leaves an area sized by the weapon. The infected flag ties these
 * together: it keeps a second poison off and drops the character from the weapon's targets.
 */
#include "game/weapons/infectator.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/character_controller.h"
#include "game/characters/states_controller.h"
#include "game/common/vectors.h"
#include "game/loot/chest.h"
#include "game/power_ups/power_up_factors.h"
#include "game/run/game_time.h"
#include "game/run/gameplay_stats.h"
#include "game/run/run.h"
#include "game/run/tables/so_player_data.h"
#include "game/weapons/damage_rules.h"
#include "game/weapons/projectile_weapon.h"
#include "game/weapons/shots/straight_bullet.h"
#include "game/weapons/shots/straight_shot.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<Infectator, InfectatorBullet, InfectationEffect>();
const auto registeredTable = RegisterClass<SOInfectatorProgression>("SOInfectatorProgression");

}  // namespace

void InfectatorRow::Describe(Schema<InfectatorRow>& schema) {
    schema.Field("Damage", &InfectatorRow::Damage)
        .Field("InfectationDamage", &InfectatorRow::InfectationDamage)
        .Field("ShootTime", &InfectatorRow::ShootTime)
        .Field("BulletSpeed", &InfectatorRow::BulletSpeed)
        .Field("ShootAngle", &InfectatorRow::ShootAngle)
        .Field("ScaleFactor", &InfectatorRow::ScaleFactor)
        .Field("InfectationTime", &InfectatorRow::InfectationTime);
}

// The poison.

void InfectationEffect::Describe(Schema<InfectationEffect>& schema) {
    schema.Field("infectationTime", &InfectationEffect::infectationTime)
        .Field("damageApplyTime", &InfectationEffect::damageApplyTime)
        .Field("virusDamageArea", &InfectationEffect::virusDamageArea)
        .Field("areaDuration", &InfectationEffect::areaDuration);
}

// The copy hangs under the character's object, so it moves with its carrier and goes inactive with
// it, which is what OnDisable reacts to. An infected character is refused outright: its running
// poison is neither renewed nor strengthened.
void Infect(const SceneObject& effect, Infectator* weapon, Character& character, float damage, float time,
            bool infectOnFirstContact) {
    if (character.Infected() || dynamic_cast<const Loot::DestructibleLoot*>(&character)) return;
    SceneObject& copy = Instantiate(effect, &character.Object());
    // Must come before Setup, which may drop an area at this object's position.
    copy.SetLocalPosition(Vec3{0, 0, 0});
    if (InfectationEffect* poison = copy.Get<InfectationEffect>())
        poison->Setup(weapon, character, damage, time, infectOnFirstContact);
}

// The damage is the amount of one tick and is not scaled by damageApplyTime: halving that interval
// doubles the number of ticks, not their size.
void InfectationEffect::Setup(Infectator* firing, Character& infected, float damage, float time,
                              bool infectOnFirstContact) {
    weapon = firing;
    character = &infected;
    infectationTime = time;
    damageBySecond = damage;
    infected.SetInfected(true);
    Gameplay::StartUnitColor(infected, Gameplay::Effect::Poison, Color{0, 1, 0, 1}, infectationTime, 1);
    infectationStartTime = Gameplay::GameNow();
    // The first tick comes one interval after the infection, not at the contact.
    nextDamageTime = infectationStartTime + damageApplyTime;
    if (infectOnFirstContact) CreateArea(0.5f);
    damageWatch = infected.OnThisCharacterDamaged.Subscribe(this, &InfectationEffect::HandleDamaged);
}

void InfectationEffect::Update() {
    Character* infected = character.Get();
    if (!infected) return;
    const float now = Gameplay::GameNow();
    // The end is checked before the tick, so a tick due on the same frame is dropped. A poison
    // begun at 10 with a time of 3 and an interval of 1 may tick at 11.01 and 12.02, and ends on
    // the first frame past 13.
    if (now > infectationStartTime + infectationTime) {
        Gameplay::StopUnitColor(*infected, Gameplay::Effect::Poison);
        infected->SetInfected(false);
        End();
        return;
    }
    if (!(now > nextDamageTime)) return;
    // Counted from now and not from the missed moment: after a long frame there is one tick, not
    // several to catch up.
    nextDamageTime = now + damageApplyTime;
    const RunTerms terms = RunTerms::Of(*this);
    // An enemies' bonus of 1, 4 a tick, a damage bonus of 1.5 and an enemies' factor of 2 give -(1
    // + 6) * 2 = -14, before DamageBonusPercent. The terms are read anew at each tick.
    const float change = -(terms.enemiesBonus + damageBySecond * terms.damageBonus) * terms.enemiesFactor *
                         PowerUps::Punchout::DamageBonusPercent;
    // The poison can outlast its weapon; the hit then goes out without a weapon name but still
    // with the weapon type set below.
    Ref<Infectator> firing = weapon;
    // The tick counts as damage, negative like every other blow of the
    // weapon: a positive one would cancel its hits in the total.
    Gameplay::Hit hit = firing ? Gameplay::Hit::FromWeapon(firing->Name, change) : Gameplay::Hit::Of(change);
    hit.weapon = WeaponType::Infectator;
    // Kept last: a lethal tick can come back through HandleDamaged, which ends this effect.
    Gameplay::ApplyHit(*infected, hit);
}

// A death is announced twice; the area is left once.
void InfectationEffect::HandleDamaged(float life, float) {
    // End resets the subscription, so an inactive one doubles as the mark that the area was
    // already left.
    if (life > 0 || !damageWatch.Active()) return;
    CreateArea(areaDuration);
    End();
}

// The area has no parent, so it outlives both the poison and its carrier. If the weapon is gone it
// keeps its template's size.
void InfectationEffect::CreateArea(float duration) {
    if (!virusDamageArea) return;
    Gameplay::DamageArea& area = Instantiate(*virusDamageArea, nullptr);
    area.weapon = weapon.Get();
    area.SetDuration(duration);
    area.Object().SetPosition(Object().Position2D());
    if (weapon) weapon->SizeArea(area);
}

// Clearing the character makes Update return at once and leaves OnDisable no tint to remove,
// should either still run before the object is gone.
void InfectationEffect::End() {
    damageWatch.Reset();
    character = nullptr;
    eng::Destroy(Object());
}

// Its carrier went back to the pool: the unit comes back clean elsewhere.
void InfectationEffect::OnDisable() {
    // Only the tint is taken off here; the infected flag is left as it is.
    if (Character* carrier = character.Get()) Gameplay::StopUnitColor(*carrier, Gameplay::Effect::Poison);
    damageWatch.Reset();
    // Destruction can itself disable the object, so one already being destroyed is not destroyed
    // again.
    if (!Object().IsDestroying()) eng::Destroy(Object());
}

// The weapon.

void Infectator::Describe(Schema<Infectator>& schema) {
    schema.Base<AimedGun>()
        .Field("progression", &Infectator::progression)
        .Field("infectationTime", &Infectator::infectationTime)
        .Field("shotAudio", &Infectator::shotAudio);
}

void Infectator::SetLevel(int value) {
    const auto* stats = StoreLevel(progression, value, level);
    // Without a row, or while the weapon is inactive, the figures in use stay as they were.
    if (!stats || !Object().ActiveInHierarchy()) return;
    const auto& row = *stats;
    ApplyShotRow(row);
    InfectationDamage = row.InfectationDamage;
    scaleFactor = row.ScaleFactor;
    infectationTime = row.InfectationTime;
}

// Reads the unscaled sizes from the templates once. Fire and SizeArea multiply these bases afresh
// for each copy, so a change of scale never builds on an earlier one.
void Infectator::Awake() {
    auto* bullet = dynamic_cast<InfectatorBullet*>(projectile.Get());
    if (!bullet) return;
    if (Gameplay::Animator2D* look = bullet->Animator()) ProjectileScaleFactorBase = look->ScaleFactor();
    if (Body2D* body = bullet->Trigger()) ProjectilRadioBase = body->Radius;
    if (SpriteRenderer* look = bullet->Visuals()) lookScaleBase = look->Object().LocalScale();
    // The area's template is reached through the bullet's poison template. Where a link is
    // missing, the bases keep the defaults of their declarations.
    const SceneObject* effect = bullet->InfectationEffectTemplate();
    const InfectationEffect* poison = effect ? effect->Get<InfectationEffect>() : nullptr;
    if (Gameplay::DamageArea* area = poison ? poison->VirusDamageArea() : nullptr) {
        if (Gameplay::Animator2D* look = area->Animator()) AreaScaleFactorBase = look->ScaleFactor();
        if (Body2D* body = area->Trigger()) AreaRadioBase = body->Radius;
    }
}

void Infectator::SizeArea(Gameplay::DamageArea& area) const {
    const float size = scaleFactor * ProjectileScale;
    if (Body2D* body = area.Trigger()) body->Radius = AreaRadioBase * size;
    if (Gameplay::Animator2D* look = area.Animator()) look->SetScaleFactor(AreaScaleFactorBase * size);
}

void Infectator::Start() {
    AimedGun::Start();
    disabledObjetives.Clear();
}

void Infectator::Update() {
    Character* holder = Owner();
    if (Body2D* body = holder ? holder->Body() : nullptr) {
        const Vec2 v = body->Velocity();
        // Compares the squared speed, so it passes from 0.00001 units a second up. A standing
        // holder keeps its last heading, and Unit is not asked for the direction of a zero vector.
        if (glm::dot(v, v) >= 1e-10f) {
            ownerVector = v;
            const Vec2 unit = Unit(v);
            playerDirection = Vec3{unit.x, unit.y, 0};
            if (trigger) trigger->Object().SetPosition(Object().Position2D() + unit * distanceToPlayer);
        }
    }
    if (!holder || holder->Life() <= 0) return;
    // Items shorten or lengthen the wait only for a holder that is not an enemy.
    const float factor = holder->IsEnemy() ? 1 : ItemsCooldownFactor(*this);
    const float cooldown = shootTime * AttackTimeFactor * factor;
    // UseWeapon sets lastShootTime as the burst begins, so the cooldown also runs while later
    // shots of the burst are still waiting.
    if (Gameplay::GameNow() > lastShootTime + cooldown) {
        TriggerShootEvent(cooldown);
        UseWeapon(ProjectilesAdded + projectileCount);
    }
    if (weaponPivot) {
        // A holder with a negative x scale is mirrored, so the pivot's heading is reversed to
        // match.
        const float side = holder->Object().LocalScale().x >= 0 ? 1.0f : -1.0f;
        weaponPivot->SetRight(Unit(ownerVector) * side);
    }
}

// Each shot of the burst has a slot, burstTime apart. With a count of 5 and 3 targets held, slots
// 0 to 2 go to the targets, nearest first, and slots 3 and 4 fly straight ahead. With more targets
// than shots only the nearest are looked at.
void Infectator::UseWeapon(int count) {
    const int held = static_cast<int>(objetives.Size());
    noTargetProjectiles = count - held;
    orderedObjetives.assign(objetives.begin(), objetives.end());
    SortNearestFirst(orderedObjetives);
    for (int k = 0; k < std::min(count, held); ++k) {
        const Ref<Character>& aimed = orderedObjetives[static_cast<std::size_t>(k)];
        // Such a target's slot stays empty: no other target moves up and no straight shot replaces
        // it.
        if (!aimed || !aimed->Object().ActiveInHierarchy() || aimed->Infected()) {
            if (aimed) disabledObjetives.Add(*aimed);
            continue;
        }
        // Held as a Ref because the target may be gone when the delay ends; that slot then fires
        // nothing. Infection is not checked again at that point.
        Ref<Character> target = aimed;
        DelayedCall(this, burstTime * k, [this, target] {
            if (target) Fire(target.Get());
        });
    }
    for (int i = held; i < count; ++i) DelayedCall(this, burstTime * i, [this] { Fire(nullptr); });
    for (const Ref<Character>& gone : disabledObjetives) objetives.RemoveId(gone.Id());
    disabledObjetives.Clear();
    lastShootTime = Gameplay::GameNow();
}

void Infectator::Fire(Character* target) {
    auto* model = dynamic_cast<InfectatorBullet*>(projectile.Get());
    if (!model) return;
    InfectatorBullet& bullet = Instantiate(*model, nullptr);
    SceneObject* spawn = bulletSpawnPoint.Get();
    // Placed before SetupProjectile, which takes the aim from the bullet's own position to the
    // target.
    bullet.Object().SetPosition(spawn ? spawn->Position() : Object().Position());
    const float size = scaleFactor * ProjectileScale;
    if (Body2D* body = bullet.Trigger()) body->Radius = ProjectilRadioBase * size;
    if (Gameplay::Animator2D* look = bullet.Animator()) look->SetScaleFactor(ProjectileScaleFactorBase * size);
    if (SpriteRenderer* look = bullet.Visuals()) look->Object().SetLocalScale(lookScaleBase * size);
    // Without a target the shot follows ownerVector, which starts as (1, 0): a holder that has not
    // moved yet fires to the right.
    if (target)
        bullet.SetupProjectile(this, target->Object());
    else
        bullet.SetupProjectile(this, Vec3{ownerVector.x, ownerVector.y, 0});
    if (shotAudio) shotAudio->PlayOneShot(shotAudio->ClipName());
}

// Targets stay while they lie in the cone ahead along the movement.
void Infectator::ExecuteTriggerAction(Body2D&, Character& character) {
    KeepInAimCone(character, Vec2{playerDirection.x, playerDirection.y}, shootAngle, targetVector);
}

// The shot.

void InfectatorBullet::Describe(Schema<InfectatorBullet>& schema) {
    schema.Base<Projectile>()
        .Field("animator", &InfectatorBullet::animator)
        .Field("body", &InfectatorBullet::body)
        .Field("infectationEffect", &InfectatorBullet::infectationEffect)
        .Field("maxDistance", &InfectatorBullet::maxDistance)
        .Field("useExplosionAnimation", &InfectatorBullet::useExplosionAnimation);
}

void InfectatorBullet::SetupProjectile(Infectator* firing, const SceneObject& target) {
    infectator = firing;
    weapon = firing;
    direction = Unit(target.Position2D() - Object().Position2D());
    Object().SetRight(direction);
    distance = 0;
}

void InfectatorBullet::SetupProjectile(Infectator* firing, Vec3 heading) {
    infectator = firing;
    weapon = firing;
    direction = Vec2{heading.x, heading.y};
    Object().SetRight(direction);
    distance = 0;
}

void InfectatorBullet::Update() {
    Body2D* own = trigger.Get();
    // The object lives on until its burst has played, so it is held still on each of those frames.
    if (exploding) {
        if (own) {
            own->SetVelocity({0, 0});
            own->movableTrigger = false;
        }
        return;
    }
    // A shot that uses up its range is spent without a burst, an area or an infection.
    if (FlyStraight(*this, distance, ProjectileSpeedFactor(weapon.Get()), maxDistance)) forDestroy = true;
}

void InfectatorBullet::ExecuteEnterTriggerAction(Body2D&, Character& character) {
    // Explode sets this before its first wait, so characters touched while the burst plays are
    // neither hurt nor infected.
    if (exploding) return;
    Infectator* firing = infectator.Get();
    const float change = WeaponHitDamage(RunTerms::Of(*this), damage, false);
    Gameplay::Hit hit = firing ? Gameplay::Hit::FromWeapon(firing->Name, change) : Gameplay::Hit::Of(change);
    hit.weapon = WeaponType::Infectator;
    Gameplay::ApplyHit(character, hit);
    // The poison's strength and time are read from the weapon, so a bullet whose weapon is gone
    // still hurts but does not infect.
    if (infectationEffect && firing) {
        const RunTerms terms = RunTerms::Of(*this);
        // Positive here, as the tick negates it. A player's bonus of 2, an InfectationDamage of 4,
        // a damage bonus of 1.5 and a player's factor of 1 give 2 + 6 = 8, before
        // DamageBonusPercent.
        const float poison = (terms.playerBonus + firing->InfectationDamage * terms.damageBonus) * terms.playerFactor *
                             PowerUps::Punchout::DamageBonusPercent;
        Infect(*infectationEffect, firing, character, poison, firing->InfectationTime(), true);
    }
    StartRoutine(Explode());
}

Routine InfectatorBullet::Explode() {
    Gameplay::Animator2D* look = animator.Get();
    if (useExplosionAnimation && look) {
        // Hidden only when the animator sits on another object; otherwise this would switch off
        // the burst itself.
        if (visuals && &visuals->Object() != &look->Object()) visuals->Object().SetActive(false);
        look->Object().SetActive(true);
        look->Setup();
        look->PlayAnimation("Explosion");
    }
    exploding = true;
    if (body) body->SetEnabled(false);
    const float start = Gameplay::GameNow();
    // Read after PlayAnimation, so it is the burst's length. Without a burst it is 0, the wait is
    // skipped and the shot is spent at once.
    const float length = useExplosionAnimation && look ? look->GetCurrentAnimationLength() : 0;
    OnExplosionEvent();
    while (Gameplay::GameNow() - start < length) co_await NextFrame{};
    forDestroy = true;
}

}  // namespace Drovenix::Weapons
