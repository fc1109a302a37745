/*
 * Places groups of enemies around the player as a ring, a line or an arc. Each pattern finds the
 * player, draws a distance, sizes the group with `GroupSize`, picks characters by weight and hands
 * each position to `SpawnUnit`. Run data such as the player, map and spawn factor is looked up
 * through the factory, with fallbacks when it is absent.
 */
#include <cmath>
#include <numbers>

#include "game/enemies/so_spawn_config.h"

#include "engine/core/random.h"
#include "game/characters/character_controller.h"
#include "game/characters/character_factory.h"
#include "game/characters/so_character_data.h"
#include "game/common/key_curve.h"
#include "game/run/gameplay_stats.h"
#include "game/run/player.h"
#include "game/run/run_context.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered =
    RegisterClasses<SOSpawnConfig, SOCircleSpawnConfig, SOLineSpawnConfig, SOMirroredSemicircleSpawnConfig>();

using eng::Pi;

}  // namespace

void SOSpawnConfig::TimedEntry::Describe(Schema<TimedEntry>& schema) {
    schema.Field("Probability", &TimedEntry::Probability).Field("Character", &TimedEntry::Character);
}

void SOSpawnConfig::Describe(Schema<SOSpawnConfig>& schema) {
    schema.Field("Characteres", &SOSpawnConfig::Characteres);
}

// The base pattern places nothing; the shapes below do the work.
void SOSpawnConfig::SpawnUnits(SceneObject*, CharacterFactory&, const CharacterController*, float) {}

// Draws a size between `count.x` and `count.y`, scales it by the run's spawn factor and rounds up,
// so a small positive result still gives one unit. A draw of 7.2 with factor 1.5 makes 10.8, hence
// 11.
int SOSpawnConfig::GroupSize(const Component& in, Vec2 count) {
    const GameplayStats* stats = RunContext::SheetOf(in);
    const float factor = stats ? stats->EnemySpawnFactor : 1;
    return static_cast<int>(std::ceil(Random::Range(count.x, count.y) * factor));
}

// Null means an empty list or a chosen entry without a character, so callers test the result.
SOCharacterData* SOSpawnConfig::ChooseCharacter() const {
    if (Characteres.empty()) return nullptr;
    const std::size_t index =
        WeightedIndex(Characteres, Random::Value(), [](const TimedEntry& entry) { return entry.Probability; });
    return Characteres[index].Character;
}

void SOSpawnConfig::SpawnUnit(SOCharacterData& data, SceneObject* container, CharacterFactory& factory,
                              const CharacterController* controller, Vec2 at) {
    CharacterController* unit = factory.GetCharacter(data, controller, true, false, false, -1);
    if (!unit) return;
    if (container) unit->Object().SetParent(container, false);
    // Set after the parent, so the unit ends at `at` wherever its container stands.
    unit->Object().SetPosition(Vec3{at.x, at.y, 0});
}

Vec2 SOSpawnConfig::PlayerPosition(const Component& in) {
    Player* player = RunContext::PlayerOf(in);
    return player ? player->Object().Position2D() : Vec2{0, 0};
}

void SOCircleSpawnConfig::Describe(Schema<SOCircleSpawnConfig>& schema) {
    schema.Base<SOSpawnConfig>();
    CircleSpawnShape::DescribeColumns(schema, ShapeColumn);
}

// Angles are in radians, counterclockwise from the right with y up: `BotLeft` is 225 degrees,
// where cosine and sine are both negative. `Random` leaves the switch and draws from the full
// turn.
float SOCircleSpawnConfig::ZoneAngle(SpawnZone zone) {
    switch (zone) {
        case SpawnZone::Top:
            return Pi / 2;
        case SpawnZone::Bottom:
            return -Pi / 2;
        case SpawnZone::Left:
            return Pi;
        case SpawnZone::Right:
            return 0;
        case SpawnZone::TopLeft:
            return 3 * Pi / 4;
        case SpawnZone::TopRight:
            return Pi / 4;
        case SpawnZone::BotLeft:
            return 5 * Pi / 4;
        case SpawnZone::BotRight:
            return -Pi / 4;
        case SpawnZone::Random:
            break;
    }
    return Random::Range(0.0f, 2 * Pi);
}

