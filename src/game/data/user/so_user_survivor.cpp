/*
 * Tracks which survivors are owned and at what level, and looks up the selected one's bonuses in
 * the wired upgrade table. `Get` is the common lookup behind `Set` and both bonuses, while
 * `UpgradeAt` absorbs a missing table or a level outside it.
 */
#include "game/data/user/so_user_survivor.h"

#include "game/data/catalogues/so_survivors.h"

namespace Brackenspire::Data::User {

namespace {
const bool registered = RegisterClasses<SOUserSurvivor>();

const Survivors::SOSurvivors::SurvivorUpgrade* UpgradeAt(const Survivors::SOSurvivors* library, int level) {
    if (!library || level < 0 || level >= static_cast<int>(library->Upgrades.size())) return nullptr;
    return &library->Upgrades[level];
}
}  // namespace

// With a user level of 5 and a `MaxLevel()` of 10, a survivor at 4 may rise to 5 and then has to
// wait for the user level.
bool SurvivorCanLevelUp(int survivorLevel, int userLevel, const Survivors::SOSurvivors& library) {
    return survivorLevel < userLevel && survivorLevel < library.MaxLevel();
}

void SOUserSurvivor::SurvivorUserData::Describe(Schema<SurvivorUserData>& schema) {
    schema.Field("Survivor", &SurvivorUserData::Survivor).Field("Level", &SurvivorUserData::Level);
}

SOUserSurvivor::SurvivorUserData* SOUserSurvivor::Get(PlayerCharacterId survivor) {
    for (SurvivorUserData& entry : unlockedSurvivors)
        if (entry.Survivor == survivor) return &entry;
    return nullptr;
}

bool SOUserSurvivor::IsUnlocked(PlayerCharacterId survivor) const {
    for (const SurvivorUserData& entry : unlockedSurvivors)
        if (entry.Survivor == survivor) return true;
    return false;
}

// Changes owned survivors only: an unknown id is ignored without an event, and `Add` is what
// creates an entry. The event is static, so its listeners hear every instance.
void SOUserSurvivor::Set(PlayerCharacterId survivor, int level) {
    SurvivorUserData* entry = Get(survivor);
    if (!entry) return;
    entry->Level = level;
    OnUpdated(*entry);
}

int SOUserSurvivor::DamageBonus() {
    const SurvivorUserData* selected = Get(selectedSurvivor);
    // A selected survivor without an entry gets level -1, which `UpgradeAt` turns into no upgrade
    // and so a bonus of 0.
    const auto* upgrade = UpgradeAt(survivorsLibrary, selected ? selected->Level : -1);
    damageBonus = upgrade ? upgrade->Damage : 0;
    return damageBonus;
}

int SOUserSurvivor::LifeBonus() {
    const SurvivorUserData* selected = Get(selectedSurvivor);
    const auto* upgrade = UpgradeAt(survivorsLibrary, selected ? selected->Level : -1);
    lifeBonus = upgrade ? upgrade->Life : 0;
    return lifeBonus;
}

void SOUserSurvivor::Reset() {
    selectedSurvivor = DefaultCharacter;
    unlockedSurvivors = {SurvivorUserData(DefaultCharacter, 0)};
}

// The bonus getters recompute and store their result, hence the `const_cast`. A bonus read from a
// document lasts only until the next query.
void SOUserSurvivor::Describe(Schema<SOUserSurvivor>& schema) {
    schema
        .Property(
            "DamageBonus", [](const SOUserSurvivor& s) { return const_cast<SOUserSurvivor&>(s).DamageBonus(); },
            &SOUserSurvivor::SetDamageBonus)
        .Property(
            "LifeBonus", [](const SOUserSurvivor& s) { return const_cast<SOUserSurvivor&>(s).LifeBonus(); },
            &SOUserSurvivor::SetLifeBonus)
        .Property("SelectedSurvivor", &SOUserSurvivor::SelectedSurvivor,
                  [](SOUserSurvivor& s, PlayerCharacterId value) { s.selectedSurvivor = value; })
        .Property("UnlockedSurvivors", &SOUserSurvivor::UnlockedSurvivors,
                  [](SOUserSurvivor& s, const std::vector<SurvivorUserData>& value) { s.unlockedSurvivors = value; })
        .Wiring("survivorsLibrary", &SOUserSurvivor::survivorsLibrary);
}

}  // namespace Brackenspire::Data::User
