// The cards and the wheel raise gear to the run catalogue's one top card
// level, and show the description of the level they raise to: every item and
// power-up entry needs a description for each level from 0 to that top.

#include <fmt/format.h>

#include <functional>
#include <string>

#include "content_rules.h"
#include "engine/assets/data_asset.h"
#include "game/run/tables/so_ingame_gear.h"

namespace {

using Fail = std::function<void(const std::string&)>;

template <class Entries>
void ExpectDescriptions(const Fail& fail, const Entries& entries, int top) {
    for (const auto* entry : entries)
        if (entry && static_cast<int>(entry->Descriptions().size()) < top + 1)
            fail(fmt::format("{}: {} descriptions for levels 0 to {}", entry->AssetPath(), entry->Descriptions().size(),
                             top));
}

const bool registered = check::AddRule("gear has a description for each card level", [](const Fail& fail) {
    const auto& gears = eng::Assets::Load<Drovenix::Gameplay::SOIngameGears>("data/run/gear/gears");
    const int top = gears.MaxCardLevel();
    if (top < 1) fail(fmt::format("data/run/gear/gears: maxCardLevel {} leaves nothing to raise", top));
    if (gears.Items()) ExpectDescriptions(fail, gears.Items()->Items(), top);
    if (gears.PowerUps()) ExpectDescriptions(fail, gears.PowerUps()->PowerUps(), top);
});

}  // namespace
