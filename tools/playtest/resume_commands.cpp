// challenge: a chapter or daily challenge launched with its rules, as the
// challenge boards hand them to the run; and the survivor's and the rules' parts of the state, the
// values a run carries across an interruption.

#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "commands.h"
#include "engine/assets/data_asset.h"
#include "engine/scene/runtime.h"
#include "game/common/app_state.h"
#include "game/enemies/modes/beacon_zone.h"
#include "game/enemies/modes/drop_zone.h"
#include "game/run/game_manager.h"
#include "game/run/gameplay_modifiers.h"
#include "game/run/gameplay_stats.h"
#include "game/run/player.h"
#include "game/run/tables/so_player_data.h"
#include "game/ui/events/challenges/daily_challenge.h"
#include "game/ui/menu/scene_loader.h"
#include "game_state.h"
#include "playthrough.h"

namespace playtest {

namespace {

using Brackenspire::Data::MapType;
using Drovenix::Gameplay::GameManager;
using Drovenix::Gameplay::SOModifiersCollection;
using Drovenix::Gameplay::SOModifiersLibrary;

/// challenge CHAPTER_NUMBER TIER [RULE ...] | challenge daily [RULE ...]: loads
/// a chapter challenge of that tier, or the daily challenge, with those
/// modifiers (by their library names) as the challenge boards hand them to
/// the run, and steps until the level is there; its modifiers are shown
/// before the run starts.
void Challenge(Playthrough& game, const Line& line) {
    game.RequireRunning();
    // Only the bare word counts: a quoted "daily" falls through to NumberArg and is read as a
    // chapter number.
    const bool daily = !line.args[0].quoted && line.args[0].text == "daily";
    const int chapter = daily ? 1 : static_cast<int>(NumberArg(line, 0, "CHAPTER_NUMBER"));
    // The daily form has no tier argument, so -1 is stored in its place and shows up as `tier` in
    // the rules part.
    const int tier = daily ? -1 : static_cast<int>(NumberArg(line, 1, "TIER"));
    auto& library = eng::Assets::Load<SOModifiersLibrary>("data/run/modifiers_library");
    // Held by reference, since the edits below must land in the loaded collection itself and not
    // in a copy.
    auto& collection = eng::Assets::Load<SOModifiersCollection>("data/run/gameplay_modifiers");
    // Without this, the rules of an earlier challenge would stay and add to the new ones.
    collection.Modifiers.clear();
    // Rules follow the fixed arguments: in `challenge 3 1 RULE` the first is at index 2, in
    // `challenge daily RULE` at index 1. With none given the loop does not run and the collection
    // stays empty.
    for (std::size_t i = daily ? 1 : 2; i < line.args.size(); ++i) {
        const std::string& name = TextArg(line, i);
        const auto type = eng::ParseEnum<SOModifiersLibrary::ModifierType>(name);
        // The enum's value is the index into the library. An unparsed name and an entry the
        // library lacks both end as null, so one check covers them.
        Drovenix::Gameplay::SOGameplayModifier* rule = type ? library.At(static_cast<int>(*type)) : nullptr;
        if (!rule) throw CommandFailed(fmt::format("no modifier '{}' in the library", name));
        // The library's own entry is stored, not a copy; RulesPart passes such pointers to GetType
        // to get their names back. A rule named twice is added twice.
        collection.Modifiers.push_back(rule);
    }
    // Tier and modifiers are both set before LoadMap, so that the level starts with them in place.
    collection.MainChallengeTier = tier;
    Drovenix::UI::SceneLoader* loader = Drovenix::UI::SceneLoader::Instance();
    if (!loader) throw CommandFailed("no scene loader yet: the game has not started up");
    game.RunUntil([loader] { return !loader->Busy(); }, "the loading screen to close");
    // Chapters count from 1 on the command line and from 0 here: chapter 3 loads index 2, and the
    // daily challenge index 0.
    loader->LoadMap(daily ? MapType::DailyChallenge : MapType::Challenge, chapter - 1);
    // Unlike Launch, this does not wait for a player or an introduction, so SurvivorPart may still
    // be empty when the command returns.
    game.RunUntil([] { return RunningLevel() && !eng::Runtime::Loading(); }, "the level");
}

/// "Sword 2, MowerBlade 1": each entry's name and level, in the run's order.
template <class Entries>
std::string Listed(const Entries& entries) {
    // The empty text marks the first entry, so "Sword 2" goes in bare and the next as ",
    // MowerBlade 1". No entries give an empty string.
    std::string text;
    for (const auto& entry : entries)
        text += fmt::format("{}{} {}", text.empty() ? "" : ", ", eng::NameOf(entry.Id), entry.Level);
    return text;
}

// Gives an empty string until a level runs and has a player. A player found also proves `manager`
// non-null, which the lines below rely on.
std::string SurvivorPart() {
    GameManager* manager = RunningLevel();
    const Drovenix::Gameplay::Player* player = manager ? manager->GetPlayer() : nullptr;
    if (!player) return {};
    nlohmann::ordered_json survivor;
    const auto* life = player->GetStat(Drovenix::Gameplay::Stat::StatType::life);
    const auto* speed = player->GetStat(Drovenix::Gameplay::Stat::StatType::speed);
    survivor["maxLife"] = life ? life->MaxValue() : 0;
    survivor["speed"] = speed ? speed->MaxValue() : 0;
    // Without player data these keys are left out, not written as zero.
    if (auto* data = manager->PlayerData()) {
        survivor["exp"] = data->Exp();
        survivor["gold"] = data->Gold();
        survivor["damageBonus"] = data->DamageBonus;
        survivor["weapons"] = Listed(data->Weapons());
        survivor["items"] = Listed(data->Items());
        survivor["powerUps"] = Listed(data->PowerUps());
    }
    survivor["goldCount"] = manager->GoldCount;
    survivor["freeResurrections"] = manager->freeResurrections;
    survivor["resurrections"] = manager->ResurrectionCount;
    if (const auto* zone = Drovenix::Gameplay::DropZone::Instance())
        survivor["delivered"] = zone->CompletedDroppables();
    // The beacon keys, like `delivered` above, appear only while their zone exists, so a reader
    // must allow for their absence.
    if (const auto* beacon = Drovenix::Gameplay::BeaconZone::Instance()) {
        survivor["beaconParts"] = beacon->SpawnedParts();
        survivor["beaconLife"] = beacon->Life.Value();
    }
    return survivor.dump();
}

std::string RulesPart() {
    GameManager* manager = RunningLevel();
    const Drovenix::Gameplay::GameplayStats* stats = manager ? manager->GameStats() : nullptr;
    if (!stats) return {};
    nlohmann::ordered_json rules;
    rules["map"] = std::string(eng::NameOf(manager->CurrentMap().type));
    rules["tier"] = stats->MainChallengeTier;
    // Stays empty when the collection or the library is missing; `modifiers` is written either
    // way.
    std::string names;
    if (stats->gameplayModifiers && stats->modifiersLibrary)
        for (const auto* rule : stats->gameplayModifiers->Modifiers)
            names +=
                fmt::format("{}{}", names.empty() ? "" : ", ", eng::NameOf(stats->modifiersLibrary->GetType(rule)));
    rules["modifiers"] = names;
    rules["enemiesDamageFactor"] = stats->EnemiesDamage.factor;
    rules["playerLifeFactor"] = stats->PlayerLife.factor;
    rules["daily"] = Drovenix::AppState::Get().dailyChallengeActive;
    return rules.dump();
}

// Initialising this constant does the registering at program start. The && chain stops at the
// first Add that returns false, leaving later ones unregistered. Seven arguments leave room for
// five rules after chapter and tier, or six after `daily`.
const bool registered =
    Commands::Add(
        {"challenge", "challenge CHAPTER_NUMBER TIER [RULE ...] | challenge daily [RULE ...]", 1, 7, &Challenge}) &&
    GameState::AddPart("survivor", &SurvivorPart) && GameState::AddPart("rules", &RulesPart);

}  // namespace

}  // namespace playtest
