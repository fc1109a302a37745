#pragma once

#include <vector>

#include "game/characters/movement/body2d.h"
#include "game/common/character_fwd.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Weapons {

/// A blade of Mothing's wall: it flies straight along its heading at its
/// own speed, hurts the player it passes through and goes once it has flown
/// `maxDistance`. Its picture faces right; one heading left or up is
/// mirrored.
class MothingBullet final : public Component, public Gameplay::IOnEnterTrigger {
public:
    static void Describe(Schema<MothingBullet>& schema);

    void SetupProjectile(Vec2 heading);
    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& triggeredCharacter) override;

    Vec2 Direction() const { return direction; }
    float Distance() const { return distance; }

    Ref<Body2D> trigger;
    float damage = 10;
    float speed = 5;  ///< World units per second of game time.
    float maxDistance = 30;

private:
    void Update() override;

    float distance = 0;
    Vec2 direction{0, 0};
};

/// Walls of blades with gaps, crossing the arena from one of its four sides
/// every `shootTime`; all lines of a wall share its gaps.
class MothingProyectileWall final : public Weapon {
public:
    static void Describe(Schema<MothingProyectileWall>& schema);

    /// One wall now, from the side of `shootDirections[side]`.
    void FireWall(int side);

    float shootTime = 4;
    int shootCount = 9;
    float shootDistance = 14;
    float shootSpacing = 1;
    int emptyShootCount = 2;
    int formationLineCount = 1;
    int formationLineSeparation = 2;
    Ref<MothingBullet> projectile;
    std::vector<Vec2> shootDirections{{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

private:
    void Start() override;
    void Update() override;

    float lastShootTime = 0;
};

}  // namespace Drovenix::Weapons
