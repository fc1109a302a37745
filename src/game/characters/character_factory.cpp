/*
 * Builds a unit from a definition in one pass: take or copy a controller, mark its kind, scale its
 * life, initialize the character, then attach input, fading, look and body shape. A pooled
 * controller still carries components and settings from its last use, so much of the work is
 * overwriting or removing those. Removal has two stages: the remover's event marks a unit as
 * released and strips it, and the late step switches it off and gives it to the pool. The released
 * flag, set in the first stage and cleared when the unit is taken, keeps one removal from being
 * handled twice.
 */
#include "game/characters/character_factory.h"
#include "game/run/tables/so_ingame_gear.h"

#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/character_controller.h"
#include "game/characters/character_remover.h"
#include "game/characters/input/character_input.h"
#include "game/characters/movement/body2d.h"
#include "game/characters/so_character_data.h"
#include "game/enemies/change_speed_over_time.h"
#include "game/enemies/ci_follow_target_ai.h"
#include "game/enemies/ci_keep_distance.h"
#include "game/enemies/ci_ping_pong_to_player.h"
#include "game/enemies/timed_invisibility.h"
#include "game/run/game_manager.h"
#include "game/run/run_context.h"
#include "game/run/tables/so_levels_data.h"
#include "game/run/tables/so_player_data.h"

