/*
 * Turns the player's presence near the beacon into charge, and a full charge into a delivered part
 * or a repair. `Update` reads the carried part's index and the distance to the player, moves
 * `fill`, and on a later frame with the bar full calls `CompletePart` or `Repair`. Events from
 * parts, bosses and the body's collisions set the flags it tests: `partActive` runs the life
 * clock, `bossSpawned` holds back ready time, `god` and `destroyed` block damage. `Awake` must run
 * first, as it subscribes to those events and restores a saved run, which `ResetBeacon` then
 * leaves alone.
 */
#include "game/enemies/modes/beacon_zone.h"

#include "engine/core/random.h"
#include "engine/ui/widgets/image.h"
#include "game/characters/animator_2d.h"
#include "game/characters/character_remover.h"
#include "game/characters/movement/body2d.h"
#include "game/common/shown.h"
#include "game/enemies/alien_spawner.h"
#include "game/enemies/ci_follow_target_ai.h"
#include "game/enemies/ci_keep_distance.h"
#include "game/enemies/modes/beacon_part.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/player.h"
#include "game/run/run_context.h"
#include "game/run/tables/so_levels_data.h"
#include "game/run/tables/so_resume_gameplay_data.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<BeaconZone>();
}  // namespace

int BeaconZone::MaxParts(const Component& from) {
    const RunContext* run = RunContext::Of(from);
    return run ? run->BeaconParts : 1;
}

void BeaconZone::Describe(Schema<BeaconZone>& schema) {
    schema.Field("Life", &BeaconZone::Life)
        .Field("mapsData", &BeaconZone::mapsData)
        .Field("LostPartsToDefeat", &BeaconZone::LostPartsToDefeat)
        .Field("areaRadius", &BeaconZone::areaRadius)
        .Field("progressTime", &BeaconZone::progressTime)
        .Field("unprogressSpeed", &BeaconZone::unprogressSpeed)
        .Field("partCompletedEffect", &BeaconZone::partCompletedEffect)
        .Field("radioWaveEffect", &BeaconZone::radioWaveEffect)
        .Field("progress", &BeaconZone::progress)
        .Field("beaconOK", &BeaconZone::beaconOK)
        .Field("beaconBroken", &BeaconZone::beaconBroken)
        .Field("beaconShield", &BeaconZone::beaconShield)
        .Field("damageEffect", &BeaconZone::damageEffect)
        .Field("progressFill", &BeaconZone::progressFill)
        .Field("body", &BeaconZone::body);
}

// Without map data the end falls back to 900 seconds. Ready time is subtracted whole: 120 seconds
// gathered turn 900 into 780.
float BeaconZone::MapEndTime() const {
    const SOLevelsData::MapData* map = mapsData ? mapsData->CurrentMapData() : nullptr;
    return (map ? map->MapEndTime : 900) - readyTime;
}

float BeaconZone::Progress() const { return fill; }

// Charge changes go through here so that the value, the bar's image and the bar's visibility stay
// in step. The clamp absorbs overshoot from a long frame, and at exactly 0 the bar is hidden.
void BeaconZone::SetFill(float value) {
    fill = std::clamp(value, 0.0f, 1.0f);
    if (Image* image = progressFill.Get()) image->SetFillAmount(fill);
    SetShown(progress, fill > 0);
}

// Chasers go for a beacon that calls; a broken or smashed one is left alone.
void BeaconZone::ShowReady(bool ready) {
    SetShown(beaconOK, ready);
    SetShown(beaconBroken, !ready);
    SetShown(radioWaveEffect, ready);
    if (RunContext* run = RunContext::Of(*this)) run->BeaconActive = ready;
}

