/*
 * Switches the player between the survivor and the mech, and plays the mech's clips while it is
 * on. OnSwitchAsked leads to EnableMech or DisableMech, which change the run's flag, the
 * invulnerability and the clip at once and leave the rest to be done later: LateUpdate turns gear
 * off at the end of the frame, and the ToggleMech routine swaps the figures and the speed after a
 * delay. The flag in RunContext, not a field here, says whether the mech is on, and Update follows
 * the movement input only while it is set.
 */
#include "game/characters/mech_controller.h"

#include <glm/geometric.hpp>

#include "engine/animation/rig_renderer.h"
#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/routine.h"
#include "game/characters/animator_2d.h"
#include "game/characters/input/character_input.h"
#include "game/items/item.h"
#include "game/items/item_inventory.h"
#include "game/loot/loot_object.h"
#include "game/run/game_time.h"
#include "game/run/player.h"
#include "game/run/run_context.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<MechController>();

// The movement input counts as moving from a hundred-thousandth of a unit on.
constexpr float MovingThreshold = 1e-5f * 1e-5f;

// An effect that is not assigned counts as zero seconds long, so the timings built on it shrink to
// nothing.
float LengthOf(const Ref<Animator2D>& fx) { return fx ? fx->GetCurrentAnimationLength() : 0; }
}  // namespace

void MechController::Describe(Schema<MechController>& schema) {
    schema.Field("mech", &MechController::mech)
        .Field("skeletonAnimation", &MechController::skeletonAnimation)
        .Field("player", &MechController::player)
        .Field("pasives", &MechController::pasives)
        .Field("rocketLauncher", &MechController::rocketLauncher)
        .Field("mechLoot", &MechController::mechLoot)
        .Field("mechSpeed", &MechController::mechSpeed)
        .Field("isTank", &MechController::isTank)
        .Field("animationNames", &MechController::animationNames)
        .Field("audio", &MechController::audio)
        .Field("fxON", &MechController::fxON)
        .Field("fxOFF", &MechController::fxOFF)
        .Field("fxLastSecondsBase", &MechController::fxLastSecondsBase)
        .Field("fxLastSeconds", &MechController::fxLastSeconds);
}

bool MechController::EnabledIn(const Component& from) {
    const RunContext* run = RunContext::Of(from);
    return run && run->MechEnabled;
}

void MechController::SetMechOn(bool on) {
    if (RunContext* run = RunContext::Of(*this)) run->MechEnabled = on;
}

void MechController::OnEnable() {
    subscriptions += OnSwitchAsked.Subscribe(this, &MechController::OnMechActivation);
    subscriptions += OnLastSeconds.Subscribe(this, &MechController::OnMechLastSeconds);
}

void MechController::OnDisable() {
    subscriptions.Clear();
    // The run holds the flag, so it would stay set after this component has stopped and go on
    // holding back pickups.
    SetMechOn(false);
}

void MechController::Start() {
    if (player) {
        playerInput = player->Input();
        // The maximum speed at this moment is remembered, because ToggleMech overwrites the stat
        // with mechSpeed and gives this value back when the mech goes off.
        if (const Stat* speed = player->GetStat(Stat::StatType::speed)) playerSpeed = speed->MaxValue();
    }
    auto hide = [](const Ref<Animator2D>& fx) {
        if (fx) fx->Object().SetActive(false);
    };
    hide(fxON);
    hide(fxLastSecondsBase);
    for (const auto& fx : fxOFF) hide(fx);
    for (const auto& fx : fxLastSeconds) hide(fx);
    if (mech) mech->SetActive(false);
    if (rocketLauncher) rocketLauncher->SetActive(false);
}

void MechController::OnMechActivation() {
    if (EnabledIn(*this))
        DisableMech();
    else
        EnableMech();
    // The flag has already changed by now, so listeners get the new state, though the figure on
    // screen is swapped only later by ToggleMech.
    if (OnMechActivationUpdated.HasSubscribers()) OnMechActivationUpdated(EnabledIn(*this));
}

void MechController::Play(State state, bool looping) {
    currentState = state;
    // The state is the index into animationNames, so the names have to stay in the order of State:
    // Idle, Walk, TankMove, Dead. currentState is set even without a rig, which keeps Update's
    // transitions working.
    if (skeletonAnimation) skeletonAnimation->SetAnimation(animationNames[static_cast<int>(state)], looping);
}

void MechController::EnableMech() {
    // Leaves the Dead state of an earlier switch-off. Update has no way out of Dead, so without
    // this a mech switched on again would never walk.
    Play(State::Idle, true);
    SetMechOn(true);
    if (pasives) pasives->SetActive(false);
    disablePlayerStuff = true;
    if (player) player->SetGod(true);
    StartRoutine(PlayFX(fxON, 0, LengthOf(fxON)));
    // The figures change places after 0.5 seconds; input, speed and rocket pods follow at 0.75.
    StartRoutine(ToggleMech(0.5f, true));
}

