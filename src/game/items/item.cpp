/*
 * Gives items their shared base behaviour: cooldown gating, a size scale read from a power-up,
 * damage reports on one static event, and a set of targets that prunes itself. `AttackDue` merely
 * compares times, so the caller keeps the last time and moves it forward after acting. Targets
 * leave a set through the subscription made by `Watch`, or in bulk when `DropAbsent` is called.
 */
#include "game/items/item.h"

#include "engine/render/camera.h"
#include "game/characters/character.h"
#include "game/characters/character_controller.h"
#include "game/characters/character_remover.h"

#include <algorithm>

#include "game/power_ups/gear_power_ups.h"
#include "game/run/game_time.h"
#include "game/run/gameplay_stats.h"
#include "game/run/player.h"
#include "game/run/run.h"

namespace Drovenix::Items {

namespace {
const bool registered = RegisterClasses<Item>();
}  // namespace

void Item::Describe(Schema<Item>& schema) {
    schema.Field("TransistorScale", &Item::TransistorScale)
        .Field("Name", &Item::Name)
        .Field("SetAsChild", &Item::SetAsChild)
        .Field("AttackTimeFactor", &Item::AttackTimeFactor)
        .Field("LifeTimeFactor", &Item::LifeTimeFactor)
        .Field("ProjectilesAdded", &Item::projectilesAdded)
        .Field("CanPush", &Item::CanPush)
        .Field("PushPower", &Item::PushPower)
        .Field("PushTime", &Item::PushTime)
        .Field("level", &Item::level);
}

void Item::SetOwner(Character* value) { owner = value; }

void Item::LaunchItemDamageEvent(ItemType item, float value) {
    if (OnItemDamage.HasSubscribers()) OnItemDamage(item, value);
}

bool Item::AttackDue(float lastTime, float interval) const {
    const Gameplay::GameplayStats* stats = Gameplay::Run::Sheet();
    const float runFactor = stats ? stats->ItemsCooldownFactor : 1;
    // With `interval` 3, an item factor of 0.5 and a run factor of 0.8 the wait is 1.2 seconds: a
    // blow at 10 is due again just after 11.2. Without a stats sheet the run factor is 1.
    return Gameplay::GameNow() > lastTime + interval * AttackTimeFactor * runFactor;
}

void Item::ReadTransistorScale() {
    Gameplay::Player* player = Gameplay::Run::ThePlayer();
    if (!player || !player->PowerUpInventory) return;
    // The cast gives null both for a missing power-up and for one of another class, so one test
    // covers both and `TransistorScale` keeps its former value.
    auto* transistor = dynamic_cast<PowerUps::Transistor*>(
        player->PowerUpInventory->GetPowerUpByName(Brackenspire::PowerUpType::BulletAmplifier));
    if (transistor) TransistorScale = transistor->Scale();
}

// Empty defaults, so a derived item overrides just the reactions it has; the filter leaves `value`
// as it came.
void Item::ExecuteEnterTriggerAction(Body2D&, Character&) {}
void Item::ExecuteTriggerAction(Body2D&, Character&) {}
void Item::ExecuteExitTriggerAction(Body2D&, Character&) {}
void Item::FilterStatModification(Gameplay::Stat::StatType, float&) {}

bool OnScreen(Vec2 world) {
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    const Vec2 screen = camera->WorldToScreen(world);
    return screen.x >= 0 && screen.y >= 0 && screen.x <= Camera::ScreenSize.x && screen.y <= Camera::ScreenSize.y;
}

void ItemTargets::Watch() {
    // The callback holds `this`, so the set must stay at the same address while subscribed.
    watch = Gameplay::CharacterRemover::OnCharacterRemoved.Subscribe([this](Gameplay::CharacterController& controller) {
        if (Character* removed = controller.GetCharacter()) units.Remove(*removed);
    });
}

bool ItemTargets::Add(Character& character) { return units.Add(character); }
bool ItemTargets::Remove(const Character& character) { return units.Remove(character); }
bool ItemTargets::Contains(const Character& character) const { return units.Contains(character); }

void ItemTargets::DropAbsent() {
    // Ids are gathered first so that `units` is not changed while it is being walked. Removal goes
    // by id because a unit that is gone has no `Character` left to pass to `Remove`.
    std::vector<ObjectId> absent;
    for (const Ref<Character>& unit : units)
        if (!unit || !unit->Object().ActiveInHierarchy()) absent.push_back(unit.Id());
    for (ObjectId id : absent) units.RemoveId(id);
}

}  // namespace Drovenix::Items
