/*
 * Runs the moth boss's fight on the pool boss frame. `SetupStates` maps the six state values to
 * five state objects; the charge object serves both the short and the long dash and asks the boss
 * which one was drawn. `Update` ticks the states, then turns the figure and the visible arrow.
 * Arrow and dash are linked through `Charge`, which follows the state drawn last, so its answer
 * can change as soon as `NextState` draws another state.
 */
#include "game/enemies/bosses/mothing/mothing.h"

#include <glm/geometric.hpp>

#include <cmath>

#include "engine/animation/rig_renderer.h"
#include "game/characters/character.h"
#include "game/characters/movement/body2d.h"
#include "game/common/shown.h"
#include "game/enemies/boss_zone.h"
#include "game/enemies/bosses/boss_tools.h"
#include "game/run/game_time.h"
#include "game/run/player.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<CIBoss_Mothing>();

using Boss = CIBoss_Mothing;
using MothingState = Boss::MothingState;

constexpr const char* Flying = "FLY";

using BossTools::After;

/// Hovers while its arrow follows the player, then dashes along the last aim
/// until it has flown the charge's distance or reached the arena's edge,
/// then hovers for the recovery.
class MothingState_Charge final : public IState {
public:
    explicit MothingState_Charge(Boss& boss) : characterInput(boss) {}
    void OnEnter() override {
        characterInput.PlayAnimation(idleAnimationID);
        characterInput.SetChargeMarkActive(true);
        startTime = GameNow();
        chargedDistance = 0;
    }
    void Tick() override {
        if (!charging && !charged) {
            characterInput.Stop();
            if (!After(startTime, characterInput.preStateTime)) return;
            // The aim is taken once, as the wind-up ends, and kept for the whole dash. Until then
            // `CIBoss_Mothing::Update` turns the arrow by the same function, so the arrow shows
            // where the dash would go.
            direction = BossTools::DirectionToPlayer(characterInput.Object());
            chargedDistance = 0;
            charging = true;
            characterInput.SetChargeMarkActive(false);
            characterInput.PlayAnimation(characterInput.ShortCharge() ? shortChargeAnimationID : longChargeAnimationID);
            leg = &characterInput.Charge();
            maxDistance = leg->distance;
        } else if (charging) {
            if (glm::dot(direction, direction) < 1e-10f) direction = {1, 0};
            characterInput.Move(direction, leg->speed);
            // `Move` sets units per frame, so the lengths add up to the distance flown. At speed 9
            // and a frame of 0.02 seconds that is 0.18 a frame: 33 frames make 5.94, and the 34th
            // passes a distance of 6 and ends the dash.
            if (const Body2D* body = characterInput.Body()) chargedDistance += glm::length(body->Velocity());
            BossZone* zone = BossZone::In(characterInput);
            // Without a zone the distance alone ends the dash.
            const bool over =
                chargedDistance > maxDistance || (zone && !zone->IsInsideZone(characterInput.Object(), 0));
            if (!over) return;
            characterInput.Stop();
            charging = false;
            charged = true;
            startTime = GameNow();
            characterInput.PlayAnimation(idleAnimationID);
        } else {
            characterInput.Stop();
            if (After(startTime, characterInput.postStateTime)) characterInput.NextState();
        }
    }
    // When the charge has run its course, `NextState` has already drawn the next state, so
    // `SetChargeMarkActive` picks the arrow by that one. The arrow of this charge was hidden as
    // its dash began.
    void OnExit() override {
        characterInput.Stop();
        characterInput.SetChargeMarkActive(false);
        charging = charged = false;
    }

private:
    static constexpr const char* idleAnimationID = Flying;
    static constexpr const char* shortChargeAnimationID = "ESTAMPIDA_2";
    static constexpr const char* longChargeAnimationID = "ESTAMPIDA";

    Boss& characterInput;
    /// The dash under way, drawn as it sets off.
    const Boss::ChargeLeg* leg = nullptr;
    Vec2 direction{0, 0};
    bool charging = false, charged = false;
    float startTime = 0, chargedDistance = 0, maxDistance = 0;
};
}  // namespace

