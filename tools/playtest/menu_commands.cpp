// monkey, and the profile part of the state: the menu's rough handling and the player's saved state.

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "commands.h"
#include "engine/assets/data_asset.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/popup.h"
#include "engine/ui/widgets/button.h"
#include "game/backend/so_vantorel_player.h"
#include "game/backend/tester_access.h"
#include "game/data/user/so_user_data.h"
#include "game_state.h"
#include "playthrough.h"

namespace playtest {

namespace {

using Brackenspire::Vantorel::SOVantorelPlayer;

// The signed-in player's profile as the game would save it, once signed in.
std::string ProfilePart() {
    auto& player = eng::Assets::Load<SOVantorelPlayer>("data/backend/player");
    if (!player.Data().Loaded()) return {};
    return player.Data().ToJson();
}

// What the monkey must never press: the account's deletion (whose
// confirmation it then never sees), the links out of the game and the
// tester tools, which a player does not have.
bool Forbidden(eng::Vec2 at) {
    for (eng::SceneObject* object : eng::EventSystem::ObjectsAt(at)) {
        for (eng::SceneObject* up = object; up; up = up->Parent())
            if (up->Get<Drovenix::Tools::TesterOnly>()) return true;
        for (eng::SceneObject* up = object; up; up = up->Parent()) {
            if (auto* button = up->Get<eng::Button>()) {
                for (const eng::ButtonCall& call : button->calls)
                    if (call.method == "DeletePlayer" || call.method == "OpenTerms" || call.method == "OpenPrivacy")
                        return true;
                return false;
            }
        }
        return false;
    }
    return false;
}

eng::Vec2 AnyPoint(eng::RandomStream& random) { return {random.Range(20.f, 1060.f), random.Range(20.f, 1900.f)}; }

// Random taps (most), drags and, over a popup, the back key, for SECONDS of
// simulated time; it keeps to the game, never deleting the account or leaving by a link.
void Monkey(Playthrough& game, const Line& line) {
    game.RequireRunning();
    const double seconds = NumberArg(line, 0, "SECONDS");
    if (seconds < 0) throw CommandFailed("SECONDS cannot be negative");
    eng::RandomStream random;
    random.Seed(static_cast<std::uint64_t>(eng::Random::Range(1, 1 << 30)));
    const double until = eng::Runtime::Now() + seconds;
    while (eng::Runtime::Now() < until) {
        const float roll = random.Value();
        if (roll < 0.7f) {
            const eng::Vec2 at = AnyPoint(random);
            if (!Forbidden(at)) game.Touch(at);
        } else if (roll < 0.9f) {
            const eng::Vec2 from = AnyPoint(random);
            const eng::Vec2 to = from + eng::Vec2{random.Range(-600.f, 600.f), random.Range(-300.f, 300.f)};
            if (!Forbidden(from)) game.Drag(from, to, random.Range(0.05f, 0.6f));
        } else if (eng::Popups::Top()) {
            eng::Input::QueueKey(eng::Key::Back);
            game.Step();
        }
        game.RunFor(random.Range(0.05f, 0.8f));
    }
}

const bool registered =
    Commands::Add({"monkey", "monkey SECONDS", 1, 1, &Monkey}) && GameState::AddPart("profile", &ProfilePart);

}  // namespace

}  // namespace playtest
