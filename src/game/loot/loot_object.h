#pragma once

#include <string>

#include "game/characters/movement/body2d.h"
#include "game/characters/stat.h"
#include "game/common/engine.h"
#include "game/data/records/end_game_data.h"
#include "game/run/run_value.h"

namespace Brackenspire::Data::Gameplay {
class SOPlayerData;
}

namespace Drovenix::Items {
class ShieldItem;
}

namespace Drovenix::Loot {

using Gameplay::Body2D;
using Gameplay::Character;

/// A pickup lying on the map. When a unit's body reaches its trigger circle
/// (the magnet radius) it hops away from that unit, then flies to it with
/// growing speed on the game clock and, on arrival, gives its reward and
/// goes at the end of the frame. Every pickup sits under one "Loot" object.
class LootObject : public Component, public Gameplay::IOnTrigger {
public:
    static constexpr float LootSpacing = 1;
    static constexpr const char* ContainerName = "Loot";

    static void Describe(Schema<LootObject>& schema);

    static inline Event<LootObject&> OnLootReceived;
    /// The root that holds the scene's pickups, made by the first pickup set
    /// up there; null before.
    static SceneObject* ContainerIn(const eng::Scene& scene) { return scene.Find(ContainerName); }

    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& triggeredCharacter) override;
    void ExecuteTriggerAction(Body2D& otherBody, Character& character) override;
    void ExecuteExitTriggerAction(Body2D& triggerBody, Character& triggeredCharacter) override;
    /// Flies to `target` like a caught pickup, whoever is near.
    void SetPlayer(Character& target);
    void OnNeodimioUpdated(float sizeFactor);

    Character* Target() const { return target.Get(); }
    bool ForDestroy() const { return forDestroy; }
    Body2D* Body() const { return body.Get(); }

    std::string Name;
    Ref<SceneObject> pulseEffect;
    Ref<Body2D> body;
    float followPlayerSpeed = 0;  ///< World units per second of game time.
    /// Compared with the squared distance to the target.
    float distanceToTake = 1;
    float feedbackTime = 0.3f;  ///< Seconds of the hop.
    float maxSpeed = 0.6f;
    float acceleration = 0.6f;  ///< Speed gained per second of game time.
    float feedbackDistance = 2;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    /// Gives the reward; every override first calls this one.
    virtual void ApplyReward();
    /// The set-up of every pickup: under the container, radius by the magnet factor.
    void SetUpPickup();

    Ref<Character> target;
    bool forDestroy = false;
    bool forDisable = false;

private:
    bool Overshot() const;

    Vec2 targetVector{0, 0};
    Vec2 lastTargetVector{0, 0};
    float defaultTriggerSize = 0;
    float feedbackStartTime = 0;  ///< Game time of the hop; 0 before it.
};

/// Experience for the run's level.
class LootExperience final : public LootObject {
public:
    static void Describe(Schema<LootExperience>& schema);

    static inline Gameplay::RunValue<float> ExperienceFactor{Gameplay::RunValueGroup::Pickups, 1,
                                                             "LootExperienceExperienceFactor"};
    /// Experience pickups now enabled; caps the live ones. Saved, but a
    /// resumed run counts those its scene enables. A run value: every run's
    /// start puts it back to 0.
    static inline Gameplay::RunValue<int> Count{Gameplay::RunValueGroup::Pickups, 0, "LootExperienceCount", true};
    static inline Event<int> OnLootExperience;
    /// Experience taken while the clock was paused waits here for the pause to end.
    static void DropPendingGrants();

    Brackenspire::Data::Gameplay::SOPlayerData* playerData = nullptr;
    int ExpReward = 1;

private:
    void OnEnable() override;
    void OnDisable() override;
    void ApplyReward() override;
};

/// A handful of gold; none in challenge maps.
class LootGold : public LootObject {
public:
    static void Describe(Schema<LootGold>& schema);

    static inline Event<int> OnLootGold;
    static inline Gameplay::RunValue<float> LootGoldFactor{Gameplay::RunValueGroup::Pickups, 1,
                                                           "LootGoldLootGoldFactor"};

    Brackenspire::Data::Gameplay::SOPlayerData* playerData = nullptr;
    Vec2 GoldReward{1, 1};  ///< Smallest and largest amount.
    /// A boss's heap: when the run is won before the survivor reaches it (the
    /// last boss falling as the clock runs out), it goes into the purse all the same.
    bool gatherOnWin = false;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ApplyReward() override;
    void GatherOnWin(const Brackenspire::Data::EndGameData& data);

    Subscription gathering;
};

/// A share of the maximum of one stat: food heals a part of the life.
class LootItemStat final : public LootObject {
public:
    static void Describe(Schema<LootItemStat>& schema);

    static inline Event<float> OnLifeCharged;
    static inline Event<Gameplay::Stat::StatType, float> OnStatApplied;

    Gameplay::Stat::StatType StatType = Gameplay::Stat::StatType::life;
    float PercentReward = 0.5f;

private:
    void ApplyReward() override;
};

/// Energy for the laser pistol.
class LootLaserEnergy final : public LootObject {
public:
    static void Describe(Schema<LootLaserEnergy>& schema);

    static inline Event<int> OnLaserLootTake;

    int energy = 10;

private:
    void ApplyReward() override;
};

/// Pulls every experience pickup on the map to the player.
/// A shield round the player: its stat's value tops up a shield already
/// held, or comes as a new shield made from `ShieldReward`.
class LootItemShield final : public LootObject {
public:
    static void Describe(Schema<LootItemShield>& schema);

    Gameplay::Stat StatReward{Gameplay::Stat::StatType::life, 30, 30};
    Ref<Items::ShieldItem> ShieldReward;

private:
    void ApplyReward() override;
};

class LootMagnet final : public LootObject {
public:
    static void Describe(Schema<LootMagnet>& schema);

    static inline Event<> OnLootMagnet;

private:
    void ApplyReward() override;
};

}  // namespace Drovenix::Loot
