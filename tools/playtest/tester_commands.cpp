// The tester tools' gate: the kind of build the game takes itself for, and the
// operator's tester mark on the signed-in player's account.

#include <fmt/format.h>

#include "commands.h"
#include "engine/assets/data_asset.h"
#include "engine/scene/runtime.h"
#include "game/backend/so_vantorel_player.h"
#include "game/backend/tester_access.h"
#include "game/common/app_state.h"
#include "game_state.h"
#include "playthrough.h"
#include "server/accounts.h"
#include "server/clock.h"
#include "server/database.h"

namespace playtest {

namespace {

using Brackenspire::Vantorel::SOVantorelPlayer;
using Drovenix::Tools::TesterAccess;

SOVantorelPlayer& Player() { return eng::Assets::Load<SOVantorelPlayer>("data/backend/player"); }

// `tester-build release|development`: from here on the game takes itself for that kind of build.
void TesterBuild(Playthrough&, const Line& line) {
    const std::string& kind = TextArg(line, 0);
    if (kind != "release" && kind != "development") throw CommandFailed("tester-build takes release or development");
    Drovenix::AppState::Get().developmentBuild = kind == "development";
}

// `mark-tester [off]`: the operator marks the signed-in player as a tester on
// the built-in back-end (or takes the mark away); the game learns it at its next sign-in.
void MarkTester(Playthrough& game, const Line& line) {
    const bool tester = line.args.empty() || TextArg(line, 0) != "off";
    const int id = Player().Id();
    if (id <= 0) throw CommandFailed("no player has signed in");
    vantorel::Database db(game.DataDir() / "server" / "vantorel.sqlite");
    vantorel::ServerClock clock;
    vantorel::Accounts accounts(db, clock);
    if (!accounts.SetTester(id, tester)) throw CommandFailed(fmt::format("the back-end holds no player {}", id));
}

// "tester": whether the signed-in player may see the tester tools, whether the back-end marks
// them, and how many of the tools are on screen now (popups included).
std::string TesterPart() {
    const SOVantorelPlayer& player = Player();
    if (player.Id() <= 0) return {};
    const auto shown = eng::Runtime::Active().FindObjectsOfType<Drovenix::Tools::TesterOnly>().size();
    return fmt::format(R"({{"allowed": {}, "marked": {}, "shown": {}}})", TesterAccess::Allowed(&player), player.IsQa(),
                       shown);
}

// Scripts play as players do: a development build's tester tools stay out of their pictures, draws
// and buttons until a script asks for them with `tester-build development`.
const bool asReleased = (Drovenix::AppState::Get().developmentBuild = false, true);

const bool registered = Commands::Add({"tester-build", "tester-build release|development", 1, 1, &TesterBuild}) &&
                        Commands::Add({"mark-tester", "mark-tester [off]", 0, 1, &MarkTester}) &&
                        GameState::AddPart("tester", &TesterPart);

}  // namespace

}  // namespace playtest
