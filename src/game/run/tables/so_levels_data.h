#pragma once

#include <vector>

#include "game/common/engine.h"
#include "game/data/records/end_game_data.h"
#include "game/data/records/map.h"

namespace Drovenix::Gameplay {

class SOBossSpawnData;
class SOCameraZoomData;
class SOCharacterSpawnData;
class SOItemSpawnData;

/// Every playable level and the one being played: the menu records the
/// chosen map here before it loads the run scene.
class SOLevelsData final : public DataAsset {
public:
    using Map = Brackenspire::Data::Map;
    using MapType = Brackenspire::Data::MapType;

    struct DamageColor {
        float Damage = 0;
        Color TextColor;
        static void Describe(Schema<DamageColor>& schema);
    };
    struct CameraBounds {
        Vec2 topRight{20, 20}, topLeft{-20, 20}, bottomLeft{-20, -20}, bottomRight{20, -20};
        static void Describe(Schema<CameraBounds>& schema);
    };
    struct CameraSettings {
        float OrthographicSize = 12;  ///< Half the visible height, world units.
        CameraBounds Bounds;
        /// The level's own zoom schedule; none keeps the run scene's.
        SOCameraZoomData* ZoomData = nullptr;
        static void Describe(Schema<CameraSettings>& schema);
    };

    /// One level.
    struct MapData {
        Brackenspire::Data::GameMode Mode = Brackenspire::Data::GameMode::Normal;
        bool InfiniteVerticalMap = false;
        bool InfiniteHorizontalMap = false;
        int Number = 0;
        /// A half extent each way.
        Vec2 MapSize{30, 30};
        float MapEndTime = 900;  ///< Seconds of game time.
        float MapTopMargin = 5;
        std::vector<DamageColor> DamageTextColors;
        float BombDamage = 1000;
        std::string musicTheme;
        CameraSettings cameraSettings;
        Ref<SceneObject> groundTemplate;
        int maxEnemies = 100;
        /// Share of `maxEnemies` allowed over the level's share of time, as (time, share) keys.
        std::vector<Vec2> enemiesOverTime{{0, 0.2f}, {1, 1}};
        SOCharacterSpawnData* spawnData = nullptr;
        SOBossSpawnData* bossData = nullptr;
        SOItemSpawnData* itemSpawnData = nullptr;
        bool bossCheerleaders = false;

        /// The live-enemy cap at game time `time`.
        int GetCurrentEnemies(float time) const;
        static void Describe(Schema<MapData>& schema);
    };

    static void Describe(Schema<SOLevelsData>& schema);

    void SetMap(MapType type) { currentMap = Map(type); }
    void SetMap(Brackenspire::Chapters chapter) { currentMap = Map(chapter); }
    void SetMap(MapType type, Brackenspire::Chapters chapter) { currentMap = Map(type, chapter); }
    const Map& CurrentMap() const { return currentMap; }
    std::vector<MapData>& Levels() { return chapters; }
    int LastLevel() const { return static_cast<int>(chapters.size()); }
    MapData* CurrentMapData() { return GetMapData(currentMap); }
    /// Null for a chapter without an entry.
    MapData* GetMapData(const Map& map);

    Map currentMap{Brackenspire::Chapters::_01_TheBigCrash};
    MapData tutorial;
    std::vector<MapData> chapters;
    MapData dc;
    MapData soAssassin, soGantlet, soHunt;
};

}  // namespace Drovenix::Gameplay
