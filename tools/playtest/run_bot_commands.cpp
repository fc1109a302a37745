// launch and bot: a level started through the scene loader, and a player that
// plays it by touch alone; and the run's part of the state.

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "commands.h"
#include "engine/assets/data_asset.h"
#include "engine/input/input.h"
#include "engine/scene/runtime.h"
#include "engine/ui/popup.h"
#include "game/characters/character_controller.h"
#include "game/enemies/alien_spawner.h"
#include "game/enemies/modes/beacon_part.h"
#include "game/enemies/modes/beacon_zone.h"
#include "game/enemies/modes/drop_zone.h"
#include "game/enemies/modes/harvest_droppable.h"
#include "game/loot/loot_object.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/gameplay_stats.h"
#include "game/run/player.h"
#include "game/run/tables/so_player_data.h"
#include "game/ui/menu/scene_loader.h"
#include "game/ui/run/tutorials/tap_tutorial.h"
#include "game_state.h"
#include "playthrough.h"
#include "screen.h"

namespace playtest {

namespace {

using Brackenspire::Data::GameMode;
using Brackenspire::Data::GameOutcome;
using Brackenspire::Data::MapType;
using Drovenix::Gameplay::GameManager;
using eng::Vec2;

// launch CHAPTER_NUMBER [MAP_TYPE]: the menu's way into a level.
void Launch(Playthrough& game, const Line& line) {
    game.RequireRunning();
    const double number = NumberArg(line, 0, "CHAPTER_NUMBER");
    const int chapters = static_cast<int>(eng::InfoOf<Brackenspire::Chapters>().Count()) - 1;
    if (number != std::floor(number) || number < 1 || number > chapters)
        throw CommandFailed(fmt::format("CHAPTER_NUMBER is a whole number from 1 to {}", chapters));
    MapType type = MapType::Regular;
    if (line.args.size() > 1) {
        std::optional<MapType> named = eng::ParseEnum<MapType>(TextArg(line, 1));
        if (!named) throw CommandFailed(fmt::format("no map type '{}'", TextArg(line, 1)));
        type = *named;
    }
    Drovenix::UI::SceneLoader* loader = Drovenix::UI::SceneLoader::Instance();
    if (!loader) throw CommandFailed("no scene loader yet: the game has not started up");
    game.RunUntil([loader] { return !loader->Busy(); }, "the loading screen to close");
    loader->LoadMap(type, static_cast<int>(number) - 1);
    // A level that opens with its mode's introduction has no player until
    // the introduction is tapped through.
    game.RunUntil(
        [] {
            const GameManager* manager = RunningLevel();
            if (!manager || eng::Runtime::Loading()) return false;
            return manager->GetPlayer() ||
                   manager->TutorialOf(manager->CurrentMap()) != GameManager::ModeTutorial::None;
        },
        "the level");
}

/// The finger on the joystick: down once, moved every step, lifted for popups.
class Thumb {
public:
    void Steer(Vec2 direction) {
        const Vec2 at = rest + direction * reach;
        Send(down ? eng::PointerEvent::Type::Move : eng::PointerEvent::Type::Down, down ? at : rest);
        down = true;
    }
    void Lift() {
        if (!down) return;
        Send(eng::PointerEvent::Type::Up, rest);
        down = false;
    }

private:
    static void Send(eng::PointerEvent::Type type, Vec2 at) {
        eng::PointerEvent event;
        event.type = type;
        event.position = at;
        eng::Input::Queue(event);
    }
    // Low in the middle of the picture, where a thumb rests (layout units, y up).
    Vec2 rest{540, 560};
    float reach = 120;
    bool down = false;
};

float Distance(Vec2 a, Vec2 b) { return eng::Length(a - b); }

/// The place the mode wants the player at now, and how close counts as there.
struct Goal {
    Vec2 at{0, 0};
    float within = 0.5f;
    bool stay = false;  ///< Stand still there (charging, taking).
};

std::optional<Goal> ModeGoal(GameManager& manager, Vec2 me) {
    using namespace Drovenix::Gameplay;
    Player* player = manager.GetPlayer();
    eng::Scene& scene = eng::Runtime::Active();
    if (manager.Mode() == GameMode::Harvest) {
        DropZone* zone = DropZone::Instance();
        if (!zone) return std::nullopt;
        if (zone->CurrentCarriedDroppable()) return Goal{zone->Object().Position2D(), 0.5f, false};
        std::optional<Goal> nearest;
        for (HarvestDroppable* crate : scene.FindObjectsOfType<HarvestDroppable>()) {
            if (crate->Carried() || !crate->Body() || !crate->Body()->Enabled()) continue;
            const Vec2 at = crate->Object().Position2D();
            if (!nearest || Distance(at, me) < Distance(nearest->at, me)) nearest = Goal{at, 0.3f, false};
        }
        return nearest;
    }
    if (manager.Mode() == GameMode::Beacon) {
        BeaconZone* beacon = BeaconZone::Instance();
        if (!beacon) return std::nullopt;
        const Vec2 home = beacon->Object().Position2D();
        if ((player && player->CarriedBeaconPart != 0) || beacon->Destroyed())
            return Goal{home, beacon->areaRadius * 0.6f, true};
        for (BeaconPart* part : scene.FindObjectsOfType<BeaconPart>())
            if (part->CurrentState() == BeaconPart::State::Spawned)
                return Goal{part->Object().Position2D(), part->takeDistance * 0.6f, true};
    }
    return std::nullopt;
}

/// Away from the crowd near `me`, the closest pushing hardest, and back from
/// the map's edges; `nearest` is the closest enemy's place.
Vec2 Dodge(GameManager& manager, Vec2 me, std::optional<Vec2>& nearest) {
    using namespace Drovenix::Gameplay;
    Vec2 away{0, 0};
    nearest.reset();
    if (eng::SceneObject* aliens = manager.AliensContainer())
        for (std::size_t i = 0; i < aliens->ChildCount(); ++i) {
            eng::SceneObject& alien = aliens->Child(i);
            if (!alien.ActiveInHierarchy()) continue;
            const Character* character = alien.Get<Character>();
            const CharacterController* controller = character ? character->Controller() : nullptr;
            if (!character || (controller && controller->IsReleased()) || character->Life() <= 0) continue;
            const Vec2 at = alien.Position2D();
            const Vec2 off = me - at;
            const float d = std::max(0.3f, eng::Length(off));
            if (!nearest || d < Distance(*nearest, me)) nearest = at;
            if (d < 5) away += off / (d * d * d);
        }
    if (const auto* map = manager.CurrentMapData()) {
        const Vec2 edge = map->MapSize - Vec2{4, 4};
        if (!map->InfiniteHorizontalMap && std::abs(me.x) > edge.x) away.x -= std::copysign(0.5f, me.x);
        if (!map->InfiniteVerticalMap && std::abs(me.y) > edge.y - map->MapTopMargin * (me.y > 0))
            away.y -= std::copysign(0.5f, me.y);
    }
    return away;
}

/// The nearest pickup worth a detour.
std::optional<Vec2> Pickup(Vec2 me) {
    eng::SceneObject* loot = Drovenix::Loot::LootObject::ContainerIn(eng::Runtime::Active());
    if (!loot) return std::nullopt;
    std::optional<Vec2> best;
    for (std::size_t i = 0; i < loot->ChildCount(); ++i) {
        const eng::SceneObject& pickup = loot->Child(i);
        if (!pickup.ActiveInHierarchy()) continue;
        const Vec2 at = pickup.Position2D();
        if (Distance(at, me) < 8 && (!best || Distance(at, me) < Distance(*best, me))) best = at;
    }
    return best;
}

Vec2 Unit(Vec2 v) {
    const float length = eng::Length(v);
    return length > 1e-4f ? v / length : Vec2{0, 0};
}

// A roaming heading that turns slowly, so an idle goal still keeps the crowd
// moving. It turns with the run's own clock: a seeded run then walks alike
// however long the way to it took.
Vec2 Wander(double seconds) {
    const float angle = static_cast<float>(seconds * 0.35);
    return Vec2{std::cos(angle), std::sin(angle)};
}

// A new player's way round a fight: the thumb swept round and round, a turn
// every four seconds of the run's clock, whatever comes near.
Vec2 Circle(double seconds) {
    constexpr double turn = 4;
    const float angle = static_cast<float>(seconds * 2 * std::numbers::pi / turn);
    return Vec2{std::cos(angle), std::sin(angle)};
}

// The guns fire along the way the survivor walks: it closes in on the
// nearest enemy while the crowd is thin and backs away once it is close.
Vec2 KiteDirection(GameManager& manager) {
    Drovenix::Gameplay::Player* player = manager.GetPlayer();
    if (!player) return {0, 0};
    const Vec2 me = player->Object().Position2D();
    std::optional<Vec2> nearest;
    const Vec2 away = Dodge(manager, me, nearest);
    const float close = nearest ? Distance(*nearest, me) : std::numeric_limits<float>::infinity();
    if (std::optional<Goal> goal = ModeGoal(manager, me)) {
        const Vec2 to = goal->at - me;
        const float d = eng::Length(to);
        // Charging and taking need the survivor to hold its ground.
        if (goal->stay && d < goal->within) return Vec2{0, 0};
        // The goal comes first: only a crowd close by bends the way there.
        return Unit(Unit(to) * 2.0f + away * (close < 2.5f ? 3.0f : 0.5f));
    }
    if (std::optional<Vec2> pickup = Pickup(me); pickup && close > 3) return Unit(Unit(*pickup - me) + away * 4.0f);
    // A lone boss far off is hunted down, or the run would never end.
    if (nearest && close > 4.5f) return Unit(Unit(*nearest - me) + away * 4.0f);
    if (nearest && close <= 4.5f) return Unit(away * 8.0f + Unit(me - *nearest));
    return Unit(Wander(Drovenix::Gameplay::GameNow()) * 0.6f + away * 8.0f);
}

/// Answers the popup on top, if one has sprung in; false when none needs a touch.
bool AnswerPopup(Playthrough& game) {
    const std::vector<std::string> popups = Screen::Popups();
    if (popups.empty()) return false;
    const std::string& top = popups.back();
    if (!Screen::PopupShown(top)) {
        game.Step();
        return true;
    }
    const auto tryTap = [&game](std::string_view name) {
        try {
            game.Touch(Screen::TouchPointOfName(name));
            return true;
        } catch (const CommandFailed&) {
            return false;
        }
    };
    if (top == "RevivalPopup" && tryTap("GiveUp")) return true;
    // A spun wheel's prize is taken: its first button, a spin again, asks for a video.
    if (top == "WheelPopup" && tryTap("Take")) return true;
    for (const char* card : {"Card0", "Card1", "Card2", "LifeReward", "GoldReward"})
        if (top == "UpgradePopup" && tryTap(card)) return true;
    // A wheel, a tutorial or any other panel: its first button, else a tap in the middle.
    for (const std::string& button : Screen::Buttons())
        if (button != "Pause" && tryTap(button)) return true;
    game.Touch(Vec2{540, 960});
    return true;
}

bool CardsOpen(const std::vector<std::string>& popups) {
    return std::find(popups.begin(), popups.end(), "UpgradePopup") != popups.end();
}

// take-cards: the first card of the level-up popup that is open or springing
// in, and of each that follows it (more levels gained, a level's extra cards),
// until half a second passes with none; a level gained later is left alone.
void TakeCards(Playthrough& game, const Line&) {
    game.RequireRunning();
    if (!RunningLevel()) throw CommandFailed("no level is running");
    constexpr double quiet = 0.5;
    const double deadline = eng::Runtime::Now() + 60;
    double calmUntil = eng::Runtime::Now() + quiet;
    while (eng::Runtime::Now() < calmUntil && !game.HasQuit()) {
        if (eng::Runtime::Now() > deadline) throw CommandFailed("the level-up cards kept coming for 60 seconds");
        const std::vector<std::string> popups = Screen::Popups();
        if (!CardsOpen(popups)) {
            game.Step();
            continue;
        }
        calmUntil = eng::Runtime::Now() + quiet;
        if (popups.back() != "UpgradePopup")
            throw CommandFailed(fmt::format("the level-up cards are open under {}", popups.back()));
        bool taken = false;
        if (Screen::PopupShown("UpgradePopup"))
            for (const char* card : {"Card0", "Card1", "Card2", "LifeReward", "GoldReward"}) {
                try {
                    game.Touch(Screen::TouchPointOfName(card));
                    taken = true;
                    break;
                } catch (const CommandFailed&) {
                }
            }
        if (!taken) game.Step();
    }
}

/// The introduction whose screen holds the run until it is tapped past.
Drovenix::UI::TapTutorial* ShownIntroduction() {
    for (Drovenix::UI::TapTutorial* intro : eng::Runtime::Active().FindObjectsOfType<Drovenix::UI::TapTutorial>())
        if (intro->background && intro->background->ActiveInHierarchy()) return intro;
    return nullptr;
}

/// Taps past a tutorial that holds the clock for a tap, or presses the button it
/// waits for (the mech); false when the clock runs or the tutorial is still fading in.
bool AnswerTutorial(Playthrough& game) {
    using Drovenix::Gameplay::GameTime;
    const GameTime* clock = GameTime::Instance();
    if (!clock || !clock->Paused()) return false;
    for (Drovenix::UI::TapTutorial* tutorial : eng::Runtime::Active().FindObjectsOfType<Drovenix::UI::TapTutorial>()) {
        const eng::SceneObject* layer = tutorial->background.Get();
        if (!tutorial->Object().ActiveInHierarchy() || !layer || !layer->ActiveInHierarchy()) continue;
        if (tutorial->TapLocked()) return false;
        game.Touch(Vec2{540, 1700});
        return true;
    }
    for (const std::string& button : Screen::Buttons()) {
        if (button == "Pause") continue;
        try {
            game.Touch(Screen::TouchPointOfName(button));
            return true;
        } catch (const CommandFailed&) {
        }
    }
    return false;
}

bool ResultsShown() {
    const std::vector<std::string> popups = Screen::Popups();
    return std::find(popups.begin(), popups.end(), "EndGamePopup") != popups.end();
}

// bot kite|circle|idle SECONDS [until "text"]
void Bot(Playthrough& game, const Line& line) {
    game.RequireRunning();
    const std::string& style = TextArg(line, 0);
    if (style != "kite" && style != "circle" && style != "idle")
        throw CommandFailed("the bot plays kite, circle or idle");
    const double seconds = NumberArg(line, 1, "SECONDS");
    if (seconds < 0) throw CommandFailed("SECONDS cannot be negative");
    if (!RunningLevel()) throw CommandFailed("no level is running");
    std::optional<std::string> stopAt;
    if (line.args.size() > 2) {
        if (TextArg(line, 2) != "until" || line.args.size() != 4)
            throw CommandFailed("write it as: bot kite|circle|idle SECONDS until \"text\"");
        stopAt = TextArg(line, 3);
    }
    const bool kite = style == "kite";
    const bool circle = style == "circle";
    Thumb thumb;
    // Counted in steps: a sum of seconds would end a step early or late by
    // rounding, as the step it began at falls.
    const std::uint64_t until = eng::Runtime::Frame() + std::llround(seconds / eng::Runtime::StepSeconds);
    while (eng::Runtime::Frame() < until && !game.HasQuit()) {
        if (stopAt && Screen::TextShown(*stopAt)) break;
        if (ResultsShown()) break;
        GameManager* manager = RunningLevel();
        if (!manager) break;
        if (!Screen::Popups().empty()) {
            thumb.Lift();
            if (AnswerPopup(game)) continue;
        } else if (AnswerTutorial(game)) {
            thumb.Lift();
            continue;
        }
        // Its screens are no popups: a tap anywhere once it takes taps.
        if (Drovenix::UI::TapTutorial* intro = ShownIntroduction()) {
            thumb.Lift();
            if (intro->TapLocked())
                game.Step();
            else
                game.Touch(Vec2{540, 960});
            continue;
        }
        if (kite)
            thumb.Steer(KiteDirection(*manager));
        else if (circle)
            thumb.Steer(Circle(Drovenix::Gameplay::GameNow()));
        else
            thumb.Lift();
        game.Step();
    }
    thumb.Lift();
    if (stopAt && !Screen::TextShown(*stopAt))
        throw CommandFailed(fmt::format("\"{}\" did not show while the bot played", *stopAt));
    if (!game.HasQuit()) game.Step();
}

std::string RunPart() {
    GameManager* manager = RunningLevel();
    if (!manager) return {};
    nlohmann::ordered_json run;
    run["time"] = manager->ElapsedGameTime();
    run["level"] = manager->PlayerData() ? manager->PlayerData()->Level() : 0;
    const Drovenix::Gameplay::Player* player = manager->GetPlayer();
    run["life"] = player ? player->Life() : 0;
    const Drovenix::Gameplay::Stat* life = player ? player->GetStat(Drovenix::Gameplay::Stat::StatType::life) : nullptr;
    run["maxLife"] = life ? life->MaxValue() : 0;
    run["kills"] = manager->KillCount;
    const Drovenix::Gameplay::AlienSpawner* spawner = manager->AliensSpawner();
    run["enemies"] = spawner ? spawner->EnemyCount() : 0;
    const Drovenix::Gameplay::GameplayStats* sheet = manager->GameStats();
    run["bosses"] = sheet ? sheet->KilledBosses() : 0;
    switch (manager->Outcome()) {
        case GameOutcome::Won:
            run["outcome"] = "won";
            break;
        case GameOutcome::Lost:
            run["outcome"] = "lost";
            break;
        default:
            run["outcome"] = manager->Ended() ? "quit" : "playing";
    }
    return run.dump();
}

const bool registered = Commands::Add({"launch", "launch CHAPTER_NUMBER [MAP_TYPE]", 1, 2, &Launch}) &&
                        Commands::Add({"bot", "bot kite|circle|idle SECONDS [until \"text\"]", 2, 4, &Bot}) &&
                        Commands::Add({"take-cards", "take-cards", 0, 0, &TakeCards}) &&
                        GameState::AddPart("run", &RunPart);

}  // namespace

}  // namespace playtest
