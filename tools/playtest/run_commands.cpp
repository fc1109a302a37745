// give: hands the player of the running level an item, as a level-up card would.

#include <fmt/format.h>

#include "commands.h"
#include "engine/assets/content.h"
#include "engine/scene/templates.h"
#include "game/items/item_inventory.h"
#include "game/run/game_manager.h"
#include "game/run/player.h"
#include "playthrough.h"

namespace playtest {

namespace {

// A held item goes up a level; otherwise the template is set to level 0 and equipped.
void Give(Playthrough& game, const Line& line) {
    game.RequireRunning();
    const std::string& path = TextArg(line, 0);
    if (!eng::Content::Exists(path)) throw CommandFailed(fmt::format("no template '{}'", path));
    auto* manager = Drovenix::Gameplay::GameManager::Instance();
    auto* player = manager ? manager->GetPlayer() : nullptr;
    if (!player || !player->ItemsInventory) throw CommandFailed("no player with items in this scene");
    auto* item = eng::Templates::Get(path).Get<Drovenix::Items::Item>();
    if (!item) throw CommandFailed(fmt::format("'{}' holds no item", path));
    Drovenix::Items::ItemInventory& inventory = *player->ItemsInventory;
    if (Drovenix::Items::Item* held = inventory.GetItemByName(item->Name)) {
        held->SetLevel(held->Level() + 1);
    } else {
        item->SetLevel(0);
        inventory.EquipItem(*item);
    }
    game.Step();
}

const bool registered = Commands::Add({"give", "give TEMPLATE", 1, 1, &Give});

}  // namespace

}  // namespace playtest
