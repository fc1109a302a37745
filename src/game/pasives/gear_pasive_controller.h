#pragma once

#include <array>
#include <unordered_map>
#include <vector>

#include "engine/core/enum.h"
#include "game/common/character_fwd.h"
#include "game/common/engine.h"
#include "game/data/records/pasive_type.h"
#include "game/data/records/pasive_values.h"
#include "game/run/run_value.h"
#include "game/run/tables/so_player_data.h"

namespace Brackenspire::Pasives {

class GearPasiveController;
/// The run's words the passive abilities speak.
using Drovenix::Gameplay::Character;
using Drovenix::Gameplay::Player;
using Drovenix::Gameplay::Stat;

/// Reads back, in order, the numbers a passive saved for a resumed run;
/// past their end it gives the fallback, so an older snapshot still resumes.
class SavedState {
public:
    explicit SavedState(const std::vector<float>& numbers) : numbers(numbers) {}
    float Number(float fallback = 0) { return at < numbers.size() ? numbers[at++] : fallback; }
    int Whole(int fallback = 0) { return static_cast<int>(Number(static_cast<float>(fallback))); }
    bool Flag(bool fallback = false) { return Number(fallback ? 1.f : 0.f) != 0; }

private:
    const std::vector<float>& numbers;
    std::size_t at = 0;
};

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

    /// Whether this behaviour reads values of that kind.
    virtual bool Reads(const SOPasiveValues&) const { return true; }

    /// Whether the player's life over its maximum lies strictly between the
    /// values' bounds.
    bool IsLifeDependencyOK() const;
    GearPasiveController* Controller() const { return controller.Get(); }
    SOPasiveValues* Data() const { return data; }
    /// Hands the passive other values; what it read of the first stays.
    void SetData(SOPasiveValues& values) { data = &values; }
    /// Binds the passive to its controller and values, before any event can
    /// reach it.
    void Setup(GearPasiveController& owner, SOPasiveValues& values);

    /// What a resumed run needs back of it (its flags, counters and time
    /// left), in the order `RestoreState` reads them.
    virtual void SaveState(std::vector<float>& state) const;
    /// The copy of a resumed run, given what the interrupted one saved: its
    /// first frame does not do again what the snapshot already holds.
    void Restore(const std::vector<float>& state);
    bool Restored() const { return restored; }

protected:
    void Start() override;
    /// Reads the values as the behaviour's own type; runs in `Setup`.
    virtual void ReadValues() {}
    virtual void RestoreState(SavedState& state);
    /// The start rule: one that waits for no event acts once, for the run.
    void RunStartRule();
    /// The first frame of a resumed run's copy, in place of the start rule:
    /// it puts back only what the snapshot does not hold (a fresh weapon's
    /// change, a subscription, a shown shield).
    virtual void Resume() {}
    /// The run's player data an ability works on: `own` when its template
    /// sets one, otherwise its controller's; null without either.
    Data::Gameplay::SOPlayerData* PlayerDataOr(Data::Gameplay::SOPlayerData* own) const;

    bool active = false;
    bool dependOnLife = false;

private:
    Ref<GearPasiveController> controller;
    SOPasiveValues* data = nullptr;
    bool restored = false;
};

/// One entry of the passive catalogue: an ability and its behaviour's template.
class SOGearPasive final : public DataAsset {
public:
    static void Describe(Schema<SOGearPasive>& schema);

    PasiveType Id = PasiveType::WeaponDamageModification;
    Ref<GearPasive> Pasive;
    /// The ability's icon on the gear and survivor screens (a sprite path).
    std::string Icon;
};

/// Every ability's behaviour template, looked up by ability.
class SOGearPasives final : public DataAsset {
public:
    static void Describe(Schema<SOGearPasives>& schema);

    /// The entry of an ability, or null; the first entry wins.
    SOGearPasive* GetPasive(PasiveType id);
    /// The entry of an ability whose behaviour reads these values: an ability
    /// may list behaviours of two generations, each with values of its own.
    /// The first that reads them wins; failing that, the first entry.
    SOGearPasive* GetPasive(PasiveType id, const SOPasiveValues& values);

    std::vector<SOGearPasive*> Pasives;

private:
    const std::vector<SOGearPasive*>* EntriesOf(PasiveType id);

    std::unordered_map<PasiveType, std::vector<SOGearPasive*>> table;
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

