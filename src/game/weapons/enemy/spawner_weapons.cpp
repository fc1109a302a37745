/*
 * Puts rings of enemies or ground areas into the run, after a wait that marks can announce. A
 * weapon copies a spawner, on a timer or at its owner's death, and hands it a position and the
 * owner as `character`. The spawner's Start draws the ring through StartRing; its Update then
 * either cancels or, once spawnTime is over, calls SpawnAt for each slot. Both ways end in the
 * spawner's own destruction, and OnDestroy clears the marks.
 */
#include "game/weapons/enemy/spawner_weapons.h"

#include <cmath>
#include <numbers>

#include "engine/core/random.h"
#include "game/characters/character.h"
#include "game/characters/character_controller.h"
#include "game/characters/so_character_data.h"
#include "game/enemies/damage_area.h"
#include "game/run/game_time.h"
#include "game/weapons/enemy/enemy_weapon_tools.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<CharacterSpawner, DamageAreaSpawner, CharacterSpawnerWeapon,
                                        DamageAreaSpawnerWeapon, CharacterOnDieSpawner>();

// The casts drop fractions and choose whole-number draws, which leave y out: (3, 6) gives 3, 4 or
// 5.
int DrawnCount(Vec2 range) { return Random::Range(static_cast<int>(range.x), static_cast<int>(range.y)); }
}  // namespace

// Generic over the schema, so each spawner can add the shared fields to its own.
void RingSpawner::DescribeRing(auto& schema) {
    schema.Field("character", &RingSpawner::character)
        .Field("cancelOnDie", &RingSpawner::cancelOnDie)
        .Field("spawnTime", &RingSpawner::spawnTime)
        .Field("count", &RingSpawner::count)
        .Field("spawnCircleRadio", &RingSpawner::spawnCircleRadio)
        .Field("spawnMark", &RingSpawner::spawnMark);
}

// Draws radius, count and start angle once and keeps them: Slot needs all three, and the later
// spawns must land on the marks laid here.
void RingSpawner::StartRing(float drawnRadius, bool withMarks) {
    startTime = Gameplay::GameNow();
    circleRadio = drawnRadius;
    finalCount = DrawnCount(count);
    startAngle = Random::Range(0.0f, std::numbers::pi_v<float> / 2);
    if (!withMarks || !spawnMark) return;
    for (int i = 0; i < finalCount; ++i) {
        SceneObject& mark = Instantiate(*spawnMark, nullptr);
        mark.SetActive(true);
        mark.SetPosition(Slot(i));
        marks.emplace_back(mark);
    }
}

Vec3 RingSpawner::Slot(int i) const {
    // With 4 slots, start angle 0 and radius 2, slot 1 lies at (0, 2) from the spawner. The centre
    // is read at each call, so the spawner has to stay put between marks and spawn.
    const float theta =
        startAngle + 2 * std::numbers::pi_v<float> / static_cast<float>(finalCount) * static_cast<float>(i);
    return Object().Position() + circleRadio * Vec3{std::cos(theta), std::sin(theta), 0};
}

void RingSpawner::Update() {
    // An unset `character` counts as dead. The test comes before the timer, so a death in the very
    // update the ring falls due still cancels it.
    if (cancelOnDie && (!character || character->Life() <= 0)) {
        eng::Destroy(Object());
        return;
    }
    if (!(Gameplay::GameNow() > startTime + spawnTime)) return;
    for (int i = 0; i < finalCount; ++i) SpawnAt(Slot(i));
    eng::Destroy(Object());
}

void RingSpawner::OnDestroy() {
    // A mark may already be gone by itself, hence the check on each.
    for (const auto& mark : marks)
        if (mark) eng::Destroy(*mark);
    marks.clear();
}

void CharacterSpawner::Describe(Schema<CharacterSpawner>& schema) {
    DescribeRing(schema);
    schema.Field("characterData", &CharacterSpawner::characterData)
        .Field("controller", &CharacterSpawner::controller)
        .Field("useSpawnMark", &CharacterSpawner::useSpawnMark);
}

// Any radius in the range, fractions included, unlike the whole-number draw of DamageAreaSpawner.
void CharacterSpawner::Start() { StartRing(Random::Range(spawnCircleRadio.x, spawnCircleRadio.y), useSpawnMark); }

void CharacterSpawner::SpawnAt(Vec3 at) {
    if (characterData && controller) EnemyWeapons::CallIn(*this, *characterData, *controller, at);
}

void DamageAreaSpawner::Describe(Schema<DamageAreaSpawner>& schema) {
    DescribeRing(schema);
    schema.Field("area", &DamageAreaSpawner::area);
}

// The default (2, 3) therefore gives a radius of 2 each time.
void DamageAreaSpawner::Start() { StartRing(static_cast<float>(DrawnCount(spawnCircleRadio)), true); }

void DamageAreaSpawner::SpawnAt(Vec3 at) {
    if (area) Instantiate(area->Object(), nullptr).SetPosition(at);
}

template <class Spawner>
void SpawnerWeaponOf<Spawner>::Start() {
    // Due then compares the clock with -spawnTime + spawnTime, that is 0, so the first spawner
    // comes without a wait.
    lastSpawnTime = -spawnTime;
}

template <class Spawner>
void SpawnerWeaponOf<Spawner>::Update() {
    if (!spawner || !EnemyWeapons::Due(lastSpawnTime, spawnTime)) return;
    lastSpawnTime = Gameplay::GameNow();
    Spawner& made = Instantiate(*spawner, nullptr);
    // Position and owner must be set before the spawner runs: its marks are laid around its
    // position, and with cancelOnDie it destroys itself when it has no living character.
    made.Object().SetPosition(Object().Position());
    made.character = owner;
}

void CharacterSpawnerWeapon::Describe(Schema<CharacterSpawnerWeapon>& schema) {
    schema.Base<Weapon>()
        .Field("spawner", &CharacterSpawnerWeapon::spawner)
        .Field("spawnTime", &CharacterSpawnerWeapon::spawnTime);
}

void DamageAreaSpawnerWeapon::Describe(Schema<DamageAreaSpawnerWeapon>& schema) {
    schema.Base<Weapon>()
        .Field("spawner", &DamageAreaSpawnerWeapon::spawner)
        .Field("spawnTime", &DamageAreaSpawnerWeapon::spawnTime);
}

void CharacterOnDieSpawner::Describe(Schema<CharacterOnDieSpawner>& schema) {
    schema.Base<Weapon>().Field("spawner", &CharacterOnDieSpawner::spawner);
}

void CharacterOnDieSpawner::Start() {
    if (!owner) return;
    ownerWatch = owner->OnThisCharacterDamaged.Subscribe(this, &CharacterOnDieSpawner::HandleOwnerDamaged);
}

void CharacterOnDieSpawner::OnDestroy() { ownerWatch.Reset(); }

void CharacterOnDieSpawner::HandleOwnerDamaged(float life, float) {
    if (life > 0) return;
    // Called for its reset of the watch, which is what keeps a second report of the same death
    // from making another spawner.
    OnDestroy();
    if (!spawner) return;
    CharacterSpawner& made = Instantiate(*spawner, nullptr);
    made.Object().SetPosition(Object().Position());
    made.character = owner;
    // The owner's life is already gone, so with cancelOnDie left on, the spawner's first Update
    // would destroy it.
    made.cancelOnDie = false;
}

}  // namespace Drovenix::Weapons
