/*
 * Runs a boss that hides, rises beside the player, attacks and sinks again, helped by a ring of
 * tentacles. The mind times the phases and calls the body's methods, and the body's `BossState`
 * tells the mind which step comes next. Rises and sinkings finish in delayed calls that check
 * again that the character still stands, since it can die while a clip plays. Once life has
 * dropped below half, each rise also raises tentacles, and they are sent down after the boss has
 * sunk.
 */
#include "game/enemies/bosses/culewamp.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <numbers>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/character_remover.h"
#include "game/characters/movement/body2d.h"
#include "game/characters/so_character_data.h"
#include "game/enemies/bosses/boss_tools.h"
#include "game/run/game_time.h"
#include "game/run/player.h"
#include "game/run/run.h"
#include "game/run/tables/so_levels_data.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<BossCulewampController, BossCulewampTentacleController, CIBossCulewampAI>();

// Tentacles keep this far from a map edge that has a border.
constexpr float edgeStrip = 5;

// The map reaches from -MapSize to MapSize on each axis, and an infinite axis has no edge to keep
// from. With MapSize.y 40 and a top margin of 3, y may run from -35 to 32. Without map data no
// point counts as near an edge.
bool NearMapEdge(Vec3 point) {
    const SOLevelsData::MapData* map = Run::MapData();
    if (!map) return false;
    if (!map->InfiniteVerticalMap &&
        (point.y < edgeStrip - map->MapSize.y || point.y > map->MapSize.y - edgeStrip - map->MapTopMargin))
        return true;
    return !map->InfiniteHorizontalMap &&
           (point.x < edgeStrip - map->MapSize.x || point.x > map->MapSize.x - edgeStrip);
}

bool Shows(const Animator2D* animator, const char* clip) {
    return animator && animator->CurrentAnimationName() == clip;
}
}  // namespace

// ---- The tentacles ---------------------------------------------------------------

void BossCulewampTentacleController::Describe(Schema<BossCulewampTentacleController>& schema) {
    schema.Base<CharacterController>()
        .Field("boss", &BossCulewampTentacleController::boss)
        .Field("characterData", &BossCulewampTentacleController::characterData)
        .Field("contactWeapon", &BossCulewampTentacleController::contactWeapon)
        .Field("meleeWeapon", &BossCulewampTentacleController::meleeWeapon);
}

void BossCulewampTentacleController::Awake() {
    CharacterController::Awake();
    if (!character) character = Object().Get<Character>();
    if (!character) return;
    character->SetIsEnemy(true);
    // Not one of the pooled crowd: a tentacle is removed as itself.
    character->SetIsSemiBoss(true);
    if (characterData) character->Initialize(*characterData);
    if (body) body->DestroyWithDistance = false;
}

void BossCulewampTentacleController::Start() {
    CharacterController::Start();
    Character* owner = boss ? boss->GetCharacter() : nullptr;
    const Stat* bossLife = owner ? owner->GetStat(Stat::StatType::life) : nullptr;
    if (Stat* life = character ? character->GetStat(Stat::StatType::life) : nullptr; life && bossLife) {
        // A boss with 500 maximum life gives each tentacle 10000. The maximum is set first because
        // the value is then read from it. Without a boss or either life stat, the tentacle keeps
        // the life it already has.
        life->SetMaxValue(20 * bossLife->MaxValue());
        life->SetValue(life->MaxValue());
    }
    Grow();
}

bool BossCulewampTentacleController::Standing() const {
    return character && !character->Killing() && currentState != State::dead;
}

void BossCulewampTentacleController::Grow() {
    // The clip starts a second after the call, by which time EnableTentacleChildren has moved the
    // tentacle to its new place. Weapons and body come on only when the rise is over, and each
    // stage checks Standing again because the tentacle may have been killed during the wait.
    DelayedCall(this, 1, [this] {
        if (!Standing() || !animator) return;
        animator->PlayAnimation("Grow");
        DelayedCall(this, animator->GetCurrentAnimationLength(), [this] {
            if (!Standing() || !animator) return;
            animator->PlayAnimation("Idle");
            currentContactWeapon = BossTools::Equip(*character, contactWeapon, true);
            currentMeleeWeapon = BossTools::Equip(*character, meleeWeapon, true);
            if (body) body->SetEnabled(true);
        });
    });
}

void BossCulewampTentacleController::UnGrow() {
    if (!animator) return;
    if (Shows(animator.Get(), "Idle")) {
        Sink();
        return;
    }
    // Another clip is still playing, so the sinking waits for its length instead of cutting it
    // off.
    DelayedCall(this, animator->GetCurrentAnimationLength(), [this] {
        if (Standing()) Sink();
    });
}

void BossCulewampTentacleController::Sink() {
    if (!character || !animator) return;
    // The object stays active under the "Hidden" clip, and DisableTentacleChildren looks for that
    // clip to pass over tentacles that are already down.
    animator->PlayOneAndThenPlay("UnGrow", "Hidden");
    BossTools::Unequip(*character, currentContactWeapon);
    BossTools::Unequip(*character, currentMeleeWeapon);
    if (body) CharacterRemover::DisableBody(*body);
}

