#pragma once

#include <string>
#include <vector>

#include "game/common/assets_fwd.h"
#include "game/data/records/map.h"
#include "game/data/vantorel_scriptable_object.h"

namespace Drovenix::Data {

/// One chapter as the player sees it: its number (from 1), name and description.
struct LevelData {
    int number = 0;
    Brackenspire::Data::SOText* name = nullptr;
    Brackenspire::Data::SOText* description = nullptr;

    /// "3. Lost in the Woods".
    std::string ToString() const;
    bool operator==(const LevelData&) const = default;

    static void Describe(Schema<LevelData>& schema);
};

/// The chapter list, one row per chapter in chapter order; the back-end may
/// replace it. A level number counts from 1, a chapter from 0.
class SOLevelInfo final : public Brackenspire::Vantorel::VantorelScriptableObjectOf<SOLevelInfo> {
public:
    std::vector<LevelData> levels;

    int LevelCount() const { return static_cast<int>(levels.size()); }
    const LevelData& GetData(int level) const { return levels.at(static_cast<std::size_t>(level - 1)); }
    const LevelData& GetData(Brackenspire::Chapters chapter) const {
        return levels.at(static_cast<std::size_t>(chapter));
    }
    const LevelData& operator[](int index) const { return levels.at(static_cast<std::size_t>(index)); }
    const LevelData& operator[](Brackenspire::Chapters chapter) const { return GetData(chapter); }

    static void Describe(Schema<SOLevelInfo>& schema);
};

/// The chapter list with one picture per row, for the chapter selector.
class SOLevelsUI final : public DataAsset {
public:
    struct LevelInfo {
        LevelData Data;
        std::string Image;

        int Number() const { return Data.number; }
        std::string Name() const;
        std::string Description() const;
        std::string ToString() const { return Data.ToString(); }
    };

    SOLevelInfo* info = nullptr;
    std::vector<std::string> images;

    int LevelCount() const { return info ? info->LevelCount() : 0; }
    const LevelData& GetData(int level) const { return info->GetData(level); }
    const LevelData& GetData(Brackenspire::Chapters chapter) const { return info->GetData(chapter); }
    const std::string& GetSprite(int level) const { return images.at(static_cast<std::size_t>(level - 1)); }
    const std::string& GetSprite(Brackenspire::Chapters chapter) const {
        return images.at(static_cast<std::size_t>(chapter));
    }
    LevelInfo GetInfo(int level) const { return {GetData(level), GetSprite(level)}; }
    LevelInfo GetInfo(Brackenspire::Chapters chapter) const { return {GetData(chapter), GetSprite(chapter)}; }
    /// From 0.
    LevelInfo operator[](int index) const { return GetInfo(index + 1); }
    LevelInfo operator[](Brackenspire::Chapters chapter) const { return GetInfo(chapter); }

    static void Describe(Schema<SOLevelsUI>& schema);
};

}  // namespace Drovenix::Data
