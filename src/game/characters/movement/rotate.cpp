/*
 * Keeps its own running angle, read once from the object at start, so the authored rotation
 * becomes the offset of the spin.
 */
#include "game/characters/movement/rotate.h"

#include "game/run/game_time.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<Rotate, UpgradePart, Token>();
}  // namespace

void Rotate::Describe(Schema<Rotate>& schema) { schema.Field("speed", &Rotate::speed); }

void Rotate::Start() { angle = Object().LocalRotation(); }

void Rotate::Update() {
    angle += GameDelta() * speed;
    Object().SetLocalRotation(angle);
}

}  // namespace Drovenix::Gameplay
