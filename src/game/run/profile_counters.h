#pragma once

#include "game/characters/stat.h"
#include "game/common/assets_fwd.h"
#include "game/common/character_fwd.h"
#include "game/common/engine.h"
#include "game/data/records/end_game_data.h"
#include "game/data/records/map.h"

namespace Drovenix::Gameplay {

/// Carries what happens in a run to the profile: the chapter a won run opens,
/// the missions and achievements, and the lifetime statistics that the events
/// read. The
/// profile knows nothing of the run; this component, in the run scene, is
/// its only link to it.
class ProfileCounters final : public Component {
public:
    static void Describe(Schema<ProfileCounters>& schema);

    Brackenspire::Data::User::SOUserData* profile = nullptr;

private:
    void OnEnable() override;
    void OnDisable() override;

    void HandleGameStarted(const Brackenspire::Data::Map& map);
    void HandleGameEnded(const Brackenspire::Data::EndGameData& end);
    void HandleCharacterDied(Character& character);
    void HandleLootGold(int gold);
    void HandleLootExperience(int experience);
    void HandleLootMagnet();
    void HandleLootSpecialBox();
    void HandleBombExplode();
    void HandleStatApplied(Stat::StatType stat, float value);
    Subscriptions subscriptions;
};

}  // namespace Drovenix::Gameplay