// ---- The boss ----------------------------------------------------------------------

void BossCulewampController::Describe(Schema<BossCulewampController>& schema) {
    schema.Base<BossBody>()
        .Field("contactWeapon", &BossCulewampController::contactWeapon)
        .Field("meleeWeapon", &BossCulewampController::meleeWeapon)
        .Field("rangeWeaponOne", &BossCulewampController::rangeWeaponOne)
        .Field("rangeWeaponTwo", &BossCulewampController::rangeWeaponTwo)
        .Field("tentacles", &BossCulewampController::tentacles)
        .Field("growDistanceToPlayer", &BossCulewampController::growDistanceToPlayer)
        .Field("tentaclesDistance", &BossCulewampController::tentaclesDistance)
        .Field("burrowSound", &BossCulewampController::burrowSound);
}

void BossCulewampController::Start() {
    BossBody::Start();
    // Taken before the boss first moves. Later rises and the tentacles' reach are measured from
    // this point, not from where the boss last stood.
    centerPosition = Object().Position();
    lastPlayerPosition = centerPosition;
    BossState = CulewampState::Hidden;
    Stat* life = character ? character->GetStat(Stat::StatType::life) : nullptr;
    if (life) halfLife = life->OnStatUpdated.Subscribe(this, &BossCulewampController::OnLifeUpdated);
    // Freed from the boss, the tentacles do not move or flip with it when Grow changes its
    // position and scale.
    for (const Ref<BossCulewampTentacleController>& tentacle : tentacles)
        if (tentacle) tentacle->Object().SetParent(nullptr);
    if (animator) animator->PlayAnimation("Hidden");
    if (body) CharacterRemover::DisableBody(*body);
    if (life) damages = life->OnStatUpdated.Subscribe(this, &BossCulewampController::OnDamage);
}

bool BossCulewampController::Standing() const {
    return character && !character->Killing() && currentState != State::dead;
}

Vec3 BossCulewampController::PlayerPosition() const {
    if (const Player* player = BossTools::ThePlayer()) lastPlayerPosition = player->Object().Position();
    return lastPlayerPosition;
}

void BossCulewampController::PlayBurrowSound() {
    if (burrowSound) burrowSound->Play();
}

void BossCulewampController::Hide() {
    if (animator) animator->PlayAnimation("Hidden");
    if (body) CharacterRemover::DisableBody(*body);
    BossState = CulewampState::Hidden;
}

Vec3 BossCulewampController::GetPositionNextToPlayer() const {
    const Vec3 player = PlayerPosition();
    const Vec3 away = player - centerPosition;
    const float length = glm::length(away);
    // Only the x share of the direction from the centre to the player is used, so the boss rises
    // level with the player, on the centre's side. With the centre at (0, 0), the player at (6, 8)
    // and growDistanceToPlayer 5, n is 0.6 and the boss rises at (3, 8). The length check avoids
    // dividing by zero when the player stands on the centre.
    const float n = length > 1e-5f ? away.x / length : 0;
    return Vec3{player.x - n * growDistanceToPlayer, player.y, 0};
}

Vec3 BossCulewampController::GetScaleNextToPlayer(const SceneObject& t) const {
    Vec3 scale = t.LocalScale();
    scale.x = t.Position().x > PlayerPosition().x ? -std::abs(scale.x) : std::abs(scale.x);
    return scale;
}

void BossCulewampController::Grow() {
    // The position must come first, because the scale's sign depends on which side of the player
    // the boss now stands.
    Object().SetPosition(GetPositionNextToPlayer());
    Object().SetLocalScale(GetScaleNextToPlayer(Object()));
    // Set at once, so the mind's beforeAttackTimes phase counts from the start of the rise, not
    // from its end.
    BossState = CulewampState::Grow;
    PlayBurrowSound();
    if (!animator) return;
    animator->PlayAnimation("Grow");
    // The rise plays in real time; a boss that died or went meanwhile stays down.
    DelayedCall(this, animator->GetCurrentAnimationLength(), [this] {
        if (!Standing() || !animator) return;
        animator->PlayAnimation("Idle");
        if (body) body->SetEnabled(true);
        currentContactWeapon = BossTools::Equip(*character, contactWeapon, true);
        currentMeleeWeapon = BossTools::Equip(*character, meleeWeapon, true);
    });
}

void BossCulewampController::Attack(CulewampState state, const Ref<Weapons::Weapon>& weapon) {
    // Only the melee weapon gives way to the ranged one; the contact weapon stays on until UnGrow.
    if (character) BossTools::Unequip(*character, currentMeleeWeapon);
    Hold(weapon);
    BossState = state;
}

void BossCulewampController::AttackOne() { Attack(CulewampState::AttackOne, rangeWeaponOne); }
void BossCulewampController::AttackTwo() { Attack(CulewampState::AttackTwo, rangeWeaponTwo); }

