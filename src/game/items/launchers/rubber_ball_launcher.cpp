/*
 * Releases balls that bounce within the main camera's view until their life runs out. On each
 * cooldown the launcher copies its template, then places and sizes the copy and makes itself the
 * owner. The ball draws its heading when enabled; from then on its Update checks the age, reflects
 * the heading at the edges, writes the velocity and turns the drawing, in that order. Table
 * figures reach the balls through the template, so they apply to later copies.
 */
#include <glm/geometric.hpp>

#include "game/items/launchers/rubber_ball_launcher.h"

#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "game/characters/movement/body2d.h"
#include "game/common/vectors.h"
#include "game/items/item_sounds.h"
#include "game/run/game_time.h"

namespace Drovenix::Items {

namespace {
const bool sounds0 = ItemSounds::Add(RubberBall::OnProjectileBounce);
const bool registered = RegisterClasses<RubberBall, RubberBallLauncher, FireBallLauncher>();
const auto registeredTable = RegisterClass<SORubberBallProgression>("SORubberBallProgression");

/// The first edge the ball is past while heading out, as the normal pointing
/// back in; zero when it is inside or already coming back.
Vec2 EdgeNormal(Vec2 screen, Vec2 heading) {
    const Vec2 size = Camera::ScreenSize;
    // The heading test stops a ball that is still outside from flipping back and forth. At x 1930
    // on a 1920 wide screen, a heading of (1, 0) is turned once; on the next frame it points
    // inwards and is left alone. In a corner x is handled first and y on a later frame.
    if (screen.x >= size.x && heading.x > 0) return {-1, 0};
    if (screen.x <= 0 && heading.x < 0) return {1, 0};
    if (screen.y >= size.y && heading.y > 0) return {0, -1};
    if (screen.y <= 0 && heading.y < 0) return {0, 1};
    return {0, 0};
}
}  // namespace

void RubberBall::Describe(Schema<RubberBall>& schema) {
    schema.Base<Weapons::Projectile>()
        .Field("animator", &RubberBall::animator)
        .Field("localRotationSpeed", &RubberBall::localRotationSpeed)
        .Field("lifeTime", &RubberBall::lifeTime);
}

void RubberBall::OnEnable() {
    const float x = Random::Range(-1.0f, 1.0f);
    const float y = Random::Range(-1.0f, 1.0f);
    const Vec2 drawn{x, y};
    // The draw covers a square, so diagonal headings come up more often than straight ones.
    direction = Unit(drawn);
    startTime = Gameplay::GameNow();
}

void RubberBall::SetupProjectile(Item& owner, Body2D&) { SetupFrom(owner); }
void RubberBall::SetupFrom(Item& owner) { item.Set(&owner); }

void RubberBall::Start() {
    Projectile::Start();
    // A starting value for LifeTimeFactor(), which keeps refreshing it while the item exists; 1
    // stands in when there is no item.
    lifeTimeFactor = item.item ? item.item->LifeTimeFactor : 1;
}

// The item's factor while it lasts; after that, the last one it had.
float RubberBall::LifeTimeFactor() {
    if (Item* source = item.item.Get()) lifeTimeFactor = source->LifeTimeFactor;
    return lifeTimeFactor;
}

void RubberBall::Update() {
    const float now = Gameplay::GameNow();
    // A lifeTime of 4 with a factor of 1.5 ends after 6 seconds. The factor is asked for on each
    // frame, so a change in flight moves the end.
    if (now > startTime + lifeTime * LifeTimeFactor()) {
        forDestroy = true;
        return;
    }
    // Without a main camera there are no edges, and the ball flies straight on.
    if (const Camera* camera = Camera::Main()) {
        screenPosition = camera->WorldToScreen(Object().Position2D());
        const Vec2 normal = EdgeNormal(screenPosition, direction);
        if (normal != Vec2{0, 0}) {
            // Mirrors the part of the heading along the normal and keeps its length. For (0.6,
            // 0.8) and the normal (-1, 0) the dot product is -0.6, so (1.2, 0) is subtracted and
            // (-0.6, 0.8) remains.
            direction -= 2 * glm::dot(direction, normal) * normal;
            OnProjectileBounce(projectileName);
        }
    }
    const float dt = Gameplay::GameDelta();
    if (Body2D* body = trigger.Get()) {
        // Written after the bounce, so the new heading counts in the same frame.
        body->SetVelocity(direction * speed * dt);
        body->movableTrigger = true;
    }
    SceneObject& drawing = animator ? animator->Object() : Object();
    if (localRotationSpeed > 0) {
        // Scaled by game time: 90 degrees per second over a 0.02 second frame adds 1.8 degrees.
        drawing.SetLocalRotation(drawing.LocalRotation() + localRotationSpeed * dt);
    } else if (direction != Vec2{0, 0}) {
        // A ball that does not roll points where it flies (a fireball's tail trails behind).
        drawing.SetRight(direction);
    }
}

// A hit does not set forDestroy, so the ball flies on and can hit more units. The action for
// staying inside is empty, so a unit must enter again to be hit again.
void RubberBall::ExecuteEnterTriggerAction(Body2D&, Character& character) { ApplyItemHit(character, damage, item); }

void BallLauncher::Describe(Schema<BallLauncher>& schema) {
    schema.Base<Item>()
        .Field("count", &BallLauncher::count)
        .Field("ratio", &BallLauncher::ratio)
        .Field("projectile", &BallLauncher::projectile);
}

void BallLauncher::Awake() {
    if (!projectile) return;
    shotSize.Take(projectile->Animator(), projectile->Trigger());
}

// Puts the last shot one full ratio before game time 0, so the first release need not wait out a
// cooldown.
void BallLauncher::OnEnable() { lastShootTime = -ratio; }

void BallLauncher::Update() {
    // The template is tested first, so an attack without one does not stamp lastShootTime.
    if (!projectile || !AttackDue(lastShootTime, ratio)) return;
    lastShootTime = Gameplay::GameNow();
    // The sum is read again after every ball: a change while releasing counts.
    for (int i = 0; i < count + ProjectilesAdded(); ++i) {
        RubberBall& ball = Instantiate(*projectile, nullptr);
        ball.Object().SetPosition(Object().Position());
        shotSize.Give(ball.Animator(), ball.Trigger(), TransistorScale);
        ball.SetupFrom(*this);
    }
}

void FireBallLauncher::Describe(Schema<FireBallLauncher>& schema) { schema.Base<BallLauncher>(); }

void RubberBallRow::Describe(Schema<RubberBallRow>& schema) {
    schema.Field("Damage", &RubberBallRow::Damage)
        .Field("LifeTime", &RubberBallRow::LifeTime)
        .Field("ShootRatio", &RubberBallRow::ShootRatio)
        .Field("BallCount", &RubberBallRow::BallCount)
        .Field("Speed", &RubberBallRow::Speed);
}
void RubberBallLauncher::Describe(Schema<RubberBallLauncher>& schema) {
    schema.Base<BallLauncher>().Field("progression", &RubberBallLauncher::progression);
}

void RubberBallLauncher::ApplyRow(const Row& row) {
    WriteShotRow(projectile, row);
    // The last shot time is left alone, so a cooldown already running is measured against the new
    // ratio.
    ratio = row.ShootRatio;
    count = row.BallCount;
}

}  // namespace Drovenix::Items
