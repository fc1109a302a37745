#include "game/characters/movement/rotate.h"

#include "game/run/game_time.h"

namespace Drovenix::Gameplay {

namespace {
const auto registeredRotate = RegisterClass<Rotate>("Rotate");
const auto registeredPart = RegisterClass<UpgradePart>("UpgradePart");
const auto registeredToken = RegisterClass<Token>("Token");
}  // namespace

void Rotate::Describe(Schema<Rotate>& schema) { schema.Field("speed", &Rotate::speed); }

void Rotate::Start() { angle = Object().LocalRotation(); }

void Rotate::Update() {
    angle += GameDelta() * speed;
    Object().SetLocalRotation(angle);
}

}  // namespace Drovenix::Gameplay
