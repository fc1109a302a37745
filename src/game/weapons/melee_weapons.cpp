/*
 * Gives melee weapons their blows, by two routes. The region weapon picks its victims in Update,
 * through Attack, and leaves them in newObjetives; LateUpdate sees that set filled, lets HitAll
 * deal or schedule the hits, and empties it. The sword picks no victims here: its Update starts a
 * coroutine that spawns flying cuts from a template and spaces them in game time. Both push their
 * trigger area ahead of a moving owner, read their numbers from level rows through ApplyRegionRow,
 * and announce attacks through the shared base.
 */
#include "game/weapons/melee_weapons.h"

#include <glm/geometric.hpp>

#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/character_controller.h"
#include "game/common/vectors.h"
#include "game/run/game_time.h"
#include "game/weapons/damage_rules.h"

namespace Drovenix::Weapons {

namespace {
// Registration happens as these namespace-scope constants are initialised, so no function here has
// to call it.
const bool registered = RegisterClasses<RegionMeleeWeapon, SwordWeapon>();
const auto registeredRegionTable = RegisterClass<SORegionMeleeWeaponProgression>("SORegionMeleeWeaponProgression");
const auto registeredSwordTable = RegisterClass<SOSwordWeaponProgression>("SOSwordWeaponProgression");

// Compared with dot(v, v), so it is a squared speed: about 0.00001 units per second. Anything
// slower counts as standing, which keeps Unit from being asked for the direction of a velocity
// that has none.
constexpr float movingSquared = 9.9999994e-11f;

/// Writes the columns both melee tables share; false when the weapon is inactive.
template <class Row>
bool ApplyRegionRow(MeleeWeapon& weapon, const Row& row) {
    // Nothing is written to an inactive weapon, and the false result also lets the sword leave its
    // slashes alone.
    if (!weapon.Object().ActiveInHierarchy()) return false;
    weapon.damage = row.Damage;
    weapon.attackTime = row.AttackTime;
    row.areaAndPush.WriteTo(weapon);
    return true;
}
}  // namespace

void RegionMeleeRow::Describe(Schema<RegionMeleeRow>& schema) {
    // The area and push columns reach through areaAndPush into its members, so a row has flat
    // columns although the struct nests them.
    schema.Field("Damage", &RegionMeleeRow::Damage)
        .Field("AttackTime", &RegionMeleeRow::AttackTime)
        .Field("RegionRadius", &RegionMeleeRow::areaAndPush, &AreaAndPush::regionRadius)
        .Field("RegionPosition", &RegionMeleeRow::areaAndPush, &AreaAndPush::regionPosition)
        .Field("PushPower", &RegionMeleeRow::areaAndPush, &AreaAndPush::pushPower)
        .Field("PushTime", &RegionMeleeRow::areaAndPush, &AreaAndPush::pushTime);
}

void SwordRow::Describe(Schema<SwordRow>& schema) {
    schema.Base<RegionMeleeRow>().Field("Slashes", &SwordRow::Slashes);
}

// What the melee weapons share.

void MeleeWeapon::Describe(Schema<MeleeWeapon>& schema) {
    schema.Base<Weapon>()
        .Field("damage", &MeleeWeapon::damage)
        .Field("attackTime", &MeleeWeapon::attackTime)
        .Field("weapon", &MeleeWeapon::weapon)
        .Field("rotationAngle", &MeleeWeapon::rotationAngle);
}

void MeleeWeapon::AnnounceAttack() const {
    // The name is turned into a string only when somebody listens.
    if (OnRegionMeleeAttack.HasSubscribers()) OnRegionMeleeAttack(std::string(NameOf(Name)));
}

void MeleeWeapon::Swing(float duration) {
    if (!weapon) return;
    // The second half of the swing runs later, so the callback holds its own Ref and copies of the
    // numbers and never touches this weapon object. With rest 0, rotationAngle 90 and duration
    // 0.3, the drawn weapon turns to -90 in 0.15 and back to 0 in another 0.15.
    Ref<SceneObject> held = weapon;
    const float rest = defaultRotation;
    const float half = duration * 0.5f;
    LocalRotateTo(*weapon, rest - rotationAngle, half, RotateMode::Beyond360).OnComplete([held, rest, half] {
        if (held) LocalRotateTo(*held, rest, half);
    });
}

// A melee weapon held in sight.

void HeldMeleeWeapon::Describe(Schema<HeldMeleeWeapon>& schema) {
    schema.Base<MeleeWeapon>()
        .Field("weaponSprite", &HeldMeleeWeapon::weaponSprite)
        .Field("rotationTime", &HeldMeleeWeapon::rotationTime)
        .Field("spriteOrderOffset", &HeldMeleeWeapon::spriteOrderOffset);
}

void HeldMeleeWeapon::KeepAboveHolder() {
    const Character* holder = Owner();
    if (weaponSprite && holder && holder->spriteRenderer)
        weaponSprite->order = holder->spriteRenderer->order + spriteOrderOffset;
}

// The region weapon.

void RegionMeleeWeapon::Describe(Schema<RegionMeleeWeapon>& schema) {
    schema.Base<HeldMeleeWeapon>()
        .Field("statType", &RegionMeleeWeapon::statType)
        .Field("speedEffectDuration", &RegionMeleeWeapon::speedEffectDuration)
        .Field("attackDelay", &RegionMeleeWeapon::attackDelay)
        .Field("playerOriented", &RegionMeleeWeapon::playerOriented)
        .Field("progression", &RegionMeleeWeapon::progression)
        .Field("animationType", &RegionMeleeWeapon::animationType)
        .Field("animator", &RegionMeleeWeapon::animator)
        .Field("animationDelay", &RegionMeleeWeapon::animationDelay)
        .Field("ownerAnimation", &RegionMeleeWeapon::ownerAnimation)
        .Field("hasSlash", &RegionMeleeWeapon::hasSlash)
        .Field("slash", &RegionMeleeWeapon::slash)
        .Field("slashAnimator", &RegionMeleeWeapon::slashAnimator);
}

void RegionMeleeWeapon::SetLevel(int value) {
    if (const auto* row = StoreLevel(progression, value, level)) ApplyRegionRow(*this, *row);
}

void RegionMeleeWeapon::Start() {
    // Puts the last attack one attackTime in the past: with cooldown factors of 1 or less, the
    // first attack needs no waiting, only an objective.
    lastAttackTime = -attackTime;
    if (trigger) distanceToPlayer = glm::distance(trigger->Object().Position(), Object().Position());
    // Swing always returns to this angle, so it has to be read before the first swing turns the
    // weapon.
    if (animationType == AnimationType::byCode && weapon) defaultRotation = weapon->LocalRotation();
    // Without a parent the slash stays where HitAll puts it instead of moving along with the
    // weapon.
    if (hasSlash && slash) slash->SetParent(nullptr);
}

void RegionMeleeWeapon::OnDestroy() {
    // The slash was detached in Start, so it no longer goes away with its former parent and has to
    // be destroyed here.
    if (slash) eng::Destroy(*slash);
}

void RegionMeleeWeapon::Update() {
    Character* holder = Owner();
    if (animationType == AnimationType::byCode) KeepAboveHolder();
    Body2D* body = holder ? holder->Body() : nullptr;
    if (playerOriented && body && trigger) {
        const Vec2 v = body->Velocity();
        if (glm::dot(v, v) >= movingSquared) {
            const Vec2 unit = Unit(v);
            playerDirection = Vec3{unit.x, unit.y, 0};
            // The distance is measured anew before each move, so the area changes direction but
            // keeps its distance from the weapon. While the owner stands still, the area stays
            // where it was left.
            distanceToPlayer = glm::distance(trigger->Object().Position2D(), Object().Position2D());
            trigger->Object().SetPosition(Object().Position2D() + unit * distanceToPlayer);
        }
    }
    if (objetives.Empty()) return;
    // Enemy owners get no item bonus. For a player with attackTime 2, AttackTimeFactor 0.5 and an
    // item factor of 0.8, the cooldown is 0.8 game seconds.
    const float factor = holder && holder->IsEnemy() ? 1 : ItemsCooldownFactor(*this);
    if (Gameplay::GameNow() > lastAttackTime + attackTime * AttackTimeFactor * factor) Attack();
}

// Hit are the objectives whose centres lie within the area's radius.
void RegionMeleeWeapon::Attack() {
    if (!trigger) return;
    // Distances are compared squared, which saves the roots. With a radius of 3 the limit is 9: a
    // unit offset by (2, 2) measures 8 and is hit, one at exactly (3, 0) measures 9 and is not.
    minDistance = trigger->Radius * trigger->Radius;
    newObjetives.Clear();
    const Vec2 centre = trigger->Center();
    for (const Ref<Character>& candidate : objetives) {
        if (!candidate || !candidate->Targeteable) continue;
        const Body2D* body = candidate->Body();
        if (!body) continue;
        const Vec2 apart = body->Center() - centre;
        dist = glm::dot(apart, apart);
        if (dist >= minDistance) continue;
        // Set only on a hit. A sweep that reaches nobody leaves the cooldown expired, so the next
        // Update with objectives tries again at once.
        lastAttackTime = Gameplay::GameNow();
        newObjetives.Add(*candidate);
        Animate();
        if (!ownerAnimation.empty() && Owner() && Owner()->Controller())
            if (Gameplay::Animator2D* look = Owner()->Controller()->GetAnimator())
                look->PlayOneAndThenPlay(ownerAnimation, look->CurrentAnimationName());
    }
    // Narrows the objectives to the units just hit. HitAll takes its list from this set, and the
    // delayed hits look their unit up in it again before they land.
    objetives.Clear();
    for (const Ref<Character>& hit : newObjetives)
        if (hit) objetives.Add(*hit);
}

void RegionMeleeWeapon::Animate() {
    if (animationType == AnimationType::byCode && weapon) {
        SwingOnce();
    } else if (animationType == AnimationType::ByAnimator2D && animator) {
        Ref<Gameplay::Animator2D> look = animator;
        // The delayed call keeps its own Ref to the animator and tests it, since the animator may
        // be gone once animationDelay has passed.
        DelayedCall(this, animationDelay, [look] {
            if (look) look->PlayOneAndThenPlay("Attack", "Idle");
        });
    }
}

void RegionMeleeWeapon::LateUpdate() {
    // A filled newObjetives is the signal that Attack hit something. Clearing it after HitAll
    // makes one attack land once.
    if (newObjetives.Empty()) return;
    HitAll();
    newObjetives.Clear();
}

void RegionMeleeWeapon::HitAll() {
    AnnounceAttack();
    Ref<Character> slashTarget;
    const float factor = Owner() && Owner()->IsEnemy() ? 1 : ItemsCooldownFactor(*this);
    // Hits may be applied inside the loop, so it walks a copy that stays valid even if a hit
    // changes objetives.
    std::vector<Ref<Character>> struck(objetives.begin(), objetives.end());
    for (const Ref<Character>& c : struck) {
        if (!c) continue;
        if (statType != Gameplay::Stat::StatType::life) {
            // A scream passes over enemies, and isPlayerTriggered keeps this weapon from starting
            // a second slow before its first has run out.
            if (c->IsEnemy() || isPlayerTriggered) continue;
            isPlayerTriggered = true;
            // Counts the slows now acting on the unit, since several weapons can slow it at once.
            // The stat hit below lands immediately; attackDelay is not used on this path.
            ++c->AreaCount[Gameplay::DamageArea::AreaType::SlowingScream];
            Gameplay::ApplyHit(*c, Gameplay::Hit::Of(-damage).On(statType).Pushing(true, PushTime, PushPower));
            const auto stat = statType;
            // The slowed unit owns the call that gives its speed back, so the
            // speed comes back however the weapon ends meanwhile.
            Ref<RegionMeleeWeapon> self(this);
            DelayedCall(c.Get(), speedEffectDuration, [self, c, stat] {
                if (self) self->isPlayerTriggered = false;
                if (!c) return;
                int& count = c->AreaCount[Gameplay::DamageArea::AreaType::SlowingScream];
                if (count > 0) --count;
                // Speed returns only with the last slow. If two weapons overlap, the count goes 1,
                // 2; the first call to expire brings it to 1 and restores nothing, the second
                // brings it to 0 and does.
                if (count == 0)
                    if (const Gameplay::Stat* speed = c->GetStat(Gameplay::Stat::StatType::speed))
                        Gameplay::ApplyHit(*c, Gameplay::Hit::Of(speed->MaxValue()).On(stat));
            });
            continue;
        }
        if (c->IsEnemy()) {
            // Damage to an enemy is fixed now, at the swing, while damage to a player-side unit is
            // worked out below when the delayed hit lands.
            const float change = MeleeHitDamage(RunTerms::Of(*this), damage, 0);
            TriggerShootEvent(attackTime * AttackTimeFactor * factor);
            DelayedCall(this, attackDelay, [this, c, change] {
                // The unit must still exist and still be an objective when the delay ends; one
                // that has left the set by then takes no damage.
                if (!c || !objetives.Contains(*c)) return;
                Gameplay::ApplyHit(
                    *c, Gameplay::Hit::FromWeapon(Name, change).On(statType).Pushing(CanPush, PushTime, PushPower));
            });
        } else {
            DelayedCall(this, attackDelay, [this, c] {
                if (c && objetives.Contains(*c))
                    Gameplay::ApplyHit(*c, Gameplay::Hit::Of(EnemyHitDamage(RunTerms::Of(*this), damage)).On(statType));
            });
        }
        // Overwritten by each unit that gets this far, so the single slash effect goes to the last
        // one struck. Screams continue before this line and show no slash.
        slashTarget = c;
    }
    if (hasSlash && slash && slashAnimator && slashTarget) {
        Ref<SceneObject> effect = slash;
        Ref<Gameplay::Animator2D> look = slashAnimator;
        Ref<Character> holder(Owner());
        DelayedCall(this, attackDelay, [effect, look, holder, slashTarget] {
            if (!effect || !look || !slashTarget) return;
            // The position is read when the delay ends, so the slash appears where the unit is
            // then, pointing away from the holder. Without a holder it keeps its previous
            // direction.
            effect->SetPosition(slashTarget->Object().Position2D());
            if (holder) effect->SetRight(Unit(slashTarget->Object().Position2D() - holder->Object().Position2D()));
            look->PlayOneAndThenPlay("slash", "idle");
        });
    }
}

// The sword.

void SwordWeapon::Describe(Schema<SwordWeapon>& schema) {
    schema.Base<MeleeWeapon>()
        .Field("slashTemplate", &SwordWeapon::slashTemplate)
        .Field("slashes", &SwordWeapon::slashes)
        .Field("slashStartDistance", &SwordWeapon::slashStartDistance)
        .Field("slashSpace", &SwordWeapon::slashSpace)
        .Field("slashInterval", &SwordWeapon::slashInterval)
        .Field("slashAngle", &SwordWeapon::slashAngle)
        .Field("progression", &SwordWeapon::progression);
}

void SwordWeapon::SetLevel(int value) {
    const auto* row = StoreLevel(progression, value, level);
    // The combo's length changes only if the shared columns were written too, so a level row is
    // applied as a whole or not at all.
    if (row && ApplyRegionRow(*this, *row)) slashes = row->Slashes;
}

bool SwordWeapon::CanAttack() const { return TimeSinceLastAttack() > attackTime * AttackTimeFactor; }

float SwordWeapon::TimeSinceLastAttack() const { return Gameplay::GameNow() - attackEndTime; }

void SwordWeapon::Start() {
    isAttacking = false;
    // Makes TimeSinceLastAttack start at a full attackTime, so with a factor of 1 the sword is
    // ready as soon as game time moves on.
    attackEndTime = Gameplay::GameNow() - attackTime;
    if (weapon) defaultRotation = weapon->LocalRotation();
}

void SwordWeapon::Update() {
    Character* holder = Owner();
    Body2D* body = holder ? holder->Body() : nullptr;
    if (body && trigger) {
        const Vec2 v = body->Velocity();
        if (glm::dot(v, v) >= movingSquared) {
            const float reach = glm::distance(trigger->Object().Position2D(), Object().Position2D());
            trigger->Object().SetPosition(Object().Position2D() + Unit(v) * reach);
        }
    }
    // Attack sets isAttacking and clears it only after its last wait, so two combos never overlap.
    if (!isAttacking && CanAttack()) StartRoutine(Attack());
}

Routine SwordWeapon::Attack() {
    isAttacking = true;
    for (int j = 0; j < slashes; ++j) {
        // Position, direction and owner are fetched again for each slash, because the wait at the
        // end of the loop gives them time to change. The combo thus turns with the trigger area,
        // and no raw pointer is kept across the wait.
        const Vec2 at = Object().Position2D();
        Vec2 u = trigger ? Unit(trigger->Object().Position2D() - at) : Vec2{1, 0};
        // The first slash goes straight ahead and later ones alternate: with slashAngle 20 the
        // turns are 0, 20, -20, 20.
        if (j > 0) u = Rotate(u, j % 2 == 1 ? slashAngle : -slashAngle);
        Character* holder = Owner();
        const Body2D* body = holder ? holder->Body() : nullptr;
        const bool moving = body && glm::dot(body->Velocity(), body->Velocity()) >= movingSquared;
        const Gameplay::Stat* speedStat = holder ? holder->GetStat(Gameplay::Stat::StatType::speed) : nullptr;
        // The cut is given the owner's speed stat only while the owner moves; standing still, or
        // having no body or no such stat, gives 0.
        const float speed = moving && speedStat ? speedStat->Value() : 0;
        // The swing out and back is given the same length as the wait below, so it is due to end
        // as the next slash begins.
        PlaySwordAnimation(slashInterval);
        // Later slashes start nearer: with three slashes and both distances at 0.75, they start at
        // 2.25, 1.5 and 0.75.
        const float distance = slashStartDistance + slashSpace * static_cast<float>(slashes - 1 - j);
        CreateProjectile(at + u * distance, u, speed, j % 2 == 1);
        AnnounceAttack();
        co_await Gameplay::WaitForGameTime(slashInterval);
    }
    const float factor = Owner() && Owner()->IsEnemy() ? 1 : ItemsCooldownFactor(*this);
    TriggerShootEvent(AttackTimeFactor * attackTime * factor);
    isAttacking = false;
    // The wait after the last slash counts towards the cooldown. With slashInterval 0.15,
    // attackTime 0.5 and a factor of 1, the next combo can start about 0.35 game seconds after
    // this one ends.
    attackEndTime = Gameplay::GameNow() - slashInterval;
}

void SwordWeapon::CreateProjectile(Vec2 position, Vec2 heading, float speed, bool inverted) {
    if (!slashTemplate) return;
    // Created without a parent, so the cut flies on its own and does not follow the sword.
    SlashProjectile& cut = Instantiate(*slashTemplate, nullptr);
    cut.Object().SetRight(heading);
    cut.Object().SetPosition(position);
    cut.Setup(this, damage, speed, inverted);
}

void SwordWeapon::PlaySwordAnimation(float duration) { Swing(duration); }

}  // namespace Drovenix::Weapons
