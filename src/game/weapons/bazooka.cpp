/*
 * Runs a cycle of locking targets and firing a salvo at them. Each frame Update drops stale locks,
 * then either fires, when the cooldown has passed, or adds one lock, but not both. Locks live in
 * markedObjetives and their sprites in visualMarks, paired by character id, and a salvo clears the
 * two together. UseWeapon only schedules the shots; Fire later clones the missile template and
 * scales it from sizes that Awake read, so Awake has to run first.
 */
#include "game/weapons/bazooka.h"

#include <algorithm>

#include "engine/animation/tween.h"
#include "game/characters/character.h"
#include "game/run/game_time.h"

namespace Drovenix::Weapons {

namespace {
// Nothing in this file reads these constants: their initialisers do the registering when the
// program loads.
const bool registered = RegisterClasses<Bazooka>();
const auto registeredTable = RegisterClass<SOBazookaProgression>("SOBazookaProgression");

// A unit that still exists but is switched off in the scene counts as gone, just like a null
// reference.
bool Present(const Ref<Character>& character) { return character && character->Object().ActiveInHierarchy(); }
}  // namespace

void BazookaRow::Describe(Schema<BazookaRow>& schema) {
    schema.Field("Damage", &BazookaRow::Damage)
        .Field("ShootTime", &BazookaRow::ShootTime)
        .Field("MaxMarkedEnemies", &BazookaRow::MaxMarkedEnemies)
        .Field("ScaleFactor", &BazookaRow::ScaleFactor);
}

void Bazooka::Describe(Schema<Bazooka>& schema) {
    schema.Base<AimedGun>()
        .Field("PasiveAreaSize", &Bazooka::PasiveAreaSize)
        .Field("PasiveAreaDamage", &Bazooka::PasiveAreaDamage)
        .Field("visualMark", &Bazooka::visualMark)
        .Field("visualMarkScaleFactor", &Bazooka::visualMarkScaleFactor)
        .Field("progression", &Bazooka::progression)
        .Field("maxMarkedEnemies", &Bazooka::maxMarkedEnemies)
        .Field("markTime", &Bazooka::markTime)
        .Field("shotAudio", &Bazooka::shotAudio);
}

// Without stats for the level the current values stay. Damage is written to the shot template, so
// missiles cloned by Fire from then on carry it.
void Bazooka::SetLevel(int value) {
    const auto* stats = StoreLevel(progression, value, level);
    if (!stats) return;
    const auto& row = *stats;
    if (projectile) projectile->damage = row.Damage;
    shootTime = row.ShootTime;
    maxMarkedEnemies = row.MaxMarkedEnemies;
    ScaleFactor = row.ScaleFactor;
}

void Bazooka::SetSureShots() {
    shootAngle = 180;
    if (!trigger) return;
    trigger->Object().SetLocalPosition(Vec3{0, 0, 0});
    // The radius grows from its present value, so this is meant for one call per weapon: 3 becomes
    // 6, and a second call would make it 12.
    trigger->Radius *= 2;
}

// The result is also null when the template is another kind of projectile; Awake then keeps the
// default sizes and Fire does nothing.
BazookaMissile* Bazooka::Missile() const { return dynamic_cast<BazookaMissile*>(projectile.Get()); }

void Bazooka::Awake() {
    const BazookaMissile* missile = Missile();
    if (!missile) return;
    if (Gameplay::Animator2D* look = missile->Animator()) projectileScaleFactorBase = look->ScaleFactor();
    if (Body2D* body = missile->Trigger()) projectileRadioBase = body->Radius;
    if (Body2D* blast = missile->Area()) areaRadioBase = blast->Radius;
}

void Bazooka::OnDisable() {
    AimedGun::OnDisable();
    // Marks are created without a parent, so they would stay in the scene if they were not
    // destroyed here.
    for (auto& shown : visualMarks)
        if (shown.mark) eng::Destroy(*shown.mark);
}

void Bazooka::Start() {
    AimedGun::Start();
    markedObjetives.Clear();
    visualMarks.clear();
    objetivesToRemove.clear();
}

bool Bazooka::Marked(const Character& character) const { return markedObjetives.Contains(character); }

// An id with no entry is normal, since a lock taken while visualMark is unset never gets a mark.
void Bazooka::DropMark(ObjectId id) {
    auto at = std::find_if(visualMarks.begin(), visualMarks.end(), [id](const auto& m) { return m.character == id; });
    if (at == visualMarks.end()) return;
    if (at->mark) eng::Destroy(*at->mark);
    visualMarks.erase(at);
}

void Bazooka::Purge() {
    // Stale locks are collected first and removed in a second loop, because erasing from the set
    // while walking it would upset the walk. Removal goes by id, as the character behind the
    // reference may no longer exist.
    objetivesToRemove.clear();
    for (const Ref<Character>& held : markedObjetives)
        if (!Present(held)) objetivesToRemove.push_back(held);
    for (const Ref<Character>& gone : objetivesToRemove) {
        DropMark(gone.Id());
        markedObjetives.RemoveId(gone.Id());
    }
}

void Bazooka::MarkNearest() {
    // Sorting works on a copy, so the order of objetives itself is left alone. The loop stops at
    // the first candidate without a lock, which is the nearest one.
    orderedObjetives.assign(objetives.begin(), objetives.end());
    SortNearestFirst(orderedObjetives);
    for (const Ref<Character>& candidate : orderedObjetives) {
        if (!candidate || markedObjetives.Contains(*candidate)) continue;
        markedObjetives.Add(*candidate);
        if (visualMark) {
            SceneObject& shown = Instantiate(*visualMark, nullptr);
            const float spriteScale =
                candidate->spriteRenderer ? candidate->spriteRenderer->Object().LocalScale().x : 1.0f;
            // The mark is sized to its target: a sprite scale of 0.2 with a scale factor of 15
            // gives 3.
            shown.SetLocalScale(spriteScale * visualMarkScaleFactor);
            visualMarks.push_back({candidate.Id(), &shown});
        }
        OnTargetLock(std::string(eng::NameOf(Name)));
        break;
    }
    // The time is stamped even when no candidate was found, so the next attempt also waits
    // markTime.
    lastMarkTime = Gameplay::GameNow();
}

void Bazooka::Update() {
    FollowOwnerMovement(playerDirection, distanceToPlayer);
    Character* holder = Owner();
    if (!holder || holder->Life() <= 0) return;
    Purge();
    const float now = Gameplay::GameNow();
    const float itemsFactor = ItemsCooldownFactor(*this);
    // The factors multiply the base time: a shootTime of 3 with factors 0.5, 1 and 0.8 gives a
    // wait of 1.2 game seconds.
    if (now > lastShootTime + shootTime * AttackTimeFactor * PasiveAttackTimeFactor() * itemsFactor) {
        TriggerShootEvent(shootTime * AttackTimeFactor * itemsFactor);
        UseWeapon();
    } else if (now > lastMarkTime + markTime && static_cast<int>(markedObjetives.Size()) < maxMarkedEnemies) {
        // With maxMarkedEnemies at 3 and three locks held, no more are taken until a salvo
        // releases them or Purge drops one.
        MarkNearest();
    }
    for (auto& shown : visualMarks) {
        Character* marked = nullptr;
        for (const Ref<Character>& held : markedObjetives)
            if (held.Id() == shown.character) marked = held.Get();
        Body2D* body = marked ? marked->Body() : nullptr;
        if (body && shown.mark) shown.mark->SetPosition(body->Object().Position2D() + body->TargetOffset);
    }
    if (weaponPivot) {
        // An owner with a negative x scale gets the aim negated: aiming along (-1, 0) sets the
        // pivot's right to (1, 0), which a mirrored parent turns back to the left.
        const float side = holder->Object().LocalScale().x >= 0 ? 1.0f : -1.0f;
        weaponPivot->SetRight(Vec2{playerDirection.x, playerDirection.y} * side);
    }
}

// Shot number n leaves after n times burstTime. With maxMarkedEnemies at 4 and two ordinary locks,
// shots 0 and 1 go to the locks and the last loop sends shots 2 and 3 straight ahead.
void Bazooka::UseWeapon() {
    projectileIndex = 0;
    for (const Ref<Character>& held : markedObjetives) {
        if (!Present(held)) continue;
        // The body is held as a reference and tested again when the delay ends, so a target that
        // vanished in between costs its shot instead of being dereferenced.
        Ref<Body2D> body = held->Body();
        if (held->IsBoss()) {
            if (maxMarkedEnemies < 1) break;
            for (int i = 0; i < maxMarkedEnemies; ++i)
                DelayedCall(this, burstTime * i, [this, body] {
                    if (body) Fire(body.Get());
                });
            // The boss has taken a full salvo, so this leaves nothing for the straight shots
            // below, and the break leaves later locks unserved.
            projectileIndex += maxMarkedEnemies;
            break;
        }
        DelayedCall(this, burstTime * projectileIndex, [this, body] {
            if (body) Fire(body.Get());
        });
        ++projectileIndex;
    }
    for (int i = projectileIndex; i < maxMarkedEnemies; ++i)
        DelayedCall(this, burstTime * i, [this] { Fire(nullptr); });
    // The cooldown counts from the scheduling, not from the last missile. Locks can be released at
    // once because each delayed call keeps its own target.
    lastShootTime = Gameplay::GameNow();
    for (auto& shown : visualMarks)
        if (shown.mark) eng::Destroy(*shown.mark);
    visualMarks.clear();
    markedObjetives.Clear();
}

void Bazooka::Fire(Body2D* target) {
    const BazookaMissile* shot = Missile();
    if (!shot) return;
    BazookaMissile& missile = Instantiate(*shot, nullptr);
    // One scale drives the look, the trigger and the blast area, so they stay in proportion: 1.5
    // times 2 turns a base radius of 0.5 into 1.5.
    const float scale = ScaleFactor * ProjectileScale;
    if (Gameplay::Animator2D* look = missile.Animator()) look->SetScaleFactor(projectileScaleFactorBase * scale);
    if (Body2D* body = missile.Trigger()) body->Radius = projectileRadioBase * scale;
    if (Body2D* blast = missile.Area()) blast->Radius = areaRadioBase * scale;
    SceneObject* spawn = bulletSpawnPoint.Get();
    missile.Object().SetPosition(spawn ? spawn->Position() : Object().Position());
    if (target) {
        missile.PasiveAreaDamageBonus = PasiveAreaDamage;
        missile.PasiveAreaSizeBonus = PasiveAreaSize;
        missile.SetupProjectile(this, *target, playerDirection);
    } else {
        missile.SetupProjectile(this, playerDirection);
    }
    if (shotAudio) shotAudio->PlayOneShot(shotAudio->ClipName());
}

void Bazooka::ExecuteTriggerAction(Body2D&, Character& character) {
    KeepInAimCone(character, Vec2{playerDirection.x, playerDirection.y}, shootAngle, targetVector);
}

}  // namespace Drovenix::Weapons