// The beacon listens for as long as it stands: it is never switched off
// while its map runs.
void BeaconZone::Awake() {
    SceneInstanceOf::Awake();
    listening += GameManager::OnPlayerSpawned.Subscribe(this, &BeaconZone::OnPlayerSpawn);
    listening += GameManager::OnGameStarted.Subscribe(this, &BeaconZone::OnGameStarted);
    if (body) listening += body->OnCollision.Subscribe(this, &BeaconZone::OnBodyCollision);
    listening += BeaconPart::OnBeaconPartAppear.Subscribe(this, &BeaconZone::OnBeaconPartAppear);
    listening += AlienSpawner::OnBossSpawned.Subscribe(this, &BeaconZone::OnBossSpawned);
    listening += AlienSpawner::OnChallengeBossSpawned.Subscribe(this, &BeaconZone::OnChallengeBossSpawned);
    listening += AlienSpawner::OnBossDie.Subscribe(this, &BeaconZone::OnBossDie);
    // Nothing bites a broken beacon: its body wakes with the beacon's completion.
    if (body) {
        // The home position is taken before anything can push the body, because `LateUpdate`
        // writes it back each frame.
        bodyHome = body->Object().LocalPosition();
        body->SetEnabled(false);
    }
    SetFill(0);
    const SOResumeGameplayData* saved = RunContext::SnapshotOf(*this);
    if (!saved) {
        spawnedParts = 0;
        readyTime = 0;
        return;
    }
    readyTime = saved->BeaconReadyTime;
    spawnedParts = saved->BeaconSpawnedParts;
    Life.SetValue(saved->BeaconLife.Value());
    destroyed = saved->BeaconDestroyed;
    completed = saved->BeaconCompleted;
    ShowReady(completed && !destroyed);
    if (completed) {
        // A restored beacon reports its last part again, so that listeners hear of the completion
        // in this session too.
        if (OnBeaconPartCompleted.HasSubscribers()) OnBeaconPartCompleted(MaxParts(*this));
        // A beacon saved as destroyed keeps its body off here; `Repair` turns it on.
        if (body && !destroyed) body->SetEnabled(true);
    }
}

void BeaconZone::OnPlayerSpawn(Player& spawned) {
    player = &spawned;
    playerObject = &spawned.Object();
}

void BeaconZone::OnGameStarted(const Brackenspire::Data::Map&) { ResetBeacon(); }

void BeaconZone::ResetBeacon() {
    // `Awake` has already loaded the saved state, and this is also called at game start, so
    // resetting would wipe what was restored.
    if (RunContext::SnapshotOf(*this)) return;
    Life.SetValue(Life.MaxValue());
    destroyed = false;
    completed = false;
    if (body) CharacterRemover::DisableBody(*body);
    spawnedParts = 0;
    partActive = bossSpawned = god = false;
    ShowReady(false);
    SetShown(beaconShield, false);
}

void BeaconZone::OnBeaconPartAppear(BeaconPart& part) {
    ++spawnedParts;
    lifeTime = part.LifeTime;
    partActive = true;
    // One clock serves the zone, so a new arrival restarts it with its own life time.
    startTime = GameNow();
}

void BeaconZone::OnBossSpawned(CharacterController&, const std::string&) {
    // The two flags do separate work: `bossSpawned` stops ready time in `Update`, while `god`
    // makes `OnBodyCollision` ignore hits.
    bossSpawned = god = true;
    SetShown(beaconShield, true);
}

void BeaconZone::OnChallengeBossSpawned(CharacterController& boss, CharacterController&, const std::string& name) {
    OnBossSpawned(boss, name);
}

void BeaconZone::OnBossDie() {
    bossSpawned = god = false;
    SetShown(beaconShield, false);
}

// The beacon stands where it was built: units shove its body in the
// movement pass (whose contacts it has heard by now), and it goes straight
// back before the next pass reads it.
void BeaconZone::LateUpdate() {
    if (body) body->Object().SetLocalPosition(bodyHome);
}

void BeaconZone::Update() {
    if (!RunContext::StartedIn(*this)) return;
    const float now = GameNow();
    if (completed && !destroyed && !bossSpawned) readyTime += GameDelta();

    const int carried = player ? player->CarriedBeaconPart : 0;
    // With no part carried and the beacon standing there is nothing to charge. A destroyed beacon
    // passes on with index 0, which is how a repair is charged.
    if (carried == 0 && !destroyed) {
        progressStartTime = -1;
    } else if (fill < 1) {
        // With no player object the offset is made huge, so the range test fails without a
        // separate branch. Both sides of that test are squared: a radius of 3 is compared as 9.
        const Vec2 offset = (playerObject ? playerObject->Position2D() : Vec2{1e9f, 1e9f}) - Object().Position2D();
        distance = Dot(offset, offset);
        if (distance < areaRadius * areaRadius) {
            if (progressStartTime < 0) {
                if (OnBeaconPartProgress.HasSubscribers()) OnBeaconPartProgress(carried);
                // The start is dated back by the charge already held, so charging resumes where it
                // stood. With `fill` 0.4, `progressTime` 5 and `now` 100 the start becomes 98, and
                // (100 - 98) / 5 gives 0.4 again.
                progressStartTime = now - fill * progressTime;
            }
            SetFill((now - progressStartTime) / progressTime);
        } else {
            // Forgetting the start makes the next entry raise the progress event again and date a
            // new start from what is left of the bar.
            progressStartTime = -1;
            SetFill(fill - unprogressSpeed * GameDelta());
        }
    } else if (carried != 0) {
        // The carried part is tested before the repair, so a full bar with a part in hand counts
        // as a delivery.
        CompletePart(carried);
    } else {
        Repair();
    }

    // This runs after the delivery above, which clears `partActive`, so a part delivered in this
    // frame can't expire in it as well.
    if (partActive && now - startTime > lifeTime) {
        partActive = false;
        if (player) player->CarriedBeaconPart = 0;
        if (OnPartLifeTimeConcluded.HasSubscribers()) OnPartLifeTimeConcluded();
        // `spawnedParts` counts arrivals, not losses. At 3, the first and second part may expire
        // and the run goes on; the third may not.
        if (spawnedParts == LostPartsToDefeat) {
            if (body) CharacterRemover::DisableBody(*body);
            StartRoutine(EndGame());
        }
    }
}

