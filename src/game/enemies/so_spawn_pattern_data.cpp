#include "game/enemies/so_spawn_pattern_data.h"

#include <cctype>
#include <string>
#include <string_view>

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<SOSpawnPatternData>();

std::string Capitalised(std::string_view column) {
    std::string name(column);
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

/// A pattern names a ring's or a line's column after its shape: "Circle" or
/// "Line" before the capitalised column, unless it starts so already
/// ("CircleRadius", "lineLength" -> "LineLength").
auto Prefixed(std::string_view shape) {
    return [shape](std::string_view column) {
        std::string name = Capitalised(column);
        return name.starts_with(shape) ? name : std::string(shape) + name;
    };
}

/// A pattern names an arc's columns capitalised, its count "SemiCount".
std::string ArcColumn(std::string_view column) { return column == "Count" ? "SemiCount" : Capitalised(column); }
}  // namespace

void SOSpawnPatternData::SpawnPatter::Describe(Schema<SpawnPatter>& schema) {
    schema.Field("Probability", &SpawnPatter::Probability).Field("Spawner", &SpawnPatter::Spawner);
    CircleSpawnShape::DescribeColumns(schema, Prefixed("Circle"), &SpawnPatter::circle);
    ArcSpawnShape::DescribeColumns(schema, ArcColumn, &SpawnPatter::semicircle);
    LineSpawnShape::DescribeColumns(schema, Prefixed("Line"), &SpawnPatter::line);
}

void SOSpawnPatternData::SpawnPatternBloq::Describe(Schema<SpawnPatternBloq>& schema) {
    schema.Field("TimeOffset", &SpawnPatternBloq::TimeOffset)
        .Field("DurationOffset", &SpawnPatternBloq::DurationOffset)
        .Field("Ratio", &SpawnPatternBloq::Ratio)
        .Field("Patterns", &SpawnPatternBloq::Patterns);
}

void SOSpawnPatternData::Describe(Schema<SOSpawnPatternData>& schema) {
    schema.Field("Spawns", &SOSpawnPatternData::Spawns);
}

}  // namespace Drovenix::Gameplay
