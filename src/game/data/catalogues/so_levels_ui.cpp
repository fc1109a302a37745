/*
 * Binds the chapter rows and their pictures to content, and looks up display text through SOText
 * on each call instead of storing strings in the rows.
 */
#include "game/data/catalogues/so_levels_ui.h"

#include <fmt/core.h>

#include "game/data/so_text.h"

namespace Drovenix::Data {

namespace {
const bool registered = RegisterClasses<SOLevelInfo, SOLevelsUI>();
using Brackenspire::Data::SOText;
}  // namespace

std::string LevelData::ToString() const { return fmt::format("{}. {}", number, SOText::Of(name)); }

void LevelData::Describe(Schema<LevelData>& schema) {
    schema.Field("number", &LevelData::number)
        .Field("name", &LevelData::name)
        .Field("description", &LevelData::description);
}

void SOLevelInfo::Describe(Schema<SOLevelInfo>& schema) {
    schema.Field("levels", &SOLevelInfo::levels).Base<Brackenspire::Vantorel::VantorelScriptableObject>();
}

std::string SOLevelsUI::LevelInfo::Name() const { return SOText::Of(Data.name); }
std::string SOLevelsUI::LevelInfo::Description() const { return SOText::Of(Data.description); }

void SOLevelsUI::Describe(Schema<SOLevelsUI>& schema) {
    // The two lists are matched by position: GetInfo(3) reads row 2 of both, so a picture list
    // shorter than the chapter list throws for the last chapters.
    schema.Field("info", &SOLevelsUI::info).Field("images", &SOLevelsUI::images);
}

}  // namespace Drovenix::Data
