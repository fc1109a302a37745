/*
 * Keeps a list of the units inside a heat aura and burns them on entry and then on a shared tick.
 * The trigger callbacks add and remove units, the removal event drops those that leave play, and
 * Update walks the list when the tick is due. The aura's size is rebuilt from the bases taken in
 * Awake, the current row's scale and the transistor scale.
 */
#include "game/items/heat_shield_item.h"

#include <algorithm>

#include "game/characters/character.h"
#include "game/characters/character_controller.h"
#include "game/characters/character_input.h"
#include "game/characters/character_remover.h"
#include "game/items/item_hit.h"
#include "game/loot/gear_power_ups.h"
#include "game/run/game_time.h"

namespace Drovenix::Items {

namespace {
const auto registered = RegisterClass<HeatShieldItem>("HeatShieldItem");
const auto registeredTable = RegisterClass<SOHeatShieldProgression>("SOHeatShieldProgression");
}  // namespace

void HeatShieldRow::Describe(Schema<HeatShieldRow>& schema) {
    schema.Field("Damage", &HeatShieldRow::Damage)
        .Field("SpeedFactor", &HeatShieldRow::SpeedFactor)
        .Field("scaleFactor", &HeatShieldRow::scaleFactor);
}
void SOHeatShieldProgression::Describe(Schema<SOHeatShieldProgression>& schema) {
    schema.Field("Stats", &SOHeatShieldProgression::Stats);
}

void HeatShieldItem::Describe(Schema<HeatShieldItem>& schema) {
    schema.Base<Item>()
        .Field("trigger", &HeatShieldItem::trigger)
        .Field("animator", &HeatShieldItem::animator)
        .Field("speedFactor", &HeatShieldItem::speedFactor)
        .Field("damage", &HeatShieldItem::damage)
        .Field("damageApplyTime", &HeatShieldItem::damageApplyTime)
        .Field("soundFxTime", &HeatShieldItem::soundFxTime)
        .Field("progression", &HeatShieldItem::progression);
}

void HeatShieldItem::Awake() {
    if (trigger) radioBase = trigger->Radius;
    if (animator) scaleFactorBase = animator->ScaleFactor();
    // Back-dating by one interval makes the first tick due as soon as the clock moves on, if a
    // unit is inside.
    lastDamageTime = Gameplay::GameNow() - damageApplyTime;
}

void HeatShieldItem::OnEnable() {
    // Both events are static and outlive the item, so OnDisable has to remove the same two
    // handlers.
    PowerUps::Transistor::OnTransistorUgraded.Add(this, &HeatShieldItem::OnTransistorUpgraded);
    Gameplay::CharacterRemover::OnCharacterRemoved.Add(this, &HeatShieldItem::OnCharacterRemoved);
}

void HeatShieldItem::OnDisable() {
    PowerUps::Transistor::OnTransistorUgraded.Remove(this, &HeatShieldItem::OnTransistorUpgraded);
    Gameplay::CharacterRemover::OnCharacterRemoved.Remove(this, &HeatShieldItem::OnCharacterRemoved);
}

void HeatShieldItem::Start() {
    OnHeatShield();
    const float before = TransistorScale;
    ReadTransistorScale();
    if (TransistorScale != before) Resize();
}

void HeatShieldItem::ApplyRow(const Row& row) {
    damage = row.Damage;
    speedFactor = row.SpeedFactor;
    // Resize reads its scale from CurrentRow, not from this argument, so the new row must already
    // be the current one.
    Resize();
}

void HeatShieldItem::Resize() {
    const Row* row = CurrentRow();
    const float rowScale = row ? row->scaleFactor : 1;
    // Starting from the stored bases keeps repeated calls from compounding: a base of 2, a row
    // scale of 1.5 and a transistor scale of 1.2 give 3.6 however often this runs.
    if (animator) animator->SetScaleFactor(scaleFactorBase * rowScale * TransistorScale);
    if (trigger) trigger->Radius = radioBase * rowScale * TransistorScale;
}

void HeatShieldItem::OnTransistorUpgraded(float) { Resize(); }

// A unit handed back to its pool is used again elsewhere: it must not stay
// listed here and burn wherever it reappears.
void HeatShieldItem::OnCharacterRemoved(Gameplay::CharacterController& controller) {
    Character* removed = controller.GetCharacter();
    if (removed) std::erase(objetives, Ref<Character>(removed));
}

void HeatShieldItem::Burn(Character& character) {
    Gameplay::CharacterInput* input = character.Input();
    // Bosses, and units without an input, keep their speed but still take the hit below.
    if (input && !character.IsBoss()) input->SpeedFactor = speedFactor;
    ItemSource source;
    source.Set(this);
    ApplyItemHit(character, damage, source);
}

void HeatShieldItem::ExecuteEnterTriggerAction(Body2D&, Character& character) {
    // A unit is listed once even if it enters twice without leaving, or each tick would burn it
    // twice. It is listed before the burn so that, if the hit gets it removed, the removal handler
    // finds it; the other way round would list it after its removal.
    if (std::find(objetives.begin(), objetives.end(), Ref<Character>(&character)) == objetives.end())
        objetives.emplace_back(character);
    Burn(character);
}

void HeatShieldItem::ExecuteExitTriggerAction(Body2D&, Character& character) {
    std::erase(objetives, Ref<Character>(&character));
}

void HeatShieldItem::Update() {
    const float now = Gameplay::GameNow();
    if (now > lastFxTime + soundFxTime) {
        OnHeatShield();
        lastFxTime = now;
    }
    // An empty aura does not use up its tick. A unit entering after a quiet spell is therefore
    // burnt on entry and can be burnt again by the next Update, because the entry burn leaves
    // lastDamageTime alone.
    if (objetives.empty() || !(now > lastDamageTime + damageApplyTime)) return;
    lastDamageTime = now;
    // A hit may kill and so remove others from the list: walk a copy.
    const std::vector<Ref<Character>> inside = objetives;
    // Get gives null for a unit destroyed by an earlier hit in this same walk.
    for (const auto& entry : inside)
        if (Character* character = entry.Get()) Burn(*character);
    // Clears out entries whose unit was destroyed without an exit or a removal event having
    // dropped it.
    std::erase_if(objetives, [](const Ref<Character>& entry) { return !entry; });
}

}  // namespace Drovenix::Items
