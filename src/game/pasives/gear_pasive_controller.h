#pragma once

#include <array>
#include <unordered_map>
#include <vector>

#include "engine/core/enum.h"
#include "game/common/engine.h"
#include "game/pasives/pasive_type.h"
#include "game/pasives/pasive_values.h"
#include "game/run/run_value.h"
#include "game/run/so_player_data.h"

namespace Drovenix::Gameplay {
class Character;
class Player;
}  // namespace Drovenix::Gameplay

namespace Brackenspire::Pasives {

class GearPasiveController;
using Drovenix::Gameplay::Character;

/// Base of the behaviour of one passive ability in a run. The controller
/// gives it its values and calls it when the events its values name happen.
/// One that waits for no event acts once, on its first frame, for the run.
class GearPasive : public Component {
public:
    static void Describe(Schema<GearPasive>& schema);

    virtual void Execute() {}
    virtual void Cancel() {}
    virtual void Execute(Character&) {}
    virtual void Cancel(Character&) {}

    /// Whether the player's life over its maximum lies strictly between the
    /// values' bounds.
    bool IsLifeDependencyOK() const;
    GearPasiveController* Controller() const { return controller.Get(); }
    SOPasiveValues* Data() const { return data; }
    /// Binds the passive to its controller and values, before any event can
    /// reach it.
    void Setup(GearPasiveController& owner, SOPasiveValues& values);

protected:
    void Start() override;
    /// Reads the values as the behaviour's own type; runs in `Setup`.
    virtual void ReadValues() {}

    bool active = false;
    bool dependOnLife = false;

private:
    Ref<GearPasiveController> controller;
    SOPasiveValues* data = nullptr;
};

/// One entry of the passive catalogue: an ability and its behaviour's template.
class SOGearPasive final : public DataAsset {
public:
    static void Describe(Schema<SOGearPasive>& schema);

    PasiveType Id = PasiveType::WeaponDamageModification;
    Ref<GearPasive> Pasive;
};

/// Every ability's behaviour template, looked up by ability.
class SOGearPasives final : public DataAsset {
public:
    static void Describe(Schema<SOGearPasives>& schema);

    /// The entry of an ability, or null; the first entry wins.
    SOGearPasive* GetPasive(PasiveType id);

    std::vector<SOGearPasive*> Pasives;

private:
    std::unordered_map<PasiveType, SOGearPasive*> table;
    bool tableBuilt = false;
};

/// Turns the run's passive list into live behaviours and hands each run
/// event to the passives that asked for it, as an activation or a
/// cancellation. Its class-wide factors are read by the damage rule and the
/// shots; they go back to neutral when a run starts.
class GearPasiveController final : public Component {
public:
    BRACKEN_NESTED_ENUM(ValueResetType, int, Full, Half, None)
    BRACKEN_NESTED_ENUM(WeaponSpecificPasiveType, int, None, DivideNuts)
    using PasiveEntry = Data::Gameplay::SOPlayerData::PasiveEntry;

    static void Describe(Schema<GearPasiveController>& schema);

