#include "game/characters/character_remover.h"

#include "game/characters/character.h"
#include "game/characters/character_controller.h"
#include "game/characters/movement/body2d.h"
#include "game/common/code_tools.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<CharacterRemover>();
}

void CharacterRemover::Describe(Schema<CharacterRemover>&) {}

void CharacterRemover::Awake() {
    objects.Clear();
    pooledObjects.Clear();
    bodies.Clear();
}

void CharacterRemover::DestroyObject(SceneObject& character) { objects.Add(character); }

void CharacterRemover::DestroyPooledObject(CharacterController& controller) {
    if (Character* character = controller.GetCharacter()) character->ClearWeaponsForPooling();
    if (controller.IsReleased()) return;
    pooledObjects.Add(controller);
}

void CharacterRemover::DisableBody(Body2D& body) { bodies.Add(body); }

void CharacterRemover::PrintCurrentPool() {
    std::string text;
    for (const auto& controller : pooledObjects.order) text += std::to_string(controller.Id().index) + ", ";
    if (!text.empty()) CodeTools::Log(text);
}

void CharacterRemover::LateUpdate() {
    if (!objects.order.empty()) {
        auto doomed = std::move(objects.order);
        objects.Clear();
        for (const auto& object : doomed) eng::Destroy(object);
    }
    auto handedBack = std::move(pooledObjects.order);
    pooledObjects.Clear();
    for (const auto& controller : handedBack)
        if (controller && OnCharacterRemoved.HasSubscribers()) OnCharacterRemoved(*controller);
    auto disabled = std::move(bodies.order);
    bodies.Clear();
    for (const auto& body : disabled)
        if (body) body->SetEnabled(false);
}

}  // namespace Drovenix::Gameplay
