/*
 * Builds walls of blades and flies them across the arena. The wall's `Update` picks a random
 * heading whenever a wall is due; `FireWall` draws the gaps, lays out the lines and sets up each
 * blade. From then on a blade is on its own: it moves, counts its distance, hits on contact and
 * removes itself.
 */
#include "game/enemies/bosses/mothing/mothing_blades.h"

#include <glm/geometric.hpp>

#include "engine/core/random.h"
#include "game/characters/character.h"
#include "game/characters/character_remover.h"
#include "game/characters/hit.h"
#include "game/enemies/boss_zone.h"
#include "game/run/game_time.h"
#include "game/weapons/damage_rules.h"
#include "game/weapons/enemy/enemy_weapon_tools.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<MothingBullet, MothingProyectileWall>();

// Compares with a tolerance, as headings can come from content: two vectors match when they lie
// less than 0.00001 apart.
bool Same(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}
}  // namespace

void MothingBullet::Describe(Schema<MothingBullet>& schema) {
    schema.Field("trigger", &MothingBullet::trigger)
        .Field("damage", &MothingBullet::damage)
        .Field("speed", &MothingBullet::speed)
        .Field("maxDistance", &MothingBullet::maxDistance);
}

void MothingBullet::SetupProjectile(Vec2 heading) {
    if (Same(heading, {-1, 0}) || Same(heading, {0, 1})) {
        Vec3 scale = Object().LocalScale();
        // Negates the scale instead of setting it, so a second setup with the same heading would
        // turn the picture back; `FireWall` sets up each blade once.
        scale.x = -scale.x;
        Object().SetLocalScale(scale);
    }
    distance = 0;
    direction = heading;
}

void MothingBullet::Update() {
    const float step = speed * Gameplay::GameDelta();
    // Counts the step the blade is told to fly, which is a true distance only for headings of
    // length one. At speed 5 and a frame of 0.02 seconds it grows by 0.1.
    distance += step;
    if (trigger) trigger->SetVelocity(direction * step);
    if (distance > maxDistance) Gameplay::CharacterRemover::DestroyObject(Object());
}

// A blade cuts through: it hurts on the way in and flies on.
void MothingBullet::ExecuteEnterTriggerAction(Body2D&, Character& character) {
    Gameplay::ApplyHit(character, Gameplay::Hit::Of(EnemyHitDamage(RunTerms::Of(*this), damage),
                                                    Brackenspire::WeaponType::EnemyProjectil));
}

void MothingProyectileWall::Describe(Schema<MothingProyectileWall>& schema) {
    schema.Base<Weapon>()
        .Field("shootTime", &MothingProyectileWall::shootTime)
        .Field("shootCount", &MothingProyectileWall::shootCount)
        .Field("shootDistance", &MothingProyectileWall::shootDistance)
        .Field("shootSpacing", &MothingProyectileWall::shootSpacing)
        .Field("emptyShootCount", &MothingProyectileWall::emptyShootCount)
        .Field("formationLineCount", &MothingProyectileWall::formationLineCount)
        .Field("formationLineSeparation", &MothingProyectileWall::formationLineSeparation)
        .Field("projectile", &MothingProyectileWall::projectile)
        .Field("shootDirections", &MothingProyectileWall::shootDirections);
}

// The last wall counts as one full interval before game time zero, so the first does not wait for
// `shootTime`.
void MothingProyectileWall::Start() { lastShootTime = -shootTime; }

void MothingProyectileWall::Update() {
    if (!EnemyWeapons::Due(lastShootTime, shootTime)) return;
    lastShootTime = Gameplay::GameNow();
    if (!shootDirections.empty()) FireWall(Random::Range(0, static_cast<int>(shootDirections.size())));
}

// The walls start on the far side of the arena, lie across their heading
// and move along it, the later lines further back.
void MothingProyectileWall::FireWall(int side) {
    if (side < 0 || side >= static_cast<int>(shootDirections.size())) return;
    const Vec2 d = shootDirections[static_cast<std::size_t>(side)];
    const Vec2 across{-d.y, d.x};
    // Gaps are drawn from the slots still left, so no two fall on the same one. With
    // `emptyShootCount` at or above `shootCount` every slot becomes a gap and no blade flies.
    std::vector<int> slots;
    for (int i = 0; i < shootCount; ++i) slots.push_back(i);
    std::vector<bool> gap(static_cast<std::size_t>(std::max(shootCount, 0)), false);
    for (int g = 0; g < emptyShootCount && !slots.empty(); ++g) {
        const auto pick = static_cast<std::size_t>(Random::Range(0, static_cast<int>(slots.size())));
        gap[static_cast<std::size_t>(slots[pick])] = true;
        slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    const Gameplay::BossZone* zone = Gameplay::BossZone::In(*this);
    const Vec3 centre = zone ? zone->Position() : Vec3{0, 0, 0};
    // Half the wall in whole slots: an even wall sits half a slot off the centre.
    const float half = static_cast<float>(shootCount / 2) * shootSpacing;
    for (int line = 0; projectile && line < formationLineCount; ++line) {
        const float back = shootDistance + static_cast<float>(line * formationLineSeparation);
        // With the default 9 slots 1 apart, `half` is 4. For heading (1, 0), `across` is (0, 1),
        // and the first line runs from (-14, -4) to (-14, 4) around the centre; a second line
        // would stand at x -16.
        const Vec2 first = Vec2{centre.x, centre.y} - back * d - half * across;
        for (int i = 0; i < shootCount; ++i) {
            if (gap[static_cast<std::size_t>(i)]) continue;
            const Vec2 at = first + shootSpacing * static_cast<float>(i) * across;
            MothingBullet& blade = Instantiate(*projectile, nullptr);
            blade.Object().SetPosition(Vec3{at.x, at.y, 0});
            blade.Object().SetRotation(0);
            blade.SetupProjectile(d);
        }
    }
}

}  // namespace Drovenix::Weapons