void SOCircleSpawnConfig::SpawnUnits(SceneObject* container, CharacterFactory& factory,
                                     const CharacterController* controller, float maxUnits) {
    const float angle = ZoneAngle(Zone);
    const float distance = Random::Range(DistanceToPlayer.x, DistanceToPlayer.y);
    Vec2 centre = PlayerPosition(factory) + distance * Vec2{std::cos(angle), std::sin(angle)};
    const float radius = Random::Range(CircleRadius.x, CircleRadius.y);
    if (const auto* map = RunContext::MapDataOf(factory)) {
        // `MapSize` acts as a half extent: the map runs from `-size` to `size` on both axes.
        const Vec2 size = map->MapSize;
        if (!map->InfiniteVerticalMap) {
            // A centre too near an edge is moved in until the whole ring clears it by 2. With
            // `size.y` 30 and radius 4, a centre at -28 moves to -24, so the lowest unit stands at
            // -28.
            if (centre.y < 5 - size.y) centre.y = radius + 2 - size.y;
            if (centre.y > size.y - 5 - map->MapTopMargin) centre.y = size.y - 2 - map->MapTopMargin - radius;
        }
        if (!map->InfiniteHorizontalMap) {
            if (centre.x < 5 - size.x) centre.x = radius + 2 - size.x;
            if (centre.x > size.x - 5) centre.x = size.x - 2 - radius;
        }
    }
    const int count = GroupSize(factory, Count);
    for (int i = 0; i < count && static_cast<float>(i) <= maxUnits; ++i) {
        SOCharacterData* data = ChooseCharacter();
        if (!data) return;
        // Spacing follows the full count, so a group of 8 stands 45 degrees apart. If `maxUnits`
        // ends the loop early, the ring stays open rather than spreading out.
        const float around = 2 * Pi * static_cast<float>(i) / static_cast<float>(count);
        SpawnUnit(*data, container, factory, controller, centre + radius * Vec2{std::cos(around), std::sin(around)});
    }
}

void SOLineSpawnConfig::Describe(Schema<SOLineSpawnConfig>& schema) {
    schema.Base<SOSpawnConfig>();
    LineSpawnShape::DescribeColumns(schema, ShapeColumn);
}

Vec2 SOLineSpawnConfig::ZoneDirection(SpawnZone zone) {
    switch (zone) {
        case SpawnZone::Bottom:
            return {0, -1};
        case SpawnZone::Left:
            return {-1, 0};
        case SpawnZone::Right:
            return {1, 0};
        case SpawnZone::Top:
            break;
    }
    return {0, 1};
}

void SOLineSpawnConfig::SpawnUnits(SceneObject* container, CharacterFactory& factory,
                                   const CharacterController* controller, float) {
    direction = ZoneDirection(Zone);
    const float distance = Random::Range(DistanceToPlayer.x, DistanceToPlayer.y);
    const Vec2 player = PlayerPosition(factory);
    // Decides which axis follows the player. For `Right`, distance 12 and a player at (4, 7), the
    // centre is (16, 0).
    const bool sideways = std::abs(direction.y) < eng::DirectionEpsilon;
    // The line's centre sits on the map's middle line across that side.
    const Vec2 centre = sideways ? Vec2{player.x + distance * direction.x, distance * direction.y}
                                 : Vec2{distance * direction.x, player.y + distance * direction.y};
    // The direction turned by a quarter, so the line lies across the way to the player.
    const Vec2 along{-direction.y, direction.x};
    const Vec2 start = centre - along * (lineLength / lineCenterMultiplier);
    // Chosen once, so the whole line is of one character, whereas the ring and the arc choose for
    // each unit.
    SOCharacterData* data = ChooseCharacter();
    if (!data) return;
    const int count = GroupSize(factory, Count);
    // The step is the length divided by the count, so the far end stays empty: length 20 with 5
    // units gives offsets 0, 4, 8, 12 and 16.
    for (int k = 0; k < count; ++k)
        SpawnUnit(*data, container, factory, controller,
                  start + along * (static_cast<float>(k) * lineLength / static_cast<float>(count)));
}

void SOMirroredSemicircleSpawnConfig::Describe(Schema<SOMirroredSemicircleSpawnConfig>& schema) {
    schema.Base<SOSpawnConfig>();
    ArcSpawnShape::DescribeColumns(schema, ShapeColumn);
}

void SOMirroredSemicircleSpawnConfig::SpawnUnits(SceneObject* container, CharacterFactory& factory,
                                                 const CharacterController* controller, float) {
    const Vec2 player = PlayerPosition(factory);
    // Points from the player to the map's origin, in degrees. A player at (0, -10) gets 90,
    // straight up, so the arc opens towards the middle of the map.
    const float towardsMiddle = std::atan2(-player.y, -player.x) * 180 / Pi;
    const int count = GroupSize(factory, Count);
    const float distance = Random::Range(distanceFactor.x, distanceFactor.y);
    const auto* map = RunContext::MapDataOf(factory);
    // Without map data the limits are so wide that the border test below rejects nothing in
    // practice.
    const Vec2 size = map ? map->MapSize : Vec2{1e9f, 1e9f};
    for (int i = 0; i < count; ++i) {
        // The arc is centred on that direction. With 90 degrees, `zoneAngle` 180 and 6 units, they
        // stand at 0, 30 and so on up to 150; the closing edge at 180 is left free.
        const float degrees =
            towardsMiddle - zoneAngle / 2 + (zoneAngle / static_cast<float>(count)) * static_cast<float>(i);
        const float radians = degrees * Pi / 180;
        const Vec2 at = player + distance * Vec2{std::cos(radians), std::sin(radians)};
        // A position beyond the borders is dropped, not moved inside, so a group near an edge
        // comes out smaller than `count`.
        if (at.x < borderOffsetXLeft - size.x || at.x > size.x - borderOffsetXRight ||
            at.y > size.y - borderOffsetYTop || at.y < borderOffsetYBot - size.y)
            continue;
        if (SOCharacterData* data = ChooseCharacter()) SpawnUnit(*data, container, factory, controller, at);
    }
}

}  // namespace Drovenix::Gameplay
