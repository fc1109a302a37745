/*
 * Plays a timed strike of laser beams and a spiral each time its object is enabled. OnEnable
 * starts two independent routines, one for the beams and one for the spiral, while Update keeps
 * the beams on their heads. When the beam routine ends it sets switchOff, and LateUpdate then
 * disables the object, which stops whatever routine is left.
 */
#include "game/items/gadgets/world_destructor_laser_handler.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "engine/scene/routine.h"
#include "game/run/game_time.h"

namespace Drovenix::Items {

namespace {
const bool registered = RegisterClasses<WorldDestructorLaserHandler>();
using Gameplay::WaitForGameTime;

bool ClockPaused() {
    const Gameplay::GameTime* clock = Gameplay::GameTime::Instance();
    // No clock at all counts as running.
    return clock && clock->Paused();
}
}  // namespace

void WorldDestructorLaserHandler::Describe(Schema<WorldDestructorLaserHandler>& schema) {
    schema.Field("spiral", &WorldDestructorLaserHandler::spiral)
        .Field("offset", &WorldDestructorLaserHandler::offset)
        .Field("lasers", &WorldDestructorLaserHandler::lasers)
        .Field("heads", &WorldDestructorLaserHandler::heads)
        .Field("duration", &WorldDestructorLaserHandler::duration)
        .Field("radius", &WorldDestructorLaserHandler::radius);
}

void WorldDestructorLaserHandler::SetRadius() {
    for (const auto& head : heads)
        if (head) head->SetLocalPosition(Vec3{-radius, 0, 0});
}

void WorldDestructorLaserHandler::OnEnable() {
    // A flag left over from an interrupted strike would otherwise end the new one in its first
    // LateUpdate.
    switchOff = false;
    SetRadius();
    StartRoutine(Beams());
    StartRoutine(Spiral());
}

void WorldDestructorLaserHandler::OnDisable() {
    StopAllRoutines();
    // The stopped Spiral routine may not have reached its own hide. With a duration of 3 that
    // comes at about 3.35 seconds, when seven beams would be done at about 3.
    if (spiral) spiral->SetActive(false);
}

void WorldDestructorLaserHandler::Update() {
    // While paused, currentRadius keeps its last value, since the return comes before the reset.
    if (ClockPaused()) return;
    currentRadius = 0;
    const Vec2 centre = Object().Position2D();
    // Beams and heads pair up by index, and extras in the longer list are ignored.
    const std::size_t count = std::min(lasers.size(), heads.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (!lasers[i] || !heads[i]) continue;
        lasers[i]->SetPosition(heads[i]->Position() + offset);
        currentRadius = std::max(currentRadius, glm::distance(lasers[i]->Position2D(), centre));
    }
}

Routine WorldDestructorLaserHandler::Beams() {
    for (const auto& laser : lasers)
        if (laser) laser->SetActive(false);
    co_await EndOfFrame{};
    for (const auto& laser : lasers) {
        co_await WaitForGameTime(0.11f);
        if (laser) laser->SetActive(true);
    }
    // Each beam adds 0.11 coming up and 0.065 going, so seven add 1.225 and the whole sequence
    // lasts about duration; another number of beams shifts the end by 0.175 each.
    co_await WaitForGameTime(duration - 1.225f);
    for (const auto& laser : lasers) {
        co_await WaitForGameTime(0.065f);
        if (laser) laser->SetActive(false);
    }
    co_await NextFrame{};
    // Switched off after this frame's updates: an object switched off from
    // inside one of its own routines would cut that routine from under it.
    switchOff = true;
}

void WorldDestructorLaserHandler::LateUpdate() {
    if (!switchOff) return;
    switchOff = false;
    Object().SetActive(false);
}

Routine WorldDestructorLaserHandler::Spiral() {
    if (spiral) spiral->SetActive(false);
    co_await WaitForGameTime(1.85f);
    if (spiral) spiral->SetActive(true);
    co_await WaitForGameTime(duration - 1.5f);
    if (spiral) spiral->SetActive(false);
}

}  // namespace Drovenix::Items