void MechController::DisableMech() {
    if (audio) audio->Stop();
    SetMechOn(false);
    if (pasives) pasives->SetActive(true);
    if (player) player->SetGod(false);
    disableMechStuff = true;
    SetPlayerStuffActive(true);
    Play(State::Dead, false);
    // The first clip's length times the whole departure. If it is 2 seconds, the second effect
    // runs from 0.5 to 2.5, the third from 1 to 3, and the fourth starts at 2 for its own length;
    // the mech vanishes at 2 and control returns at 3.
    const float length = LengthOf(fxOFF[0]);
    StartRoutine(PlayFX(fxOFF[0], 0, length));
    StartRoutine(PlayFX(fxOFF[1], 0.25f * length, length));
    StartRoutine(PlayFX(fxOFF[2], 0.5f * length, length));
    StartRoutine(PlayFX(fxOFF[3], length, LengthOf(fxOFF[3])));
    StartRoutine(ToggleMech(length, false));
    if (mechLoot) Instantiate(mechLoot->Object(), Object().Position() + Vec3{0, -1, 0}, nullptr);
}

void MechController::SetPlayerStuffActive(bool active) {
    if (!player) return;
    // An empty inventory slot is passed over, and a player without an inventory simply has nothing
    // to switch there.
    if (Weapons::WeaponInventory* weapons = player->WeaponsInventory.Get())
        for (const auto& [body, weapon] : weapons->Weapons())
            if (weapon) weapon->Object().SetActive(active);
    if (Items::ItemInventory* items = player->ItemsInventory.Get())
        for (const auto& [type, item] : items->Items())
            if (item) item->Object().SetActive(active);
}

// Turning the survivor's gear off waits for the end of the frame that asked
// for it, so that nothing it started this frame is cut short.
void MechController::LateUpdate() {
    if (disablePlayerStuff) {
        disablePlayerStuff = false;
        SetPlayerStuffActive(false);
    } else if (disableMechStuff) {
        // ToggleMech turns the pods off too, but only at the end of its delay; doing it here
        // silences them in the frame of the switch.
        disableMechStuff = false;
        if (rocketLauncher) rocketLauncher->SetActive(false);
    }
}

void MechController::Update() {
    if (!EnabledIn(*this) || !playerInput) return;
    const Vec2 move = playerInput->MoveVector();
    // Compares squared lengths, which spares a square root: an input of length 0.00002 squares to
    // 4e-10, above the 1e-10 threshold, and counts as moving.
    const bool moving = glm::dot(move, move) >= MovingThreshold;
    switch (currentState) {
        case State::Idle:
            if (!moving) break;
            // A sound that is already playing is left to run on rather than started over.
            if (audio && !audio->IsPlaying()) audio->Play();
            Play(isTank ? State::TankMove : State::Walk, true);
            break;
        case State::Walk:
        case State::TankMove:
            if (moving) break;
            if (audio && audio->IsPlaying()) audio->Stop();
            Play(State::Idle, true);
            break;
        // Dead is left only through EnableMech, which goes back to Idle.
        case State::Dead:
            break;
    }
}

void MechController::OnMechLastSeconds(float duration) {
    mechLastSeconds = duration;
    // The base effect lasts the whole duration, while the four others start at 0, 1, 2 and 3
    // seconds, each shown for the length of the first one's clip.
    StartRoutine(PlayFX(fxLastSecondsBase, 0, duration));
    const float length = LengthOf(fxLastSeconds[0]);
    for (int i = 0; i < 4; ++i) StartRoutine(PlayFX(fxLastSeconds[i], static_cast<float>(i), length));
}

// The reference is taken by value so that the coroutine keeps its own across the waits. It is
// tested after each wait, as the effect's object may have gone in the meantime.
Routine MechController::PlayFX(Ref<Animator2D> fx, float preTime, float postTime) {
    co_await WaitForGameTime(preTime);
    if (!fx) co_return;
    fx->Object().SetActive(true);
    co_await WaitForGameTime(postTime);
    if (fx) fx->Object().SetActive(false);
}

Routine MechController::ToggleMech(float time, bool enabled) {
    // Input stays off for one and a half times the given time, so the player cannot steer while
    // the figures are being exchanged.
    if (playerInput) playerInput->SetEnabled(false);
    co_await WaitForGameTime(time);
    if (mech) mech->SetActive(enabled);
    // The survivor's sprite is always set opposite to the mech, so just one of the two figures is
    // meant to be seen after the swap.
    if (player && player->spriteRenderer) player->spriteRenderer->SetEnabled(!enabled);
    co_await WaitForGameTime(time * 0.5f);
    if (playerInput) playerInput->SetEnabled(true);
    if (player)
        if (Stat* speed = player->GetStat(Stat::StatType::speed)) {
            const float value = enabled ? mechSpeed : playerSpeed;
            // Both the limit and the current value are written, so the new speed applies at once
            // in either direction.
            speed->SetMaxValue(value);
            speed->SetValue(value);
        }
    if (rocketLauncher) rocketLauncher->SetActive(enabled);
}

}  // namespace Drovenix::Gameplay
