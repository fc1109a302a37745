#pragma once

#include "engine/core/enum.h"
#include "engine/core/schema.h"

namespace Brackenspire {

/// The story chapters. Rules that count chapters count `None` too, so the
/// last chapter's number is the count minus 2.
BRACKEN_ENUM(Chapters, int, None = -1, _01_TheBigCrash, _02_ExploringTheTerrain, _03_TheBeaconOfComunication,
             _04_LostInTheForest, _05_LookingForBerries, _06_2Beacons2Comunications, _07_LostCivilization,
             _08_ZombieCity, _09_TheBeaconOfTheCommunicationBlast, _10_SwampMonsters, _11_MudMeat,
             _12_BeaconAndCommunication, _13_CavernTheRestPlace, _14_LessHumidityInTheCavern, _15_BEACON5,
             _16_TheVermilionCavernForest, _17_MoreBerriesForMe, _18_BeaconAndCommunication6, _19_TheAncientRuins,
             _20_OhFreeFood, _21_Communication7, _22_FloralMeadow, _23_SproutHall, _24_FloweryGlade, _25_FlowerHarvest,
             _26_VaarGarage, _27_HallwayClearing, _28_GetTheShipReady)

}  // namespace Brackenspire

namespace Brackenspire::Data {

BRACKEN_ENUM(MapType, int, Regular, DailyChallenge, Challenge, MegaChallenge, Tutorial, SO_Assassin, SO_Gantlet,
             SO_Hunt)

/// Which map is played: chosen by the level data, carried by the run, its
/// resume snapshot and the end-of-run summary.
struct Map {
    MapType type = MapType::Regular;
    Chapters chapter = Chapters::None;

    Map() = default;
    explicit Map(MapType type) : type(type) {}
    explicit Map(Chapters chapter) : chapter(chapter) {}
    Map(MapType type, Chapters chapter) : type(type), chapter(chapter) {}

    Chapters ChapterIndex() const { return chapter; }
    bool operator==(const Map&) const = default;

    static void Describe(eng::Schema<Map>& schema) {
        schema.Field("type", &Map::type).Field("chapter", &Map::chapter).ReadOnly("ChapterIndex", [](const Map& map) {
            return static_cast<int>(map.chapter);
        });
    }
};

}  // namespace Brackenspire::Data
