/*
 * Drives a piercing bolt made of several circles. Awake stores the original sizes that SetScale
 * multiplies, so it has to run first. All circles report to the same contact handler, and `struck`
 * lets each unit through once; the handler never marks the bolt for destruction.
 */
#include "game/weapons/shots/outlaw_bullet.h"

#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/hit.h"
#include "game/common/vectors.h"
#include "game/run/gameplay_stats.h"
#include "game/run/run.h"
#include "game/run/tables/so_player_data.h"
#include "game/weapons/damage_rules.h"
#include "game/weapons/shots/straight_bullet.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<OutlawBullet>();

}  // namespace

void OutlawBullet::Describe(Schema<OutlawBullet>& schema) {
    schema.Base<StraightShot>().Field("animator", &OutlawBullet::animator).Field("triggers", &OutlawBullet::triggers);
}

// A bolt never spins.
void OutlawBullet::Awake() {
    rotationSpeed = 0;
    if (animator) scaleFactorBase = animator->ScaleFactor();
    if (trigger) radioBase = trigger->Radius;
}

float OutlawBullet::RangeFactor() const { return ProjectileSpeedFactor(weapon.Get()); }

void OutlawBullet::SetScale(float scale) {
    // Sizes come from the stored base, so calls do not compound: SetScale(2) twice still gives
    // double size.
    if (animator) animator->SetScaleFactor(scaleFactorBase * scale);
    if (!trigger) return;
    trigger->Radius = radioBase * scale;
    for (const Ref<Body2D>& circle : triggers)
        if (circle) circle->Radius = radioBase * scale;
    // The first extra circle shows which way the chain points, so without it the layout is left
    // alone.
    if (triggers.size() < 4 || !triggers[0]) return;
    // Laid out in the bolt's own frame, so a bolt already turned keeps its chain along its heading; the bolt's
    // object is not scaled (its picture is), so its units are the world's.
    const Vec3 centre = &trigger->Object() == &Object() ? Vec3{0, 0, 0} : trigger->Object().LocalPosition();
    const Vec3 first = triggers[0]->Object().LocalPosition() - centre;
    const Vec2 axis = Unit(Vec2{first.x, first.y});
    const float r = trigger->Radius;
    // Offsets count radii from the main circle. With r at 0.5 the extra circles sit at 2, 1, -1
    // and -2 along the axis, so neighbours just touch. The first stays on the positive side, which
    // keeps the axis the same on the next call.
    const float offsets[4] = {4, 2, -2, -4};
    for (std::size_t i = 0; i < 4; ++i)
        if (triggers[i]) {
            const Vec2 at = Vec2{centre.x, centre.y} + axis * r * offsets[i];
            triggers[i]->Object().SetLocalPosition(Vec3{at.x, at.y, 0});
        }
}

void OutlawBullet::ExecuteEnterTriggerAction(Body2D&, Character& character) {
    if (!struck.Add(character)) return;
    if (!character.IsEnemy()) {
        Gameplay::ApplyHit(character, Gameplay::Hit::Of(EnemyHitDamage(RunTerms::Of(*this), damage)).On(statType));
    } else if (weapon) {
        finalDamage = HitEnemy(character, false);
    } else {
        // HitEnemy applies the facing factor itself; this branch has no weapon and must apply it
        // by hand.
        finalDamage = ApplyFacingFactor(AreaBulletHitDamage(RunTerms::Of(*this), damage, false), character);
        Gameplay::ApplyHit(character, Gameplay::Hit::Of(finalDamage).On(statType));
    }
}

}  // namespace Drovenix::Weapons
