#pragma once

#include <array>
#include <optional>

#include "game/common/assets_fwd.h"
#include "game/common/character_fwd.h"
#include "game/common/engine.h"
#include "game/run/tables/so_levels_data.h"

namespace eng {
class Popup;
}

namespace Brackenspire::Pasives {
class GearPasiveController;
}

namespace Drovenix::Items {
class Turret;
}

namespace Drovenix::UI {
class GameplayUI;
class ScreenPostProcess;
}  // namespace Drovenix::UI

namespace Drovenix::Gameplay {

class BossZone;
class CharacterRemover;
class DamageMatchStats;

/// The odds a loot wheel spins with: a draw below `x5Prob` gives five
/// pointers, else below `x3Prob` three, else one; and the chance that each
/// ready evolution takes a space first.
struct LootWheelOdds {
    float x3Prob = 0;
    float x5Prob = 0;
    float prestigeFirstProb = 0;
};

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

    /// The piece of the run `from` plays in that `piece` names (`&RunContext::Arena`);
    /// null outside a run, or while the run has none.
    template <class T>
    static T* PieceOf(const Component& from, Ref<T> RunContext::*piece) {
        const RunContext* run = Of(from);
        return run ? (run->*piece).Get() : nullptr;
    }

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
    /// The index of the part that completes the beacon (one part today).
    int BeaconParts = 1;
    /// The survivor rides the mech: pickups do not come to it, the mech
    /// button waits for it to step out.
    bool MechEnabled = false;

    /// The level-up cards as the run's experience and its display share
    /// them.
    struct LevelUpCards {
        /// Set at the moment a level is gained; cleared when the cards close.
        bool open = false;
        /// Experience gained while the cards are shown waits for them to hide.
        bool queued = false;
        /// What the run's experience becomes once the shown cards have hidden.
        int nextExp = 0;
        /// The cards' popup from their set-up until they are switched off.
        Ref<eng::Popup> popup;
    };
    LevelUpCards LevelUp;
    /// The loot wheel's popup while it is switched on.
    Ref<eng::Popup> WheelPopup;
    /// Whether a loot wheel is up, through the relaunch that puts a rerolled
    /// wheel in the place of the last; the screens read it as
    /// `LootWheelPopup::IsPopupActive`.
    bool WheelOpen = false;

    /// The gold the run's counter shows (the pause popup shows the same).
    int ShownGold = 0;

    /// The pieces of the run scene that others reach. Each enters itself as
    /// it wakes; a handle tests false once its piece is gone.
    Ref<CharacterRemover> Remover;
    Ref<BossZone> Arena;
    Ref<Items::Turret> Turret;
    Ref<Brackenspire::Pasives::GearPasiveController> Pasives;
    Ref<DamageMatchStats> DamageStats;
    Ref<UI::GameplayUI> Display;
    Ref<UI::ScreenPostProcess> PostProcess;

    /// The odds the chest that opens the next loot wheel gives it; the wheel
    /// takes them as it opens. None leaves the wheel its own, as a treasure
    /// chest does.
    std::optional<LootWheelOdds> WheelOdds;

private:
    GameManager& manager;
    GameplayStats& sheet;
    SOPlayerData& data;
};

}  // namespace Drovenix::Gameplay
