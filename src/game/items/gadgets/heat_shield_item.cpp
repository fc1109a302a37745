/*
 * Trigger callbacks keep a list of the units inside an aura, and a game-time tick slows and burns
 * everyone on it. The shared base does the listing, ticking and resizing, while the two concrete
 * auras decide which event is raised, whether entry burns at once and which size factor applies.
 * Sizes are captured in Awake and scaled from there, so that capture has to come before any
 * resize.
 */
#include "game/items/gadgets/heat_shield_item.h"

#include <algorithm>

#include "game/characters/character.h"
#include "game/characters/character_controller.h"
#include "game/characters/character_remover.h"
#include "game/characters/input/character_input.h"
#include "game/items/item_hit.h"
#include "game/items/item_sounds.h"
#include "game/power_ups/gear_power_ups.h"
#include "game/run/game_time.h"

namespace Drovenix::Items {

namespace {
const bool sounds0 = ItemSounds::Add(HeatShieldItem::OnHeatShield, "HeatShield");
const bool sounds1 = ItemSounds::Add(HulaHawk::OnHeatShield, "HeatShield");
const bool registered = RegisterClasses<HeatShieldItem, HulaHawk>();
const auto registeredTable = RegisterClass<SOHeatShieldProgression>("SOHeatShieldProgression");
}  // namespace

void HeatShieldRow::Describe(Schema<HeatShieldRow>& schema) {
    schema.Field("Damage", &HeatShieldRow::Damage)
        .Field("SpeedFactor", &HeatShieldRow::SpeedFactor)
        .Field("scaleFactor", &HeatShieldRow::scaleFactor);
}
void HeatAura::Describe(Schema<HeatAura>& schema) {
    schema.Base<Item>()
        .Field("trigger", &HeatAura::trigger)
        .Field("animator", &HeatAura::animator)
        .Field("speedFactor", &HeatAura::speedFactor)
        .Field("damage", &HeatAura::damage)
        .Field("damageApplyTime", &HeatAura::damageApplyTime)
        .Field("soundFxTime", &HeatAura::soundFxTime);
}
void HeatShieldItem::Describe(Schema<HeatShieldItem>& schema) {
    schema.Base<HeatAura>().Field("progression", &HeatShieldItem::progression);
}
void HulaHawk::Describe(Schema<HulaHawk>& schema) { schema.Base<HeatAura>(); }

void HeatAura::Awake() {
    size.Take(animator.Get(), trigger.Get());
    scaleReady = true;
}

void HeatShieldItem::Awake() {
    HeatAura::Awake();
    // Backdating the last tick by one interval makes the first one due as soon as the game clock
    // moves on.
    lastDamageTime = Gameplay::GameNow() - damageApplyTime;
}

void HeatAura::OnEnable() {
    listening += PowerUps::Transistor::OnTransistorUgraded.Subscribe(this, &HeatAura::OnTransistorUpgraded);
    listening += Gameplay::CharacterRemover::OnCharacterRemoved.Subscribe(this, &HeatAura::OnCharacterRemoved);
}

void HeatAura::OnDisable() { listening.Clear(); }

void HeatAura::Start() {
    RaiseHeatEvent();
    const float before = TransistorScale;
    ReadTransistorScale();
    // Awake took the sizes unscaled, so a resize is needed here just when the Transistor's factor
    // differs from the one already held.
    if (TransistorScale != before) Resize();
}

void HeatShieldItem::ApplyRow(const Row& row) {
    damage = row.Damage;
    speedFactor = row.SpeedFactor;
    Resize();
}

float HeatShieldItem::SizeFactor() const {
    const Row* row = CurrentRow();
    return row ? row->scaleFactor : 1;
}

void HeatAura::Resize() {
    const float rowScale = SizeFactor();
    // The two factors multiply: a row scale of 1.2 with a Transistor scale of 1.5 gives 1.8.
    size.Give(animator.Get(), trigger.Get(), rowScale * TransistorScale);
}

void HeatAura::OnTransistorUpgraded(float) {
    // Before Awake has taken the base sizes there is nothing to scale from.
    if (scaleReady) Resize();
}

// A unit handed back to its pool is used again elsewhere: it must not stay
// listed here and burn wherever it reappears.
void HeatAura::OnCharacterRemoved(Gameplay::CharacterController& controller) {
    Character* removed = controller.GetCharacter();
    if (removed) std::erase(objetives, Ref<Character>(removed));
}

void HeatAura::Burn(Character& character) {
    Gameplay::CharacterInput* input = character.Input();
    // The factor is assigned, not multiplied, so repeated burns do not slow a unit further. Bosses
    // keep their speed but still take the damage below.
    if (input && !character.IsBoss()) input->SpeedFactor = speedFactor;
    ItemSource source;
    source.Set(this);
    ApplyItemHit(character, damage, source);
}

void HeatAura::ExecuteEnterTriggerAction(Body2D&, Character& character) {
    // A unit listed twice would be burnt twice per tick, so a repeated entry is not added.
    if (std::find(objetives.begin(), objetives.end(), Ref<Character>(&character)) == objetives.end())
        objetives.emplace_back(character);
    // A burn on entry leaves the shared tick timer alone, so the next tick can follow at any
    // moment within the interval.
    if (BurnsOnEntry()) Burn(character);
}

void HeatAura::ExecuteExitTriggerAction(Body2D&, Character& character) {
    std::erase(objetives, Ref<Character>(&character));
}

void HeatAura::Update() {
    const float now = Gameplay::GameNow();
    if (now > lastFxTime + soundFxTime) {
        RaiseHeatEvent();
        lastFxTime = now;
    }
    // The timer is not advanced while the aura is empty, so after a quiet spell longer than the
    // interval the first arrival is burnt on the next update.
    if (objetives.empty() || !(now > lastDamageTime + damageApplyTime)) return;
    lastDamageTime = now;
    // A hit may kill and so remove others from the list: walk a copy.
    const std::vector<Ref<Character>> inside = objetives;
    for (const auto& entry : inside)
        if (Character* character = entry.Get()) Burn(*character);
    // References that went null without a removal event are cleared out here.
    std::erase_if(objetives, [](const Ref<Character>& entry) { return !entry; });
}

}  // namespace Drovenix::Items
