/*
 * Keeps the power-ups a character holds, from equip to removal. Each equip clones a template,
 * gives the clone its owner and restored mark, and only then sets its level. Two lists, one keyed
 * by class and one plain, are filled and emptied together: lookups by class read the first,
 * lookups by kind the second. Both ways of unequipping meet in one routine that lets the power-up
 * undo its effects before its object is destroyed.
 */
#include "game/power_ups/power_up.h"

#include <algorithm>

#include "game/characters/character.h"
#include "game/common/code_tools.h"
#include "game/run/run_context.h"
#include "game/run/tables/so_resume_gameplay_data.h"

namespace Drovenix::PowerUps {

namespace {
const bool registered = RegisterClasses<PowerUp, PowerUpInventory>();
}  // namespace

void PowerUp::Describe(Schema<PowerUp>& schema) {
    schema.Field("Name", &PowerUp::Name).Field("SetAsChild", &PowerUp::SetAsChild).Field("level", &PowerUp::level);
}

void PowerUp::SetOwner(Character* value) { owner = value; }
void PowerUp::FilterStatModification(Gameplay::Stat::StatType, float&) {}
void PowerUp::Unequip() {}

void PowerUpInventory::Describe(Schema<PowerUpInventory>&) {}

// The snapshot's `Resume` flag alone cannot tell: a new run sets it at its
// first save. Only the run controller knows that this run was read back.
void PowerUpInventory::Initialize(Character& owner, const std::vector<Ref<PowerUp>>& templates) {
    character = owner;
    table.clear();
    BannedPowerUpsByPrestige.clear();
    powerUps.clear();
    // An enemy's copies are never marked as restored, even in a run that has a snapshot.
    const bool restoring = !owner.IsEnemy() && Gameplay::RunContext::SnapshotOf(*this);
    for (const auto& powerUpTemplate : templates)
        if (powerUpTemplate) Equip(*powerUpTemplate, restoring);
}

PowerUp* PowerUpInventory::EquipPowerUp(const PowerUp& powerUpTemplate) { return &Equip(powerUpTemplate, false); }

PowerUp& PowerUpInventory::Equip(const PowerUp& powerUpTemplate, bool restoring) {
    SceneObject* parent = powerUpTemplate.SetAsChild ? &Object() : nullptr;
    PowerUp& copy = Instantiate(powerUpTemplate, parent);
    copy.SetOwner(character.Get());
    if (restoring) copy.MarkRestored();
    // Comes after the owner and the mark because setting the level can apply a row at once: Pill
    // needs the owner to find the life stat and the mark to leave it alone.
    copy.SetLevel(powerUpTemplate.Level());
    powerUps.emplace_back(copy);
    table.emplace_back(&copy.Class(), &copy);
    return copy;
}

void PowerUpInventory::Remove(PowerUp& powerUp) {
    powerUp.Unequip();
    // Entries are matched by address, so another copy of the same class would stay.
    std::erase_if(table, [&](const auto& entry) { return entry.second == &powerUp; });
    std::erase_if(powerUps, [&](const auto& held) { return held == &powerUp; });
    eng::Destroy(powerUp.Object());
}

void PowerUpInventory::UnequipPowerUp(PowerUp& powerUp) {
    // Remove erases from the list being walked, so the loop must be left at once.
    for (const auto& held : powerUps)
        if (held == &powerUp) return Remove(powerUp);
    CodeTools::LogError("Unequip power up error, weapon not found");
}

PowerUp* PowerUpInventory::PowerUpOfClass(const ClassInfo& powerUpClass) const {
    for (const auto& [info, powerUp] : table)
        if (info == &powerUpClass) return powerUp.Get();
    return nullptr;
}

void PowerUpInventory::UnequipPowerUpByType(const ClassInfo& powerUpType) {
    if (PowerUp* held = PowerUpOfClass(powerUpType)) return Remove(*held);
    CodeTools::LogError("Unequip power up error, power up not found");
}

PowerUp* PowerUpInventory::GetPowerUpByName(PowerUpType powerUpName) const {
    for (const auto& powerUp : powerUps)
        if (powerUp && powerUp->Name == powerUpName) return powerUp.Get();
    return nullptr;
}

}  // namespace Drovenix::PowerUps