    static inline Drovenix::Gameplay::RunValue<float> WeaponDamageFactor{Drovenix::Gameplay::RunValueGroup::Pasives, 0};
    static inline Drovenix::Gameplay::RunValue<float> WeaponMaxDamageFactor{Drovenix::Gameplay::RunValueGroup::Pasives,
                                                                            std::numeric_limits<float>::infinity()};
    static inline Drovenix::Gameplay::RunValue<float> WeaponDamageBonus{Drovenix::Gameplay::RunValueGroup::Pasives, 0};
    static inline Drovenix::Gameplay::RunValue<float> WeaponMaxDamageBonus{Drovenix::Gameplay::RunValueGroup::Pasives,
                                                                           std::numeric_limits<float>::infinity()};
    static inline Drovenix::Gameplay::RunValue<WeaponSpecificPasiveType> WeaponSpecialPasive{
        Drovenix::Gameplay::RunValueGroup::Pasives, WeaponSpecificPasiveType::None};
    static inline Drovenix::Gameplay::RunValue<float> BossDamageFactor{Drovenix::Gameplay::RunValueGroup::Pasives, 1};
    static inline Drovenix::Gameplay::RunValue<float> EliteDamageFactor{Drovenix::Gameplay::RunValueGroup::Pasives, 1};
    static inline Drovenix::Gameplay::RunValue<float> CriticProbFactor{Drovenix::Gameplay::RunValueGroup::Pasives, 1};
    static inline Drovenix::Gameplay::RunValue<float> CriticDamageFactor{Drovenix::Gameplay::RunValueGroup::Pasives, 1};
    static inline Drovenix::Gameplay::RunValue<float> SlowedCriticDamageFactor{
        Drovenix::Gameplay::RunValueGroup::Pasives, 1};
    /// Share of damage the player does not take.
    static inline Drovenix::Gameplay::RunValue<float> Resistence{Drovenix::Gameplay::RunValueGroup::Pasives, 0};
    /// Multiplies the healing of food pickups.
    static inline Drovenix::Gameplay::RunValue<float> FoodBonus{Drovenix::Gameplay::RunValueGroup::Pasives, 1};
    static inline Drovenix::Gameplay::RunValue<float> PasiveProjectilDodge{Drovenix::Gameplay::RunValueGroup::Pasives,
                                                                           0};
    static inline Drovenix::Gameplay::RunValue<float> AttackSpeedFactor{Drovenix::Gameplay::RunValueGroup::Pasives, 1};
    static inline Drovenix::Gameplay::RunValue<float> DefaultDamageFactor{Drovenix::Gameplay::RunValueGroup::Pasives,
                                                                          1};
    static inline Drovenix::Gameplay::RunValue<float> SemibossDamageFactor{Drovenix::Gameplay::RunValueGroup::Pasives,
                                                                           1};

    /// All the class-wide factors back to neutral (their run values' group).
    static void ResetFactors();
    static void InitializeStatics() { ResetFactors(); }

    /// Builds one passive; a type without a behaviour, or values already
    /// built, is reported and skipped.
    void AddPasive(const PasiveEntry& pasiveData);
    /// Cancels and removes the passive built from these values, if any.
    void RemovePasive(SOPasiveValues* pasive);
    GearPasive* Find(const SOPasiveValues* values) const;
    std::size_t Count() const { return pasives.size(); }

    SOGearPasives* library = nullptr;
    Data::Gameplay::SOPlayerData* playerData = nullptr;
    Ref<SceneObject> container;
    bool NoTimedRapture = false;
    ValueResetType ValueReset = ValueResetType::Full;

    void OnCharacterDied(Character& character);
    void OnCharacterDamaged(Character& character, float damage, int criticType, WeaponType weapon);
    void OnLevelUpdated();
    void OnResurrection();
    void OnPlayerHeal(float value, float maxValue, float valueDelta, float maxValueDelta);
    void OnBurguerTake(float life);
    void OnHealedByArea(float life);

private:
    struct Lists {
        std::vector<Ref<GearPasive>> activation;
        std::vector<Ref<GearPasive>> cancelation;
    };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPlayerSpawned(Drovenix::Gameplay::Player& spawned);
    void Build();
    void Dispatch(GearPasiveEventType kind);
    void Dispatch(GearPasiveEventType kind, Character& character);
    template <class Call>
    void Run(std::vector<Ref<GearPasive>>& list, Call call);
    Lists* ListsOf(GearPasiveEventType kind);
    void Compact();

    std::array<Lists, 12> lists;
    std::unordered_map<const SOPasiveValues*, Ref<GearPasive>> pasives;
    Ref<Drovenix::Gameplay::Player> player;
    bool built = false;
    int dispatching = 0;
    bool holes = false;
};

}  // namespace Brackenspire::Pasives
