#pragma once

#include <array>
#include <optional>

#include "game/common/assets_fwd.h"
#include "game/common/character_fwd.h"
#include "game/common/engine.h"
#include "game/run/tables/so_levels_data.h"

namespace Drovenix::Gameplay {

class GameManager;
class GameplayStats;

/// The run under way as the pieces of its scene see it: the controller, the
/// survivor, the stat sheet, the player data and the map. The controller
/// makes it as the run scene wakes, before anything else there does, and
/// hands it to the scene, so that every component of the run, and every copy
/// made into it later, reaches it from its own object (`Of`). It lasts as
/// long as the controller; no other scene has one.
class RunContext final {
public:
    using SOPlayerData = Brackenspire::Data::Gameplay::SOPlayerData;

    RunContext(GameManager& manager, GameplayStats& sheet, SOPlayerData& data);
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    /// The run `object` plays in; null outside a run scene (the menu, a
    /// template, a test that builds no run).
    static RunContext* Of(const SceneObject& object) { return object.OwnerScene().Context<RunContext>(); }
    static RunContext* Of(const Component& component) { return Of(component.Object()); }

    /// What a component that may also live outside a run reads of it: null,
    /// false or 0 outside one, as `Of`.
    static GameManager* ManagerOf(const Component& from);
    static Player* PlayerOf(const Component& from);
    static GameplayStats* SheetOf(const Component& from);
    static SOPlayerData* DataOf(const Component& from);
    static SOLevelsData::MapData* MapDataOf(const Component& from);
    static const SOResumeGameplayData* SnapshotOf(const Component& from);
    static bool StartedIn(const Component& from);
    static bool OnMapIn(const Component& from, Brackenspire::Data::MapType type);
    static float GameTimeOf(const Component& from);
    static float RealTimeOf(const Component& from);

    GameManager& Manager() const { return manager; }
    /// The run's stat sheet.
    GameplayStats& Sheet() const { return sheet; }
    /// The run's player data: level, experience, gold, gear and bonuses.
    SOPlayerData& Data() const { return data; }
    /// The survivor, once the run has made it; null before.
    Player* ThePlayer() const;
    /// The run has started: its clock counts and its survivor plays.
    bool Started() const;
    /// The saved run this one resumed, or null for a fresh run.
    const SOResumeGameplayData* Snapshot() const;
    /// The table row of the map the run plays, or null when the table lacks it.
    SOLevelsData::MapData* MapData() const;
    /// The run plays a map of this type.
    bool OnMap(Brackenspire::Data::MapType type) const;
    /// Seconds of game time and of real time the run has lasted.
    float ElapsedGameTime() const;
    float ElapsedRealTime() const;

    /// The beacon stands ready with every part: the chasers that answer it
    /// go for it instead of the survivor, also those that come later. Set by
    /// the beacon (and by a resumed run), read by the chasers and the turret.
    /// The chasers' and the keep-distance walkers' flags were always set
    /// together: this is both (`beaconActive` of the walkers too).
    bool BeaconActive = false;

    /// The odds (three pointers, five pointers, an evolution first) the chest
    /// that opens the next loot wheel gives it; the wheel takes them as it
    /// opens. None leaves the wheel its own, as a treasure chest does.
    std::optional<std::array<float, 3>> WheelOdds;

private:
    GameManager& manager;
    GameplayStats& sheet;
    SOPlayerData& data;
};

}  // namespace Drovenix::Gameplay