void CIBoss_Mothing::Describe(Schema<CIBoss_Mothing>& schema) {
    // The pool boss templates declare no schema of their own, so shared fields such as
    // `StatesData` are bound here. The two dashes are flat keys in content, each reaching into one
    // `ChargeLeg`.
    schema.Base<CharacterInput>()
        .Field("StatesData", &CIBoss_Mothing::StatesData)
        .Field("weaponInventory", &CIBoss_Mothing::weaponInventory)
        .Field("skeletonAnimation", &CIBoss_Mothing::skeletonAnimation)
        .Field("shortChargeMark", &CIBoss_Mothing::shortCharge, &ChargeLeg::mark)
        .Field("longChargeMark", &CIBoss_Mothing::longCharge, &ChargeLeg::mark)
        .Field("slashWeapon", &CIBoss_Mothing::slashWeapon)
        .Field("stingWeapon", &CIBoss_Mothing::stingWeapon)
        .Field("invocationWeapon", &CIBoss_Mothing::invocationWeapon)
        .Field("walkSpeed", &CIBoss_Mothing::walkSpeed)
        .Field("shortChargeSpeed", &CIBoss_Mothing::shortCharge, &ChargeLeg::speed)
        .Field("shortChargeDistance", &CIBoss_Mothing::shortCharge, &ChargeLeg::distance)
        .Field("longChargeSpeed", &CIBoss_Mothing::longCharge, &ChargeLeg::speed)
        .Field("longChargeDistance", &CIBoss_Mothing::longCharge, &ChargeLeg::distance);
}

void CIBoss_Mothing::SetupStates() {
    using Attack = WeaponAttackOf<Boss>;
    const auto hovering = [](const char* attackClip) {
        return Attack::Style{.restClip = Flying, .attackClip = attackClip, .flying = true};
    };
    // Added first, since the fight enters the first state and takes value 0, `Idle`, as the
    // current one.
    AddState(std::make_unique<ChaseStateOf<Boss>>(*this, Flying), {MothingState::Idle});
    AddState(std::make_unique<MothingState_Charge>(*this), {MothingState::ShortCharge, MothingState::LongCharge});
    AddState(std::make_unique<Attack>(*this, &Boss::slashWeapon, hovering("CUT")), {MothingState::Slash});
    AddState(std::make_unique<Attack>(*this, &Boss::stingWeapon, hovering("SPIKES")), {MothingState::Sting});
    AddState(std::make_unique<Attack>(*this, &Boss::invocationWeapon, hovering(Flying)), {MothingState::Invocation});
}

// A false answer makes `NextState` return without drawing, so the running state goes on ticking. A
// change announced before the boss died still goes through, as the transitions do not ask here.
bool CIBoss_Mothing::MayChangeState() const { return character && character->Life() > 0; }

// The boss's object goes at the end of the frame it dies in, so its figure
// falls on its own, where it was.
void CIBoss_Mothing::HandleDamaged(float life, float) {
    if (!BossTools::HitOrFellRig(skeletonAnimation.Get(), falling, life)) return;
    Stop();
    // Both arrows are hidden, so it does not matter which charge was drawn.
    SetShown(shortCharge.mark.Get(), false);
    SetShown(longCharge.mark.Get(), false);
}

// No push of a pool boss outlives it.
void CIBoss_Mothing::OnDestroy() {
    Player* player = BossTools::ThePlayer(*this);
    if (CharacterInput* input = player ? player->Input() : nullptr) input->SetExternalForce({0, 0});
}

void CIBoss_Mothing::SetChargeMarkActive(bool active) {
    if (SceneObject* mark = Charge().mark.Get()) mark->SetActive(active);
}

void CIBoss_Mothing::Update() {
    TickStates();
    FaceMovement();
    for (const ChargeLeg* leg : {&shortCharge, &longCharge}) {
        if (!leg->mark || !leg->mark->ActiveSelf()) continue;
        leg->mark->SetRight(BossTools::DirectionToPlayer(Object()));
        break;
    }
}

}  // namespace Drovenix::Gameplay
