/*
 * Runs timed salvos in which a monkey crosses the owner's surroundings from one portal to another.
 * Update starts a Salvo routine, which launches a run to the right and, for a count other than 1,
 * another one down. One portal object serves both ends: Launch puts it at the start, ClosePortal
 * hides it once its animation is over, and EnableSecondPortal moves it to the far end when the
 * monkey reports in. currentDirection and currentMonkey carry the latest launch across these
 * steps, so the direction has to be set before Launch.
 */
#include "game/items/launchers/portals_pistol.h"

#include "engine/core/random.h"
#include "game/run/game_time.h"

namespace Drovenix::Items {

namespace {
const bool registered = RegisterClasses<PortalsPistol>();
const auto registeredTable = RegisterClass<SOPortalsPistolProgression>("SOPortalsPistolProgression");
}  // namespace

void PortalsPistolRow::Describe(Schema<PortalsPistolRow>& schema) {
    schema.Field("damage", &PortalsPistolRow::damage)
        .Field("globalRatio", &PortalsPistolRow::globalRatio)
        .Field("localRatio", &PortalsPistolRow::localRatio)
        .Field("count", &PortalsPistolRow::count);
}
void PortalsPistol::Describe(Schema<PortalsPistol>& schema) {
    schema.Base<Item>()
        .Field("progression", &PortalsPistol::progression)
        .Field("monkey", &PortalsPistol::monkey)
        .Field("portal", &PortalsPistol::portal)
        .Field("distanceToPlayer", &PortalsPistol::distanceToPlayer)
        .Field("portalsDistance", &PortalsPistol::portalsDistance)
        .Field("count", &PortalsPistol::stats, &PortalsPistolRow::count)
        .Field("globalRatio", &PortalsPistol::stats, &PortalsPistolRow::globalRatio)
        .Field("localRatio", &PortalsPistol::stats, &PortalsPistolRow::localRatio)
        .Field("damage", &PortalsPistol::stats, &PortalsPistolRow::damage);
}

void PortalsPistol::ApplyRow(const Row& row) { stats = row; }

void PortalsPistol::Start() {
    // Cancels out the wait in Update: with a ratio of 4 this is -4, so the first salvo is due as
    // soon as game time passes 0.
    lastShootTime = -stats.globalRatio;
    if (!portal) return;
    // One hidden copy is reused by all runs. Without a template currentPortal stays empty, which
    // is why the later steps test it.
    currentPortal = &Instantiate(*portal, nullptr);
    currentPortal->Object().SetActive(false);
}

void PortalsPistol::OnDestroy() {
    // The portal stands at the top of the scene; it goes with its pistol.
    if (currentPortal) eng::Destroy(currentPortal->Object());
}

void PortalsPistol::Update() {
    // Neither the item's nor the run's cooldown factor reaches the salvos.
    const float now = Gameplay::GameNow();
    if (now > lastShootTime + stats.globalRatio) {
        // The stamp belongs to the timer alone: a direct call to Shoot leaves it as it is, and the
        // next timed salvo comes when it would have come anyway.
        lastShootTime = now;
        Shoot();
    }
}

void PortalsPistol::Shoot() { StartRoutine(Salvo()); }

Routine PortalsPistol::Salvo() {
    if (currentPortal) currentPortal->Object().SetActive(true);
    co_await NextFrame{};
    currentDirection = PortalDirection::Right;
    Launch();
    // The count chooses between one run and two: 2 and 5 both give a right run and a down run.
    if (stats.count == 1) co_return;
    co_await Gameplay::WaitForGameTime(stats.localRatio);
    currentDirection = PortalDirection::Down;
    // ClosePortal may have hidden the portal during the wait, so it is switched on again before
    // the second run.
    if (currentPortal) currentPortal->Object().SetActive(true);
    Launch();
}

Vec2 PortalsPistol::GetStartPosition(PortalDirection direction) const {
    const Vec2 at = Object().Position2D();
    const float half = portalsDistance / 2;
    // Drawn anew on each call, so two calls for one direction differ; Launch calls once and keeps
    // the result. With the owner at (3, 2), a distance of 10 and an offset of 0.5, Right starts at
    // (-2, 2.5) and Down at (3.5, 7).
    const float side = eng::Random::Range(distanceToPlayer.x, distanceToPlayer.y);
    switch (direction) {
        case PortalDirection::Left:
            return {at.x + half, at.y + side};
        case PortalDirection::Right:
            return {at.x - half, at.y + side};
        case PortalDirection::Up:
            return {at.x + side, at.y - half};
        case PortalDirection::Down:
            return {at.x + side, at.y + half};
    }
    return {0, 0};
}

void PortalsPistol::OpenPortal() {
    if (!currentPortal) return;
    currentPortal->Object().SetActive(true);
    currentPortal->PlayAnimation("Default");
    StartRoutine(ClosePortal());
}

void PortalsPistol::Launch() {
    const Vec2 start = GetStartPosition(currentDirection);
    if (currentPortal) {
        currentPortal->PlayAnimation("Default");
        currentPortal->Object().SetPosition(Vec3{start.x, start.y, 0});
        StartRoutine(ClosePortal());
    }
    if (!monkey) return;
    Weapons::PortalsMonkey& runner = Instantiate(*monkey, nullptr);
    currentMonkey = &runner;
    runner.Setup(*this, currentDirection, portalsDistance);
    runner.damage = stats.damage;
    // The portal has already been moved to the start, so the monkey comes out of it; without a
    // portal it starts at the same x and y.
    runner.Object().SetPosition(currentPortal ? currentPortal->Object().Position() : Vec3{start.x, start.y, 0});
    runner.OnMonkeyReachingEnd.Add(this, &PortalsPistol::EnableSecondPortal);
}

// Shifts the portal by one run length from where it stands: a right run begun at x -2 ends at 8, a
// down run begun at y 7 ends at -3. The move is relative, so it belongs once to each placement by
// Launch. Salvo uses no other directions.
void PortalsPistol::EnableSecondPortal() {
    if (currentMonkey) currentMonkey->OnMonkeyReachingEnd.RemoveAll(this);
    if (currentPortal) {
        SceneObject& shown = currentPortal->Object();
        if (currentDirection == PortalDirection::Down)
            shown.SetPosition(shown.Position() - Vec3{0, portalsDistance, 0});
        else if (currentDirection == PortalDirection::Right)
            shown.SetPosition(shown.Position() + Vec3{portalsDistance, 0, 0});
    }
    OpenPortal();
}

Routine PortalsPistol::ClosePortal() {
    co_await NextFrame{};
    if (!currentPortal) co_return;
    // The length is that of the animation playing one frame after the caller asked for it. The
    // portal is tested again afterwards because it may be gone by the end of the wait.
    co_await Gameplay::WaitForGameTime(currentPortal->GetCurrentAnimationLength());
    if (currentPortal) currentPortal->Object().SetActive(false);
}

}  // namespace Drovenix::Items
