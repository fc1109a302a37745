#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/common/character_fwd.h"
#include "game/common/engine.h"

namespace Drovenix::Gameplay {

/// A shape in which one group of ordinary enemies is placed around the
/// player. The group's size is a random draw from `Count` times the run's
/// spawn factor, each unit's kind is a weighted draw from `Characteres`
/// (a line draws once for all), and the units come from the factory's pool.
class SOSpawnConfig : public DataAsset {
public:
    struct TimedEntry {
        TimedEntry() = default;
        TimedEntry(SOCharacterData* character, float probability) : Probability(probability), Character(character) {}
        float Probability = 1;
        SOCharacterData* Character = nullptr;
        static void Describe(Schema<TimedEntry>& schema);
    };

    static void Describe(Schema<SOSpawnConfig>& schema);

    /// Places one group under `container`. `normalizedTime` carries the
    /// entry's unit limit of the moment (read from its limit curve at the
    /// share of its duration gone), which only the ring heeds.
    virtual void SpawnUnits(SceneObject* container, CharacterFactory& factory, const CharacterController* controller,
                            float normalizedTime);

    std::vector<TimedEntry> Characteres;

protected:
    /// ceil(a draw in [min, max] x the run's spawn factor).
    static int GroupSize(const Component& in, Vec2 count);
    SOCharacterData* ChooseCharacter() const;
    static void SpawnUnit(SOCharacterData& data, SceneObject* container, CharacterFactory& factory,
                          const CharacterController* controller, Vec2 at);
    static Vec2 PlayerPosition(const Component& in);
};

/// How a ring is laid out: what a schedule's ring places by and what a
/// drafted pattern sets for one.
struct CircleSpawnShape {
    BRACKEN_NESTED_ENUM(SpawnZone, int, Random, Top, Bottom, Left, Right, TopLeft, TopRight, BotLeft, BotRight)

    Vec2 DistanceToPlayer{20, 22};
    SpawnZone Zone = SpawnZone::Random;
    Vec2 CircleRadius{2, 3};
    Vec2 Count{3, 5};

    /// Lists the ring's columns on `schema`, each as `name(column)`.
    template <class Owner, class Name, class... At>
    static void DescribeColumns(Schema<Owner>& schema, Name name, At... at) {
        schema.Field(name("DistanceToPlayer"), at..., &CircleSpawnShape::DistanceToPlayer)
            .Field(name("Zone"), at..., &CircleSpawnShape::Zone)
            .Field(name("CircleRadius"), at..., &CircleSpawnShape::CircleRadius)
            .Field(name("Count"), at..., &CircleSpawnShape::Count);
    }
};

/// How a line is laid out, for a schedule's line and a drafted pattern alike.
struct LineSpawnShape {
    BRACKEN_NESTED_ENUM(SpawnZone, int, Top, Bottom, Left, Right)

    SpawnZone Zone = SpawnZone::Top;
    Vec2 DistanceToPlayer{16, 18};
    float lineLength = 20;
    float lineCenterMultiplier = 2;  ///< 2 centres the line on its centre.
    Vec2 Count{8, 10};

    /// Lists the line's columns on `schema`, each as `name(column)`.
    template <class Owner, class Name, class... At>
    static void DescribeColumns(Schema<Owner>& schema, Name name, At... at) {
        schema.Field(name("Zone"), at..., &LineSpawnShape::Zone)
            .Field(name("DistanceToPlayer"), at..., &LineSpawnShape::DistanceToPlayer)
            .Field(name("lineLength"), at..., &LineSpawnShape::lineLength)
            .Field(name("lineCenterMultiplier"), at..., &LineSpawnShape::lineCenterMultiplier)
            .Field(name("Count"), at..., &LineSpawnShape::Count);
    }
};

/// How an arc is laid out, for a schedule's arc and a drafted pattern alike.
struct ArcSpawnShape {
    Vec2 Count{6, 8};
    Vec2 distanceFactor{16, 18};
    float zoneAngle = 90;  ///< Degrees.
    float borderOffsetXLeft = 1;
    float borderOffsetXRight = 1;
    float borderOffsetYTop = 6;
    float borderOffsetYBot = 1;

    /// Lists the arc's columns on `schema`, each as `name(column)`.
    template <class Owner, class Name, class... At>
    static void DescribeColumns(Schema<Owner>& schema, Name name, At... at) {
        schema.Field(name("Count"), at..., &ArcSpawnShape::Count)
            .Field(name("distanceFactor"), at..., &ArcSpawnShape::distanceFactor)
            .Field(name("zoneAngle"), at..., &ArcSpawnShape::zoneAngle)
            .Field(name("borderOffsetXLeft"), at..., &ArcSpawnShape::borderOffsetXLeft)
            .Field(name("borderOffsetXRight"), at..., &ArcSpawnShape::borderOffsetXRight)
            .Field(name("borderOffsetYTop"), at..., &ArcSpawnShape::borderOffsetYTop)
            .Field(name("borderOffsetYBot"), at..., &ArcSpawnShape::borderOffsetYBot);
    }
};

/// The shapes' columns are listed once, by each shape (`DescribeColumns`),
/// for both of its owners: a schedule's config inherits the shape and names
/// the columns as the shape does (`ShapeColumn`, no `at`); a drafted pattern
/// holds one of each shape, reached through `at`, and names the columns its
/// own way.
/// A column's name as the shape has it.
inline std::string ShapeColumn(std::string_view column) { return std::string(column); }

/// A ring of enemies whose centre lies at a random distance from the player
/// in one direction, pulled inside a finite map's borders.
class SOCircleSpawnConfig final : public SOSpawnConfig, public CircleSpawnShape {
public:
    static void Describe(Schema<SOCircleSpawnConfig>& schema);

    void SpawnUnits(SceneObject* container, CharacterFactory& factory, const CharacterController* controller,
                    float maxUnits) override;

    /// Radians counter-clockwise from +x; `Random` draws one.
    static float ZoneAngle(SpawnZone zone);
};

/// A straight file of one kind of enemy across one side of the player, its
/// centre on the map's middle line along that side.
class SOLineSpawnConfig final : public SOSpawnConfig, public LineSpawnShape {
public:
    static void Describe(Schema<SOLineSpawnConfig>& schema);
    static Vec2 ZoneDirection(SpawnZone zone);

    void SpawnUnits(SceneObject* container, CharacterFactory& factory, const CharacterController* controller,
                    float limit) override;

    Vec2 direction{0, 1};
};

/// An arc around the player that opens toward the middle of the map; units
/// that would stand in a border strip are left out.
class SOMirroredSemicircleSpawnConfig final : public SOSpawnConfig, public ArcSpawnShape {
public:
    static void Describe(Schema<SOMirroredSemicircleSpawnConfig>& schema);

    void SpawnUnits(SceneObject* container, CharacterFactory& factory, const CharacterController* controller,
                    float limit) override;
};

}  // namespace Drovenix::Gameplay
