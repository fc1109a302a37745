#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "game/common/assets_fwd.h"
#include "game/common/character_fwd.h"
#include "game/common/engine.h"
#include "game/run/tables/so_player_data.h"

namespace eng {
class AudioSource;
}

namespace Drovenix::Gameplay {
class HarvestDroppable;
}  // namespace Drovenix::Gameplay

namespace Drovenix::Loot {
class LootObject;
}

namespace Drovenix::Audio {

class AudioEvent;

/// One named effect of a table.
struct AudioEventFX {
    std::string name;
    AudioEvent* audioEvent = nullptr;
    static void Describe(eng::Schema<AudioEventFX>& schema);
};

/// The sound effects of a run: it answers the run's events with named
/// effects from its tables, each on a short-lived source of its own, and
/// lets no more than `MaxSimultaneusClips` plays of one event sound at once.
/// It also applies the effects mute setting to the mixer.
class GameFX final : public Component {
public:
    static void Describe(Schema<GameFX>& schema);

    /// Plays under the cap; the count is released once the clip has run
    /// for its length times its pitch.
    void PlayAudioFX(AudioEvent& audioEvent);
    int Playing(const AudioEvent& audioEvent) const;

    int MaxSimultaneusClips = 10;
    Brackenspire::Data::User::SOSettings* settings = nullptr;
    Brackenspire::Data::Gameplay::SOPlayerData* playerData = nullptr;
    std::vector<AudioEventFX> onDieFXEvent;
    std::vector<AudioEventFX> weaponEventFX;
    std::vector<AudioEventFX> projectileFXEvent;
    std::vector<AudioEventFX> explosionsFXEvent;
    std::vector<AudioEventFX> lootFXEvent;
    std::vector<AudioEventFX> otherFXEvent;

private:
    using Table = std::unordered_map<std::string, AudioEvent*>;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void HandleMuted(bool muted);
    void HandleMenuMuted(bool muted);
    void HandleVibrationUpdated(bool active);
    void HandleFXVolumeChanged(float value);

    void Play(const Table& table, const std::string& name);
    void HandleCharacterDied(Gameplay::Character& character);
    void HandleProjectileShoot(const std::string& projectile) { Play(projectileFXClipsEvents, projectile); }
    void HandleExplosion(const std::string& projectile) { Play(explosionsFXClipsEvents, projectile); }
    void HandleProjectileImpact(const std::string& projectile) { Play(otherFXClipsEvents, projectile); }
    void HandleDamageAreaCreated(Gameplay::DamageArea& area, const std::string& audioName);
    void HandleLevelUpdated() { Play(otherFXClipsEvents, "LevelUp"); }
    void HandleRuletteTick() { Play(otherFXClipsEvents, "Rulette"); }
    void HandleBombExplode() { Play(otherFXClipsEvents, "BombExplossion"); }
    void HandleChestOpened() { Play(otherFXClipsEvents, "ChestOpen"); }
    void HandleItemSound(const std::string& name) { Play(otherFXClipsEvents, name); }
    void HandleBeaconCharge(int) { Play(otherFXClipsEvents, "BeaconCharge"); }
    void HandleBeaconPartDelivered(int) { Play(otherFXClipsEvents, "BeaconPartDelivered"); }
    void HandleBeaconCompleted() { Play(otherFXClipsEvents, "BeaconCompleted"); }
    void HandleBeaconDestroyed() { Play(otherFXClipsEvents, "BeaconDestroyed"); }
    void HandleDroppableTook(Gameplay::HarvestDroppable&) { Play(lootFXClipsEvents, "DroppableTake"); }
    void HandleDroppableDropped() { Play(lootFXClipsEvents, "DroppableDrop"); }
    void HandleMeleeAttack(const std::string& weapon) { Play(weaponFXClipsEvents, weapon); }
    void HandleAsteroidExplosion(const std::string& audioName) { Play(projectileFXClipsEvents, audioName); }
    void HandlePatrolPlaneFly();
    void HandleMechActivation(bool active) { Play(otherFXClipsEvents, active ? "MechON" : "MechOFF"); }
    void HandleMechLastSeconds(float) { Play(otherFXClipsEvents, "MechLastSeconds"); }
    void HandleLootReceived(Loot::LootObject& loot);
    void HandleZoom(float) { Play(otherFXClipsEvents, "Zoom"); }
    void HandlePlayerDamaged(float change);

    Table dieFXClipsEvents, weaponFXClipsEvents, projectileFXClipsEvents, explosionsFXClipsEvents, lootFXClipsEvents,
        otherFXClipsEvents;
    std::unordered_map<const AudioEvent*, int> playingEvents;
    std::string group = "FX";
    /// The harvest map's pickups are heard only on a harvest map.
    bool harvest = false;
    Subscriptions subscriptions;
};

}  // namespace Drovenix::Audio
