#include "game/ui/run/run_kind.h"

#include "game/run/game_manager.h"
#include "game/run/run.h"

namespace Drovenix::UI::RunKind {

Brackenspire::Data::MapType Map() {
    const Gameplay::GameManager* manager = Gameplay::Run::Manager();
    return manager ? manager->CurrentMap().type : Brackenspire::Data::MapType::Regular;
}

Brackenspire::Data::GameMode Mode() {
    const Gameplay::GameManager* manager = Gameplay::Run::Manager();
    return manager ? manager->Mode() : Brackenspire::Data::GameMode::Normal;
}

}  // namespace Drovenix::UI::RunKind
