/*
 * Collects removal requests during the frame and carries them out in its late step. The static
 * calls find the remover of the item's scene and add to one of three queues, which drop duplicates
 * by id. The late step empties them in a fixed order: objects, pooled units, bodies. A request
 * made meanwhile for a queue already taken waits for the next late step, while one for a later
 * queue is still served in this one.
 */
#include "game/characters/character_remover.h"

#include "game/characters/character.h"
#include "game/characters/character_controller.h"
#include "game/characters/movement/body2d.h"
#include "game/common/code_tools.h"
#include "game/run/run_context.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<CharacterRemover>();
}

void CharacterRemover::Describe(Schema<CharacterRemover>&) {}

void CharacterRemover::Awake() {
    if (RunContext* run = RunContext::Of(*this)) run->Remover = this;
}

void CharacterRemover::OnDestroy() {
    RunContext* run = RunContext::Of(*this);
    // Clears the entry only if it is still this remover, so another one registered since stays in
    // place.
    if (run && run->Remover == this) run->Remover = nullptr;
}

// A scene without a run (a test's bench of units) is searched for its own.
CharacterRemover* CharacterRemover::Of(const SceneObject& object) {
    // Inside a run the answer is final: if the run has no remover the result is null, and the
    // scene is not searched.
    if (const RunContext* run = RunContext::Of(object)) return run->Remover.Get();
    return object.OwnerScene().FindObjectOfType<CharacterRemover>();
}

void CharacterRemover::DestroyObject(SceneObject& character) {
    if (CharacterRemover* remover = Of(character)) remover->objects.Add(character);
}

void CharacterRemover::DestroyPooledObject(CharacterController& controller) {
    // Done before the released test, so a unit already on its way to the pool loses its weapons
    // too.
    if (Character* character = controller.GetCharacter()) character->ClearWeaponsForPooling();
    if (controller.IsReleased()) return;
    if (CharacterRemover* remover = Of(controller.Object())) remover->pooledObjects.Add(controller);
}

void CharacterRemover::DisableBody(Body2D& body) {
    if (CharacterRemover* remover = Of(body.Object())) remover->bodies.Add(body);
}

void CharacterRemover::PrintCurrentPool() const {
    std::string text;
    for (const auto& controller : pooledObjects.order) text += std::to_string(controller.Id().index) + ", ";
    if (!text.empty()) CodeTools::Log(text);
}

void CharacterRemover::LateUpdate() {
    if (!objects.order.empty()) {
        // The queue is taken and cleared first, ids included, so the loop runs over a list that
        // new requests cannot change.
        auto doomed = std::move(objects.order);
        objects.Clear();
        for (const auto& object : doomed) eng::Destroy(object);
    }
    auto handedBack = std::move(pooledObjects.order);
    pooledObjects.Clear();
    // The factory's handler only puts the unit on its own waiting list here; the return to the
    // pool follows in the factory's late step.
    for (const auto& controller : handedBack)
        if (controller && OnCharacterRemoved.HasSubscribers()) OnCharacterRemoved(*controller);
    auto disabled = std::move(bodies.order);
    bodies.Clear();
    // A pooled unit's body stays disabled until the factory takes the unit again.
    for (const auto& body : disabled)
        if (body) body->SetEnabled(false);
}

}  // namespace Drovenix::Gameplay
