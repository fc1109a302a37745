/*
 * Decides who may use the tester tools and switches a TesterOnly object off, at the moment it is
 * enabled, for anyone else.
 */
#include "game/backend/tester_access.h"

#include "game/backend/json_environment.h"
#include "game/backend/so_vantorel_player.h"
#include "game/common/app_state.h"

namespace Drovenix::Tools {

namespace {
const bool registered = RegisterClasses<TesterOnly>();
}

bool TesterAccess::DevelopmentBuild() {
    // A value set in AppState wins over DebugBuild, even when that value is false.
    return Drovenix::AppState::Get().developmentBuild.value_or(
        Brackenspire::Vantorel::SOVantorelConnector::DebugBuild());
}

bool TesterAccess::Allowed(const Brackenspire::Vantorel::SOVantorelPlayer* player) {
    // A null player counts as not marked.
    return Allowed(player && player->IsQa());
}

void TesterOnly::Describe(Schema<TesterOnly>& schema) { schema.Field("player", &TesterOnly::player); }

void TesterOnly::OnEnable() {
    if (!TesterAccess::Allowed(player)) Object().SetActive(false);
}

}  // namespace Drovenix::Tools