void BeaconZone::Repair() {
    if (body) body->SetEnabled(true);
    Life.SetValue(Life.MaxValue());
    destroyed = false;
    progressStartTime = -1;
    // Emptying the bar also ends the full-bar state that led here, so the next repair has to be
    // charged from zero.
    SetFill(0);
    ShowReady(true);
}

// Listeners of `OnBeaconPartCompleted` run before `completed` is set, so for the last part they
// still read it as false. `OnBeaconCompleted` follows once it is true, but before the body wakes
// and `BeaconActive` is raised.
void BeaconZone::CompletePart(int part) {
    StartRoutine(PlayPartCompleteEffect());
    if (player) player->CarriedBeaconPart = 0;
    progressStartTime = -1;
    SetFill(0);
    if (OnBeaconPartCompleted.HasSubscribers()) OnBeaconPartCompleted(part);
    partActive = false;
    if (part != MaxParts(*this)) return;
    completed = true;
    if (OnBeaconCompleted.HasSubscribers()) OnBeaconCompleted();
    if (body) body->SetEnabled(true);
    ShowReady(true);
}

// Only contact weapons hurt the beacon; a unit's other weapons ignore it.
void BeaconZone::OnBodyCollision(Body2D& otherBody) {
    if (otherBody.Object().Layer() == Object().Layer() || destroyed || god) return;
    Character* character = otherBody.Object().GetInParent<Character>();
    if (!character || !character->WeaponsInventory) return;
    Weapons::Weapon* weapon = character->WeaponsInventory->WeaponUnder(otherBody);
    if (!weapon || !weapon->ApplyToStat(Life)) return;
    if (Life.Value() <= 0) {
        // Set before the event, so listeners already find `Ready()` false, and further contacts
        // return at the top.
        destroyed = true;
        if (OnBeaconDestroyed.HasSubscribers()) OnBeaconDestroyed();
        if (body) CharacterRemover::DisableBody(*body);
        ShowReady(false);
        return;
    }
    // While the effect is still showing, another hit starts no second routine, which would move it
    // and compete to switch it off.
    if (damageEffect && !damageEffect->ActiveSelf()) StartRoutine(ShowDamageEffect());
}

Routine BeaconZone::EndGame() {
    // Waiting a frame lets the current `Update` and the expiry listeners finish before the run is
    // ended.
    co_await NextFrame{};
    if (GameManager* manager = RunContext::ManagerOf(*this)) manager->EndGame(false);
}

Routine BeaconZone::PlayPartCompleteEffect() {
    Animator2D* effect = partCompletedEffect.Get();
    if (!effect) co_return;
    effect->Object().SetActive(true);
    co_await NextFrame{};
    // The effect may be destroyed during a wait, so the reference is tested again after each one
    // before the raw pointer is used.
    if (!partCompletedEffect) co_return;
    effect->PlayAnimation("Default");
    co_await WaitForGameTime(0.8f);
    if (!partCompletedEffect) co_return;
    // The delayed call holds its own reference to the object, so it does nothing if the effect has
    // gone by then.
    Ref<SceneObject> shown(&effect->Object());
    DelayedCall(this, 0.9, [shown] {
        if (shown) shown->SetActive(false);
    });
}

Routine BeaconZone::ShowDamageEffect() {
    SceneObject* effect = damageEffect.Get();
    if (!effect) co_return;
    effect->SetLocalPosition(Vec3{Random::Range(-0.5f, 0.5f), Random::Range(-1.0f, 1.0f), 0});
    effect->SetActive(true);
    co_await WaitForGameTime(0.5f);
    if (damageEffect) damageEffect->SetActive(false);
}

}  // namespace Drovenix::Gameplay