void BossCulewampController::UnGrow() {
    if (character) BossTools::Unequip(*character, currentContactWeapon);
    PutAway();
    // The mind has no step for this state, so the delayed call below is what leads back to Hidden.
    // A boss that dies while sinking is not hidden by it.
    BossState = CulewampState::Ungrow;
    PlayBurrowSound();
    if (!animator) return;
    animator->PlayAnimation("UnGrow");
    DelayedCall(this, animator->GetCurrentAnimationLength(), [this] {
        if (!Standing()) return;
        Hide();
        DisableTentacleChildren();
    });
}

void BossCulewampController::EnableTentacleChildren() {
    if (tentacles.empty()) return;
    // The ring is evenly spaced, turned by a random part of one step, with one radius for all.
    // Four tentacles and an offset of 20 degrees give 20, 110, 200 and 290. Lost tentacles still
    // count, so their places stay empty.
    const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(tentacles.size());
    const float offset = Random::Range(0.0f, step);
    const float radius = Random::Range(tentaclesDistance.x, tentaclesDistance.y);
    const Vec3 at = Object().Position();
    for (std::size_t i = 0; i < tentacles.size(); ++i) {
        // One cut down by the survivor is gone for good.
        BossCulewampTentacleController* tentacle = tentacles[i].Get();
        if (!tentacle || tentacle->IsDestroying()) continue;
        const float angle = offset + step * static_cast<float>(i);
        const Vec3 point = at + radius * Vec3{std::cos(angle), std::sin(angle), 0};
        // A place too far from the centre or too near an edge is skipped, not moved, so fewer
        // tentacles may rise this time.
        if (glm::distance(point, centerPosition) > tentaclesDistance.y || NearMapEdge(point)) continue;
        SceneObject& object = tentacle->Object();
        // A tentacle switched on for the first time grows from its own Start, which does not run
        // again, so one already active has to be told.
        if (object.ActiveSelf())
            tentacle->Grow();
        else
            object.SetActive(true);
        object.SetPosition(point);
        object.SetLocalScale(GetScaleNextToPlayer(object));
    }
}

void BossCulewampController::DisableTentacleChildren() {
    for (const Ref<BossCulewampTentacleController>& tentacle : tentacles) {
        if (!tentacle || tentacle->IsDestroying() || !tentacle->Object().ActiveSelf()) continue;
        const Animator2D* look = tentacle->GetAnimator();
        if (!Shows(look, "Hidden")) tentacle->UnGrow();
    }
}

void BossCulewampController::OnLifeUpdated(float value, float max, float, float) {
    // Exactly half is not enough: of 1000, 500 changes nothing and 499 starts the second tier.
    // Dropping the subscription makes this happen once, and healing does not undo it.
    if (!(value < 0.5f * max)) return;
    halfLife.Reset();
    tier2 = true;
}

void BossCulewampController::OnDamage(float value, float, float, float) {
    if (value > 0) return;
    // The tentacles were detached in Start and have far more life than the boss, so they are
    // removed here when its life runs out.
    for (const Ref<BossCulewampTentacleController>& tentacle : tentacles)
        if (tentacle && !tentacle->IsDestroying()) CharacterRemover::DestroyObject(tentacle->Object());
}

// ---- The mind ------------------------------------------------------------------------

void CIBossCulewampAI::Describe(Schema<CIBossCulewampAI>& schema) {
    schema.Base<BossMind>()
        .Field("controller", &CIBossCulewampAI::controller)
        .Field("hiddenTimes", &CIBossCulewampAI::hiddenTimes)
        .Field("beforeAttackTimes", &CIBossCulewampAI::beforeAttackTimes)
        .Field("attackTimes", &CIBossCulewampAI::attackTimes)
        .Field("attackOneProb", &CIBossCulewampAI::attackOneProb);
}

void CIBossCulewampAI::Update() {
    using CulewampState = BossCulewampController::CulewampState;
    BossCulewampController* boss = controller.Get();
    if (boss && boss->CurrentState() != CharacterController::State::dead) {
        switch (boss->BossState) {
            case CulewampState::Hidden:
                // PhaseOver starts the timer on a state's first frame and stops it when the time
                // is up, so the next state draws a fresh length.
                if (PhaseOver(hiddenTimes)) {
                    boss->Grow();
                    // Called after Grow, since the ring is laid around the boss's new position.
                    if (boss->Tier2()) boss->EnableTentacleChildren();
                }
                break;
            case CulewampState::Grow:
                if (PhaseOver(beforeAttackTimes)) {
                    if (Random::Value() < attackOneProb)
                        boss->AttackOne();
                    else
                        boss->AttackTwo();
                }
                break;
            case CulewampState::AttackOne:
            case CulewampState::AttackTwo: {
                const Animator2D* look = boss->GetAnimator();
                // The attack ends only once its time is up and the boss is back in "Idle". If 2 s
                // are drawn and "Idle" returns after 2.6 s, it sinks at 2.6 s.
                if (PhaseOver(attackTimes, Shows(look, "Idle"))) boss->UnGrow();
                break;
            }
            case CulewampState::Ungrow:
                break;
        }
    }
    // The base step runs in every case, also for a dead boss or with no controller set.
    BossMind::Update();
}

}  // namespace Drovenix::Gameplay