    static inline Drovenix::Gameplay::RunValue<float> WeaponDamageFactor{Drovenix::Gameplay::RunValueGroup::Pasives, 0,
                                                                         "PasiveWeaponDamageFactor"};
    static inline Drovenix::Gameplay::RunValue<float> WeaponMaxDamageFactor{Drovenix::Gameplay::RunValueGroup::Pasives,
                                                                            std::numeric_limits<float>::infinity()};
    static inline Drovenix::Gameplay::RunValue<float> WeaponDamageBonus{Drovenix::Gameplay::RunValueGroup::Pasives, 0,
                                                                        "PasiveWeaponDamageBonus"};
    static inline Drovenix::Gameplay::RunValue<float> WeaponMaxDamageBonus{Drovenix::Gameplay::RunValueGroup::Pasives,
                                                                           std::numeric_limits<float>::infinity()};
    static inline Drovenix::Gameplay::RunValue<WeaponSpecificPasiveType> WeaponSpecialPasive{
        Drovenix::Gameplay::RunValueGroup::Pasives, WeaponSpecificPasiveType::None, "PasiveWeaponSpecialPasive"};
    static inline Drovenix::Gameplay::RunValue<float> BossDamageFactor{Drovenix::Gameplay::RunValueGroup::Pasives, 1,
                                                                       "PasiveBossDamageFactor"};
    static inline Drovenix::Gameplay::RunValue<float> EliteDamageFactor{Drovenix::Gameplay::RunValueGroup::Pasives, 1,
                                                                        "PasiveEliteDamageFactor"};
    static inline Drovenix::Gameplay::RunValue<float> CriticProbFactor{Drovenix::Gameplay::RunValueGroup::Pasives, 1,
                                                                       "PasiveCriticProbFactor"};
    static inline Drovenix::Gameplay::RunValue<float> CriticDamageFactor{Drovenix::Gameplay::RunValueGroup::Pasives, 1,
                                                                         "PasiveCriticDamageFactor"};
    static inline Drovenix::Gameplay::RunValue<float> SlowedCriticDamageFactor{
        Drovenix::Gameplay::RunValueGroup::Pasives, 1};
    /// Share of damage the player does not take.
    static inline Drovenix::Gameplay::RunValue<float> Resistence{Drovenix::Gameplay::RunValueGroup::Pasives, 0,
                                                                 "PasiveResistence"};
    /// Multiplies the healing of food pickups.
    static inline Drovenix::Gameplay::RunValue<float> FoodBonus{Drovenix::Gameplay::RunValueGroup::Pasives, 1,
                                                                "PasiveFoodBonus"};
    static inline Drovenix::Gameplay::RunValue<float> PasiveProjectilDodge{Drovenix::Gameplay::RunValueGroup::Pasives,
                                                                           0, "PasivePasiveProjectilDodge"};
    static inline Drovenix::Gameplay::RunValue<float> AttackSpeedFactor{Drovenix::Gameplay::RunValueGroup::Pasives, 1,
                                                                        "PasiveAttackSpeedFactor"};
    static inline Drovenix::Gameplay::RunValue<float> DefaultDamageFactor{Drovenix::Gameplay::RunValueGroup::Pasives, 1,
                                                                          "PasiveDefaultDamageFactor"};
    static inline Drovenix::Gameplay::RunValue<float> SemibossDamageFactor{Drovenix::Gameplay::RunValueGroup::Pasives,
                                                                           1, "PasiveSemibossDamageFactor"};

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
    /// The registry, by the values each passive was built from.
    const std::unordered_map<const SOPasiveValues*, Ref<GearPasive>>& Pasives() const { return pasives; }
    /// The state of every passive of the run `in` plays in, for its snapshot.
    static std::vector<SavedPasive> SavedStates(const Component& in);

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
    using PasiveList = std::vector<Ref<GearPasive>>;
    /// The passives an event kind switches on, and those it switches off.
    struct Hooks {
        PasiveList* activation = nullptr;
        PasiveList* cancelation = nullptr;
    };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPlayerSpawned(Drovenix::Gameplay::Player& spawned);
    /// The survivor's revives and heals, while the controller is enabled.
    void WatchPlayer(Drovenix::Gameplay::Player& spawned);
    void Build();
    void Dispatch(GearPasiveEventType kind);
    void Dispatch(GearPasiveEventType kind, Character& character);
    template <class Call>
    void Run(std::vector<Ref<GearPasive>>& list, Call call);
    /// Nothing for `None` and kinds past the last.
    Hooks HooksOf(GearPasiveEventType kind);
    std::array<PasiveList*, 22> AllLists();
    void Compact();

    PasiveList periodicActivation, periodicCancelation;
    PasiveList onMovingActivation, onMovingCancelation;
    PasiveList onLevelUpdateActivation, onLevelUpdateCancelation;
    PasiveList onCharacterDiedActivation, onCharacterDiedCancelation;
    PasiveList onCriticActivation, onCriticCancelation;
    PasiveList onResurrectionActivation, onResurrectionCancelation;
    PasiveList onDamageActivation, onDamageCancelation;
    PasiveList onHealActivation, onHealCancelation;
    PasiveList onBurguerActivation, onBurguerCancelation;
    PasiveList onAreaHealActivation, onAreaHealCancelation;
    PasiveList onEnemyDamagedActivation, onEnemyDamagedCancelation;
    /// What the interrupted run saved, for the passives of a resumed one.
    std::vector<SavedPasive> resumedStates;
    /// Values whose passive was switched off during the run: a resumed run
    /// does not build it again.
    std::vector<SOPasiveValues*> removed;
    std::unordered_map<const SOPasiveValues*, Ref<GearPasive>> pasives;
    Ref<Drovenix::Gameplay::Player> player;
    Subscriptions hooks;
    Subscriptions playerHooks;
    bool built = false;
    int dispatching = 0;
    bool holes = false;
};

}  // namespace Brackenspire::Pasives
