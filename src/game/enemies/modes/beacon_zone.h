#pragma once

#include "game/characters/stat.h"
#include "game/common/character_fwd.h"
#include "game/common/engine.h"
#include "game/common/singleton.h"
#include "game/data/records/map.h"

namespace eng {
class Image;
}

namespace Drovenix::Gameplay {

class SOLevelsData;

/// The radio beacon of a beacon map. It starts broken; parts come onto the
/// map, each for a limited time, and the player carries one home and stands
/// by the beacon until its bar fills. The last part completes it: while it
/// stands intact and no boss lives it gathers ready time, which brings the
/// bosses and the end of the run closer. Enemies bite it; at zero life it is
/// down until the player stands by it again. A boss shields it. When the part
/// whose arrival reached `LostPartsToDefeat` expires undelivered, the run is lost.
class BeaconZone final : public SceneInstanceOf<BeaconZone> {
public:
    static void Describe(Schema<BeaconZone>& schema);

    /// Index of the part that completes the beacon in the run `from` plays
    /// in (`RunContext::BeaconParts`); 1 outside a run.
    static int MaxParts(const Component& from);

    /// The part out on the map expired undelivered.
    static inline Event<> OnPartLifeTimeConcluded;
    /// The player started or resumed charging; the carried part's index, 0 when repairing.
    static inline Event<int> OnBeaconPartProgress;
    static inline Event<int> OnBeaconPartCompleted;
    static inline Event<> OnBeaconDestroyed;
    static inline Event<> OnBeaconCompleted;

    void CompletePart(int part);
    void ResetBeacon();

    bool Ready() const { return completed && !destroyed; }
    /// The map's end time, brought closer by the ready time.
    float MapEndTime() const;
    float ReadyTime() const { return readyTime; }
    void SetReadyTime(float value) { readyTime = value; }
    bool Completed() const { return completed; }
    void SetCompleted(bool value) { completed = value; }
    bool Destroyed() const { return destroyed; }
    void SetDestroyed(bool value) { destroyed = value; }
    int SpawnedParts() const { return spawnedParts; }
    void SetSpawnedParts(int value) { spawnedParts = value; }
    bool Shielded() const { return god; }
    bool PartActive() const { return partActive; }
    /// Charging progress, 0 to 1.
    float Progress() const;
    Body2D* Body() const { return body.Get(); }

    Stat Life{Stat::StatType::life, 100, 100};
    SOLevelsData* mapsData = nullptr;
    int LostPartsToDefeat = 3;
    float areaRadius = 3;
    float progressTime = 5;     ///< Seconds from empty to full.
    float unprogressSpeed = 1;  ///< Fill lost per second away.
    Ref<Animator2D> partCompletedEffect;
    Ref<SceneObject> radioWaveEffect;
    Ref<SceneObject> progress;
    Ref<SceneObject> beaconOK;
    Ref<SceneObject> beaconBroken;
    Ref<SceneObject> beaconShield;
    Ref<SceneObject> damageEffect;
    Ref<Image> progressFill;
    Ref<Body2D> body;

private:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    void OnPlayerSpawn(Player& player);
    void OnGameStarted(const Brackenspire::Data::Map& map);
    void OnBodyCollision(Body2D& otherBody);
    void OnBeaconPartAppear(class BeaconPart& part);
    void OnBossSpawned(CharacterController& boss, const std::string& bossName);
    void OnChallengeBossSpawned(CharacterController& boss, CharacterController& partner, const std::string& bossName);
    void OnBossDie();
    void Repair();
    void ShowReady(bool ready);
    void SetFill(float value);
    Routine EndGame();
    Routine PlayPartCompleteEffect();
    Routine ShowDamageEffect();

    float readyTime = 0;
    float distance = 0;  ///< Squared, at the last measurement.
    Ref<Player> player;
    Ref<SceneObject> playerObject;
    bool destroyed = false;
    float lifeTime = 0;
    float startTime = 0;
    bool partActive = false;
    float progressStartTime = -1;
    float fill = 0;
    bool god = false;
    bool completed = false;
    bool bossSpawned = false;
    int spawnedParts = 0;
    Vec3 bodyHome{0, 0, 0};
    Subscriptions listening;
};

}  // namespace Drovenix::Gameplay
