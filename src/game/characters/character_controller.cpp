/*
 * Connects a unit's body, animator and Character. While enabled it listens to the body's contacts,
 * passing triggers to the other object's IOnTrigger and letting a weapon that touches the unit act
 * on it. Start and OnDestroy add and remove the animator's reaction to damage, while Kill and
 * Revive switch state and clip. The player's version also chooses between standing and running,
 * holds the player inside the map and a spawning boss's arena, and shows an effect after an
 * upgrade.
 */
#include <glm/geometric.hpp>

#include "game/characters/character_controller.h"

#include "engine/render/camera.h"
#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/input/character_input.h"
#include "game/characters/movement/body2d.h"
#include "game/common/vectors.h"
#include "game/enemies/boss_zone.h"
#include "game/run/game_manager.h"
#include "game/run/player.h"
#include "game/run/run_context.h"
#include "game/run/tables/so_levels_data.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<CharacterController, PlayerController>();

IOnTrigger* TriggerOf(Body2D& other) { return other.Object().Get<IOnTrigger>(); }
}  // namespace

void CharacterController::Describe(Schema<CharacterController>& schema) {
    schema.Field("body", &CharacterController::body)
        .Field("animator", &CharacterController::animator)
        .Field("SkeletalAnimation", &CharacterController::SkeletalAnimation)
        .Field("deathData", &CharacterController::deathData)
        .Field("pushCurve", &CharacterController::pushCurve);
}

void CharacterController::SetCharacter(Character* value) { character = value; }
void CharacterController::SetCharacterInput(CharacterInput* value) { characterInput = value; }

void CharacterController::Start() {
    // OnDestroy repeats this condition so that it removes just what was added here; change one and
    // the other has to follow.
    if (!SkeletalAnimation && animator && character) {
        animator->CharacterRef = character;
        character->OnThisCharacterDamaged.Add(animator.Get(), &Animator2D::OnUnitDamaged);
    }
    if (body) body->SetController(this);
}

void CharacterController::OnDestroy() {
    if (!SkeletalAnimation && animator && character)
        character->OnThisCharacterDamaged.Remove(animator.Get(), &Animator2D::OnUnitDamaged);
}

// The subscriptions last from enabling to disabling. If OnDisable kept them, a unit enabled again
// would answer each contact twice.
void CharacterController::OnEnable() {
    currentState = State::idle;
    if (!body) return;
    bodyContacts += body->OnEnterTrigger.Subscribe(this, &CharacterController::OnEnterTrigger);
    bodyContacts += body->OnTrigger.Subscribe(this, &CharacterController::OnTrigger);
    bodyContacts += body->OnExitTrigger.Subscribe(this, &CharacterController::OnExitTrigger);
    bodyContacts += body->OnCollision.Subscribe(this, &CharacterController::OnCollision);
}

void CharacterController::OnDisable() { bodyContacts.Clear(); }

void CharacterController::Kill() {
    // Set before the early return, so a unit without an animator counts as dead too. The player's
    // Update acts only on idle and run, so it leaves the death clip alone.
    currentState = State::dead;
    if (SkeletalAnimation || !animator) return;
    if (deathData) {
        animator->animationData = deathData;
        animator->Setup();
    }
    animator->PlayAnimation("Die");
}

void CharacterController::Revive() {
    currentState = State::idle;
    if (animator) animator->PlayAnimation("Idle");
}

void CharacterController::RepositionCloserToPlayer() {
    Player* player = RunContext::PlayerOf(*this);
    Camera* camera = Camera::Main();
    if (!player || !camera) return;
    const Vec2 from = player->Object().Position2D();
    const Vec2 difference = Object().Position2D() - from;
    // Keeps the unit's direction from the player and sets the distance to 1.5 times the camera's
    // half height: with a half height of 10, a unit offset by (30, 40) ends up offset by (9, 12).
    Object().SetPosition(from + Unit(difference) * 1.5f * camera->halfHeight);
}

void CharacterController::OnEnterTrigger(Body2D& other) {
    if (IOnTrigger* reaction = TriggerOf(other); reaction && character)
        reaction->ExecuteEnterTriggerAction(other, *character);
}

void CharacterController::OnTrigger(Body2D& other) {
    if (IOnTrigger* reaction = TriggerOf(other); reaction && character)
        reaction->ExecuteTriggerAction(other, *character);
}

void CharacterController::OnExitTrigger(Body2D& other) {
    if (IOnTrigger* reaction = TriggerOf(other); reaction && character)
        reaction->ExecuteExitTriggerAction(other, *character);
}

// The struck unit handles the hit: the other body leads up to its owner, whose inventory finds the
// weapon for that body. Objects on the same layer ignore each other.
void CharacterController::OnCollision(Body2D& other) {
    if (Object().Layer() == other.Object().Layer()) return;
    Character* owner = other.Object().GetInParent<Character>();
    if (!owner || !owner->WeaponsInventory || !character) return;
    if (Weapons::Weapon* weapon = owner->WeaponsInventory->WeaponUnder(other)) weapon->ApplyEffect(*character);
}

void PlayerController::Describe(Schema<PlayerController>& schema) {
    schema.Base<CharacterController>()
        .Field("upgradeEffect", &PlayerController::upgradeEffect)
        .Field("mapSizeMargin", &PlayerController::mapSizeMargin);
}

void PlayerController::Awake() {
    if (upgradeEffect) upgradeEffect->Setup();
}

void PlayerController::Update() {
    if (!characterInput || !animator) return;
    const Vec2 move = characterInput->MoveVector();
    // Compares the squared length, so a move shorter than 0.00001 counts as standing. Clips are
    // requested only when the state changes, not on each frame.
    const bool still = glm::dot(move, move) < 1e-10f;
    if (currentState == State::run && still) {
        animator->PlayAnimation("Idle");
        currentState = State::idle;
    } else if (currentState == State::idle && !still) {
        animator->PlayAnimation("Run");
        currentState = State::run;
    }
}

void PlayerController::LateUpdate() {
    const auto* map = RunContext::MapDataOf(*this);
    if (!map) return;
    Vec3 at = Object().Position();
    // With a MapSize.y of 20, a mapSizeMargin of 1 and a MapTopMargin of 2, y stays between -19
    // and 17.
    if (!map->InfiniteVerticalMap)
        at.y = std::clamp(at.y, mapSizeMargin - map->MapSize.y, map->MapSize.y - mapSizeMargin - map->MapTopMargin);
    if (!map->InfiniteHorizontalMap)
        at.x = std::clamp(at.x, mapSizeMargin - map->MapSize.x, map->MapSize.x - mapSizeMargin);
    Object().SetPosition(at);
    BossZone* arena = BossZone::In(*this);
    // Comes after the map limits, so the arena has the last word on the position while it is
    // spawning.
    if (arena && arena->Fase() == BossZone::BossZoneFase::Spawning) arena->ConfineTransform(Object());
}

void PlayerController::OnUpgrade(bool enabled) {
    if (enabled || !upgradeEffect) return;
    // Both delayed calls hold their own copy of the reference and test it again, because the
    // effect may be gone when they run. It appears 0.3 seconds after the upgrade ends and hides
    // 0.8 later, 1.1 in all.
    Ref<Animator2D> effect = upgradeEffect;
    DelayedCall(this, 0.3, [this, effect] {
        if (!effect) return;
        effect->Object().SetActive(true);
        effect->PlayAnimation("Default");
        DelayedCall(this, 0.8, [effect] {
            if (effect) effect->Object().SetActive(false);
        });
    });
}

}  // namespace Drovenix::Gameplay