namespace Drovenix::Gameplay {

namespace {
// Its end-of-frame step must follow the remover's, which hands units back.
const auto registered = RegisterClass<CharacterFactory>("CharacterFactory").SetExecutionOrder(10);
}

void CharacterFactory::Describe(Schema<CharacterFactory>& schema) {
    schema.Field("playerData", &CharacterFactory::playerData)
        .Field("enemyTemplate", &CharacterFactory::enemyTemplate)
        .Field("externalShadow", &CharacterFactory::externalShadow)
        .Field("bossExternalShadow", &CharacterFactory::bossExternalShadow)
        .Field("objectsDataBase", &CharacterFactory::objectsDataBase);
}

void CharacterFactory::Awake() {
    // The pool reaches back into this factory through the captured `this`, so the callbacks are
    // valid only while the factory lives. There is no `give` step because LateUpdate switches the
    // unit off itself before returning it.
    pool = std::make_unique<ObjectPool<CharacterController>>(
        ObjectPool<CharacterController>::Steps{
            .create = [this] { return CreateAlien(); },
            .take = [this](CharacterController& c) { OnTakeFromPool(c); },
            .give = {},
            .discard = [this](CharacterController& c) { OnAlienDestroy(c); },
        },
        PoolCapacity, PoolCapacity);
    returnedAliens.clear();
    removals = CharacterRemover::OnCharacterRemoved.Subscribe(this, &CharacterFactory::OnEnemyRemoved);
}

// Null without an enemy template; GetCharacter passes that null on to its caller.
CharacterController* CharacterFactory::CreateAlien() {
    if (!enemyTemplate) return nullptr;
    return &Instantiate(*enemyTemplate, nullptr);
}

void CharacterFactory::OnTakeFromPool(CharacterController& controller) {
    // The body may have been disabled through the remover when the unit died, so it is turned on
    // again here.
    if (Body2D* body = controller.GetBody()) body->SetEnabled(true);
    // From here on the unit can be removed again; while the flag is set, both the remover and
    // OnEnemyRemoved turn it away.
    controller.SetIsReleased(false);
    if (Character* character = controller.GetCharacter()) character->ResetForReuse();
    // Activation comes last, so the unit wakes with its body enabled and its character already
    // reset.
    controller.Object().SetActive(true);
}

// A unit the pool discards is queued with the remover instead of being destroyed on the spot.
void CharacterFactory::OnAlienDestroy(CharacterController& controller) {
    CharacterRemover::DestroyObject(controller.Object());
}

// A unit goes back to the pool only once it is inactive, so it cannot be
// taken again in the frame it died and then switched off under its new use.
void CharacterFactory::OnEnemyRemoved(CharacterController& controller) {
    // A second removal of the same unit stops here, so it enters the waiting list once per use.
    if (controller.IsReleased()) return;
    controller.SetIsReleased(true);
    returnedAliens.emplace_back(controller);
    // The speed changer is a separate component beside the chasing input. Replacing the input in
    // AttachInput would not remove it, so it goes now, before the unit can return as a kind that
    // does not run.
    auto* chasing = dynamic_cast<CIFollowTargetAI*>(controller.GetCharacterInput());
    if (chasing && chasing->Is<CIFollowTargetAI>() && chasing->SpeedChanger) {
        eng::Destroy(*chasing->SpeedChanger);
        chasing->SpeedChanger = nullptr;
    }
    DetachInvisibility(controller);
}

void CharacterFactory::AttachInvisibility(CharacterController& controller, const SOCharacterData& data) {
    // Detaching first covers both cases: a kind without fading loses the old component, and a kind
    // with it starts from a new one.
    DetachInvisibility(controller);
    if (!data.Invisibility.Enabled) return;
    auto& fading = controller.Object().Add<TimedInvisibility>();
    const auto& settings = data.Invisibility;
    fading.invisibleSpeed = settings.InvisibleSpeed;
    fading.transitionTime = settings.TransitionTime;
    fading.visibleTimes = settings.VisibleTimes;
    fading.invisibleTimes = settings.InvisibleTimes;
    if (Animator2D* animator = controller.GetAnimator()) {
        fading.animator2D = animator;
        fading.spriteRenderer = animator->GetSpriteRenderer();
    }
}

// The unit comes back as another kind: opaque, flashing on hits again.
void CharacterFactory::DetachInvisibility(CharacterController& controller) {
    auto* fading = controller.Object().Get<TimedInvisibility>();
    if (!fading) return;
    // The unit may have been removed while partly faded, so the colour is restored before the
    // component that drove it goes away.
    if (SpriteRenderer* sprite = fading->spriteRenderer.Get()) sprite->color = Color::White();
    if (Animator2D* animator = fading->animator2D.Get()) animator->SetApplyDamageColor(true);
    eng::Destroy(*fading);
}

void CharacterFactory::LateUpdate() {
    // The list is moved out before the loop, so a unit released while this runs waits in the
    // emptied list for the next late step.
    auto returned = std::move(returnedAliens);
    returnedAliens.clear();
    for (const auto& controller : returned) {
        // A waiting unit can be destroyed before this step; its reference is then null and it is
        // skipped.
        if (!controller) continue;
        controller->Object().SetActive(false);
        // The idle test keeps a unit from entering the pool twice, which would let two callers
        // take the same controller.
        if (pool && !pool->IsIdle(*controller)) pool->Return(*controller);
    }
}

int CharacterFactory::GetChapterNumber() const {
    int chapter = 1;
    if (const GameManager* manager = RunContext::ManagerOf(*this)) {
        const auto type = manager->CurrentMap().type;
        if (type == Brackenspire::Data::MapType::Regular)
            chapter = manager->LevelNumber();
        else if (type == Brackenspire::Data::MapType::DailyChallenge)
            chapter = manager->ProfileChapter() + 2;
    }
    // On a daily challenge, profile chapter 5 gives 7, while 27 gives 29 and is cut to 28. Without
    // a manager the starting value of 1 stands.
    return std::clamp(chapter, 1, EnumCount<Brackenspire::Chapters>() - 1);
}

// Gives the unit the movement input its definition asks for. The controller must already have a
// character, which GetCharacter checks before calling.
void CharacterFactory::AttachInput(CharacterController& controller, SOCharacterData& data) {
    Character& character = *controller.GetCharacter();
    SceneObject& object = controller.Object();
    Body2D* body = controller.GetBody();
    // A reused unit still has the input of its last definition; left in place, two inputs would
    // both write the body's velocity.
    if (CharacterInput* old = controller.GetCharacterInput()) eng::Destroy(*old);
    CharacterInput* input = nullptr;
    using Type = CharacterInput::InputType;
    switch (data.Input) {
        case Type::Joystick:
            input = &object.Add<CIVirtualJoystick>();
            break;
        case Type::FollowTargetAI:
        case Type::FollowPlayerAlways:
        case Type::FollowTargetAndRun: {
            auto& chasing = object.Add<CIFollowTargetAI>();
            chasing.Pushable = data.Pushable;
            chasing.JustFollowPlayer = data.Input == Type::FollowPlayerAlways;
            if (data.Input == Type::FollowTargetAndRun) {
                auto& changer = object.Add<ChangeSpeedOverTime>();
                changer.RunSpeed = data.RunSpeed;
                changer.WalkTimes = data.WalkTimes;
                changer.RunTimes = data.RunTimes;
                changer.SetEnemy(dynamic_cast<Enemy*>(&character));
                // The input keeps a pointer to the changer so that OnEnemyRemoved can find and
                // destroy it.
                chasing.SpeedChanger = &changer;
            }
            input = &chasing;
            break;
        }
        case Type::KeepDistance: {
            auto& keeping = object.Add<CIKeepDistance>();
            keeping.Pushable = data.Pushable;
            input = &keeping;
            break;
        }
        case Type::PingPongToPlayer: {
            auto& sweeping = object.Add<CIPingPongToPlayer>();
            sweeping.Pushable = data.Pushable;
            sweeping.SetDistanceToTurn(data.DistanceToTurn);
            input = &sweeping;
            break;
        }
        default:
            // The other types rely on an input already present on the object. The one destroyed
            // above can still be listed, hence the test; with several left the last wins, and with
            // none the input stays null.
            for (CharacterInput* own : object.GetAll<CharacterInput>())
                if (!own->IsDestroying()) input = own;
            break;
    }
    // Written on each use because a pooled body keeps its last value: an elite's flag is cleared,
    // and the next ordinary enemy sets it again.
    if (body && data.Input != Type::Joystick) body->DestroyWithDistance = !data.Elite;
    // Character and controller each hold the input, so both must be changed together.
    character.SetInput(input);
    controller.SetCharacterInput(input);
}

CharacterController* CharacterFactory::GetCharacter(SOCharacterData& data, const CharacterController* characterTemplate,
                                                    bool isEnemy, bool isBoss, bool isSemiBoss, int bossIndex) {
    // Only ordinary enemies are pooled; the player, bosses and semi-bosses need a template, and
    // without one the result is null.
    const bool pooled = isEnemy && !isBoss && !isSemiBoss;
    CharacterController* controller = nullptr;
    if (pooled)
        controller = pool ? pool->Take() : nullptr;
    else if (characterTemplate)
        controller = &Instantiate(*characterTemplate, nullptr);
    // A controller without a character is returned as it is, with none of the setup below.
    if (!controller || !controller->GetCharacter()) return controller;
    Character& character = *controller->GetCharacter();
    character.SetIsEnemy(isEnemy);
    character.SetIsBoss(isBoss);
    character.SetIsSemiBoss(isSemiBoss);
    Animator2D* animator = controller->GetAnimator();
    Body2D* body = controller->GetBody();
    auto name = [&] {
        controller->Object().SetName(data.Name);
        character.CharacterName = data.Name;
        character.ExpReward = data.ExpReward;
    };
    if (isEnemy) {
        if (!data.SkeletalAnimation && animator) animator->IsPlayer = false;
        // A definition without stats or a life stat starts from a base life of 1, which the
        // manager then scales.
        const Stat* life = data.Stats ? data.Stats->GetStat(Stat::StatType::life) : nullptr;
        float baseLife = life ? life->MaxValue() : 1;
        // Only a boss with an index of 0 or more gets the boss scaling. A semi-boss, or a boss
        // passed with -1, is scaled as an enemy of its character type, and without a manager the
        // base life is used unchanged.
        if (const GameManager* manager = RunContext::ManagerOf(*this))
            baseLife = isBoss && bossIndex >= 0 ? manager->BossLife(baseLife, bossIndex)
                                                : manager->EnemyLife(static_cast<int>(data.characterType), baseLife);
        character.Initialize(data, baseLife);
        name();
        if (body) body->DestroyDistanceFactor = data.DestroyDistanceFactor;
        SceneObject* shadowTemplate = (isBoss || isSemiBoss) ? bossExternalShadow.Get() : externalShadow.Get();
        // A shadow is created at most once per unit and kept through reuse. Later uses only show
        // or hide it, so a kind without a shadow hides the one an earlier kind created.
        if (data.useExternalShadow && !character.ExternalShadow() && shadowTemplate)
            character.SetExternalShadow(&Instantiate(*shadowTemplate, &controller->Object()));
        else if (SceneObject* shadow = character.ExternalShadow())
            shadow->SetActive(data.useExternalShadow);
    } else {
        if (animator) animator->IsPlayer = true;
        // Saved player data is loaded into the caller's definition before Initialize reads it.
        if (playerData) data.LoadDataState(*playerData, objectsDataBase);
        character.Initialize(data);
        name();
    }
    AttachInput(*controller, data);
    // Must follow the choice of unit but not the look: it stores the sprite renderer itself, not
    // the sprite set below.
    if (pooled) AttachInvisibility(*controller, data);
    if (!data.SkeletalAnimation && data.AnimationData && animator) {
        if (SpriteRenderer* look = animator->GetSpriteRenderer()) {
            look->SetSprite(data.AnimationData->spritesheet);
            look->SetMaterial(data.AnimationData->material);
        }
        animator->animationData = data.AnimationData;
        // Setup runs after the new animation data is in place, so it works from this definition
        // and not from that of the last use.
        animator->Setup();
    }
    if (body) {
        body->Radius = data.BodyRadius;
        body->Offset = data.BodyOffset;
        body->TargetOffset = data.TargetOffset;
    }
    // Raised last, when the unit is fully set up.
    if (data.Elite && OnEliteSpawned.HasSubscribers()) OnEliteSpawned();
    return controller;
}

}  // namespace Drovenix::Gameplay
