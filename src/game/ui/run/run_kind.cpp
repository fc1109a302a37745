/*
 * Looks up the component's run manager afresh on each call, so an answer follows the current run
 * and nothing is cached.
 */
#include "game/ui/run/run_kind.h"

#include "game/run/game_manager.h"
#include "game/run/run_context.h"

namespace Drovenix::UI::RunKind {

// Callers such as GoldCounter can compare the result without a null check.
Brackenspire::Data::MapType Map(const Component& in) {
    const Gameplay::GameManager* manager = Gameplay::RunContext::ManagerOf(in);
    return manager ? manager->CurrentMap().type : Brackenspire::Data::MapType::Regular;
}

Brackenspire::Data::GameMode Mode(const Component& in) {
    const Gameplay::GameManager* manager = Gameplay::RunContext::ManagerOf(in);
    return manager ? manager->Mode() : Brackenspire::Data::GameMode::Normal;
}

}  // namespace Drovenix::UI::RunKind
