/*
 * Rockets leave in volleys for the nearest listed units, alternating between two spawn points.
 * Entering the trigger lists a unit, Update starts a volley once shootTime has passed and the list
 * is not empty, and UseWeapon gives each rocket its target, spawn point and delay. OnEnable resets
 * the alternation and the effects.
 */
#include "game/weapons/mech_rocket_launcher.h"

#include <algorithm>

#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/run/game_time.h"
#include "game/weapons/shots/mech_rocket.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<MechRocketLauncher>();
}  // namespace

void MechRocketLauncher::Describe(Schema<MechRocketLauncher>& schema) {
    schema.Base<Weapon>()
        .Field("playerAnchor", &MechRocketLauncher::playerAnchor)
        .Field("spawnPointFront", &MechRocketLauncher::spawnPointFront)
        .Field("spawnPointBack", &MechRocketLauncher::spawnPointBack)
        .Field("fxFront", &MechRocketLauncher::fxFront)
        .Field("fxBack", &MechRocketLauncher::fxBack)
        .Field("projectile", &MechRocketLauncher::projectile)
        .Field("shootTime", &MechRocketLauncher::shootTime)
        .Field("burstTime", &MechRocketLauncher::burstTime)
        .Field("projectileCount", &MechRocketLauncher::projectileCount);
}

// Each time the pods come up the first rocket leaves from the front one.
void MechRocketLauncher::OnEnable() {
    TrackRemovals();
    disabledObjetives.clear();
    // UseWeapon switches points before it launches, so starting from the back one makes the front
    // fire first.
    lastSpawnPoint = spawnPointBack;
    for (const auto& fx : {fxFront, fxBack})
        if (fx) fx->Setup();
    // The front effect's length times the hiding of both; without that effect the delay is 0.
    fxDuration = fxFront ? fxFront->GetCurrentAnimationLength() : 0;
    ShowFX(false);
}

void MechRocketLauncher::ShowFX(bool shown) {
    for (const auto& fx : {fxFront, fxBack})
        if (fx) fx->Object().SetActive(shown);
}

// The pods take any unit that comes in range; they need no inventory key.
void MechRocketLauncher::ExecuteEnterTriggerAction(Body2D&, Character& character) {
    if (!character.Targeteable) return;
    Body2D* body = character.Body();
    // A unit listed twice could draw two rockets of one volley.
    if (!body || !body->Enabled() || objetives.Contains(character)) return;
    AddObjective(character);
}

void MechRocketLauncher::ExecuteTriggerAction(Body2D&, Character&) {}

void MechRocketLauncher::Update() {
    const float now = Gameplay::GameNow();
    // Without targets lastShootTime stays put, so after a long quiet spell the first unit listed
    // is fired at in the next Update.
    if (now > lastShootTime + shootTime && !objetives.Empty()) {
        lastShootTime = now;
        UseWeapon(projectileCount);
    }
}

void MechRocketLauncher::UseWeapon(int count) {
    orderedObjetives.assign(objetives.begin(), objetives.end());
    SortNearestFirst(orderedObjetives);
    const int listed = static_cast<int>(orderedObjetives.size());
    for (int index = 0; index < std::min(count, listed); ++index) {
        const Ref<Character>& unit = orderedObjetives[static_cast<std::size_t>(index)];
        // A spent unit still uses up its index: if the second of three is spent, rockets leave at
        // 0 and 2 times burstTime. The spawn point does not switch for it, so the alternation
        // holds.
        if (Spent(unit)) {
            disabledObjetives.push_back(unit);
            continue;
        }
        Body2D* body = unit->Body();
        target = body ? &body->Object() : &unit->Object();
        lastSpawnPoint = lastSpawnPoint == spawnPointBack ? spawnPointFront : spawnPointBack;
        if (projectile) {
            MechRocket& rocket = Instantiate(*projectile, nullptr);
            rocket.weapon = this;
            rocket.Setup(target.Get(), lastSpawnPoint.Get(), playerAnchor.Get(), burstTime * static_cast<float>(index));
        }
        // Both effects light up, whichever point launches.
        ShowFX(true);
        DelayedCall(this, fxDuration, [this] { ShowFX(false); });
    }
    for (const auto& gone : disabledObjetives) objetives.RemoveId(gone.Id());
    disabledObjetives.clear();
}

}  // namespace Drovenix::Weapons
