/*
 * Lights the signal that belongs to the player's weapon and turns an arrow towards the player's
 * movement. Setup chooses the signal and the mode from the weapon inventory, at the start and
 * after each equipping. Update then reads the body's velocity and, depending on the mode, either
 * keeps the arrow up or shows it only while the player moves.
 */
#include "game/ui/run/hud/direction_indicator.h"

#include <glm/geometric.hpp>

#include "game/characters/movement/body2d.h"
#include "game/common/vectors.h"
#include "game/run/game_manager.h"
#include "game/run/player.h"
#include "game/run/run_context.h"
#include "game/ui/kit/names.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<DirectionIndicator>();
using Mode = DirectionIndicator::IndicatorMode;

// Compares the squared length, which saves a square root: speeds below 0.00001 count as standing
// still.
bool Moving(Vec2 velocity) { return glm::dot(velocity, velocity) >= 1e-10f; }
}  // namespace

void DirectionIndicator::Describe(Schema<DirectionIndicator>& schema) {
    schema.Field("signal", &DirectionIndicator::signal)
        .Field("defaultSignal", &DirectionIndicator::defaultSignal)
        .Field("nutLauncher", &DirectionIndicator::nutLauncher)
        .Field("lever", &DirectionIndicator::lever)
        .Field("sword", &DirectionIndicator::sword)
        .Field("laserPistol", &DirectionIndicator::laserPistol)
        .Field("bazooka", &DirectionIndicator::bazooka)
        .Field("infectator", &DirectionIndicator::infectator)
        .Field("machineGun", &DirectionIndicator::machineGun)
        .Field("gatlin", &DirectionIndicator::gatlin)
        .Field("playerBody", &DirectionIndicator::playerBody)
        .Field("mode", &DirectionIndicator::mode);
}

// Only remembers the default; Setup is what switches a signal on.
void DirectionIndicator::Awake() { currentSignal = defaultSignal; }

Weapons::WeaponInventory* DirectionIndicator::Inventory() const {
    Gameplay::Player* player = Gameplay::RunContext::PlayerOf(*this);
    return player ? player->WeaponsInventory.Get() : nullptr;
}

// Without a player or an inventory nothing is subscribed, and Start tries again.
void DirectionIndicator::OnEnable() {
    if (Weapons::WeaponInventory* weapons = Inventory())
        equipped = weapons->OnWeaponEquiped.Subscribe(this, &DirectionIndicator::OnWeaponEquiped);
}

void DirectionIndicator::OnDisable() { equipped.Reset(); }

void DirectionIndicator::Start() {
    // The player's body replaces whatever the field held; without a player the field's own value
    // stays.
    if (Gameplay::Player* player = Gameplay::RunContext::PlayerOf(*this)) playerBody = player->Body();
    // The player may have come after this was enabled.
    OnDisable();
    OnEnable();
    Setup();
}

// The weapon passed in is not used, since Setup reads the whole inventory again.
void DirectionIndicator::OnWeaponEquiped(Weapons::Weapon&) { Setup(); }

void DirectionIndicator::Setup() {
    // Switched off before the inventory check, so without an inventory no old signal stays lit.
    if (currentSignal) currentSignal->SetActive(false);
    Weapons::WeaponInventory* weapons = Inventory();
    if (!weapons) return;
    for (const auto& [body, weapon] : weapons->Weapons()) {
        if (!weapon) continue;
        // Set afresh before the switch, so that the moving-only mode of the nut launcher does not
        // outlast a change of weapon.
        mode = Mode::SmallAlways;
        switch (weapon->Name) {
            case WeaponType::Lever:
            case WeaponType::HighLever:
                currentSignal = lever;
                break;
            case WeaponType::Sword:
            case WeaponType::Ascalon:
                currentSignal = sword;
                break;
            case WeaponType::NutLauncher:
            case WeaponType::Electricnuts:
                currentSignal = nutLauncher;
                mode = Mode::SmallJustMoving;
                break;
            case WeaponType::LaserPistol:
            case WeaponType::Outlaw:
                currentSignal = laserPistol;
                break;
            case WeaponType::MachineGun:
                currentSignal = machineGun;
                break;
            case WeaponType::Gatlin:
                currentSignal = gatlin;
                break;
            case WeaponType::Bazooka:
            case WeaponType::Bazinga:
                currentSignal = bazooka;
                break;
            case WeaponType::Infectator:
            case WeaponType::Germobomb:
                currentSignal = infectator;
                break;
            // A weapon type without a case of its own gets the default signal and an arrow that
            // stays up.
            default:
                currentSignal = defaultSignal;
                break;
        }
        if (currentSignal) currentSignal->SetActive(true);
    }
    // An arrow hidden while standing with the nut launcher shows again for good.
    if (signal && mode == Mode::SmallAlways) signal->SetActive(true);
}

// The arrow hangs under the player, whose mirroring flips it across the
// vertical: a mirrored player gets the sideways part mirrored back.
void DirectionIndicator::Point(Vec2 velocity) {
    // `direction` keeps the unmirrored heading; only the value given to the arrow is flipped. A
    // velocity of (3, 4) gives (0.6, 0.8), and under a parent with negative x scale the arrow gets
    // (-0.6, 0.8).
    direction = Unit(velocity);
    if (!signal) return;
    const SceneObject* parent = Object().Parent();
    const float side = !parent || parent->LocalScale().x >= 0 ? 1.0f : -1.0f;
    // A zero direction has no heading to show, so the arrow keeps its last one.
    if (glm::dot(direction, direction) > 0) signal->SetRight(Vec2{direction.x * side, direction.y});
}

void DirectionIndicator::Update() {
    // Without a body the player counts as standing still.
    const Vec2 velocity = playerBody ? playerBody->Velocity() : Vec2{0, 0};
    if (mode == Mode::SmallJustMoving) {
        const bool moving = Moving(velocity);
        if (signal) signal->SetActive(moving);
        if (moving) Point(velocity);
        return;
    }
    // Standing still leaves the arrow pointing the way the player last moved.
    if (Moving(velocity)) Point(velocity);
}

}  // namespace Drovenix::UI
