#pragma once

#include <vector>

#include "game/common/character_fwd.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Weapons {

/// What the two spawners share: a ring of warning marks on the ground, the
/// wait, and the spawner's own end, which takes its marks with it. The
/// spawn is cancelled when `character` dies first, if `cancelOnDie`.
class RingSpawner : public Component {
public:
    Ref<Character> character;
    bool cancelOnDie = true;
    float spawnTime = 2;  ///< Seconds of game time.
    Vec2 count{3, 6};     ///< [x, y) of the number of slots.
    Vec2 spawnCircleRadio{2, 3};
    Ref<SceneObject> spawnMark;

    int FinalCount() const { return finalCount; }
    float Radius() const { return circleRadio; }
    const std::vector<Ref<SceneObject>>& Marks() const { return marks; }

protected:
    static void DescribeRing(auto& schema);
    void StartRing(float drawnRadius, bool withMarks);
    Vec3 Slot(int i) const;
    void Update() override;
    void OnDestroy() override;
    virtual void SpawnAt(Vec3 at) = 0;

    std::vector<Ref<SceneObject>> marks;
    float startTime = 0;
    int finalCount = 0;
    float startAngle = 0;
    float circleRadio = 0;  ///< The ring's radius, drawn as it starts.
};

/// Shows a ring of marks, then after `spawnTime` puts a new enemy on each.
class CharacterSpawner final : public RingSpawner {
public:
    static void Describe(Schema<CharacterSpawner>& schema);

    Gameplay::SOCharacterData* characterData = nullptr;
    Ref<Gameplay::CharacterController> controller;
    bool useSpawnMark = true;

private:
    void Start() override;
    void SpawnAt(Vec3 at) override;
};

/// Shows a ring of marks, then after `spawnTime` lays a ground area on each;
/// its radius is a whole number drawn from [x, y).
class DamageAreaSpawner final : public RingSpawner {
public:
    static void Describe(Schema<DamageAreaSpawner>& schema);

    Ref<Gameplay::DamageArea> area;

private:
    void Start() override;
    void SpawnAt(Vec3 at) override;
};

/// Every `spawnTime`, a copy of `spawner` at the weapon, tied to the owner.
template <class Spawner>
class SpawnerWeaponOf : public Weapon {
public:
    Ref<Spawner> spawner;
    float spawnTime = 5;  ///< Seconds of game time.

protected:
    void Start() override;
    void Update() override;

    float lastSpawnTime = 0;
};

class CharacterSpawnerWeapon final : public SpawnerWeaponOf<CharacterSpawner> {
public:
    static void Describe(Schema<CharacterSpawnerWeapon>& schema);
};

class DamageAreaSpawnerWeapon final : public SpawnerWeaponOf<DamageAreaSpawner> {
public:
    static void Describe(Schema<DamageAreaSpawnerWeapon>& schema);
};

/// Where its owner dies, once, a `spawner` that the death does not cancel.
class CharacterOnDieSpawner final : public Weapon {
public:
    static void Describe(Schema<CharacterOnDieSpawner>& schema);

    Ref<CharacterSpawner> spawner;

private:
    void Start() override;
    void OnDestroy() override;
    void HandleOwnerDamaged(float life, float lifeDelta);

    Subscription ownerWatch;
};

}  // namespace Drovenix::Weapons
