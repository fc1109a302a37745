/*
 * Finds the survivor through the run a component belongs to, and rests the life lookup, the
 * walking test and the life subscription on that lookup, each with an empty answer when it fails.
 */
#include "game/pasives/pasive_of.h"

#include "game/characters/movement/body2d.h"
#include "game/characters/stat.h"
#include "game/run/player.h"
#include "game/run/run_context.h"

namespace Brackenspire::Pasives {

Player* RunPlayer(const Component& from) { return Drovenix::Gameplay::RunContext::PlayerOf(from); }

Stat* PlayerLife(const Component& from) {
    Player* player = RunPlayer(from);
    return player ? player->GetStat(Stat::StatType::life) : nullptr;
}

bool PlayerMoves(const Component& from) {
    const Player* player = RunPlayer(from);
    const Drovenix::Gameplay::Body2D* body = player ? player->Body() : nullptr;
    if (!body) return false;
    const Vec2 velocity = body->Velocity();
    // The squared length is enough to compare with zero: a velocity of (3, -4) gives 25, so it
    // moves.
    return velocity.x * velocity.x + velocity.y * velocity.y > 0;
}

Subscription WatchPlayerLife(const Component& from, std::function<void()> handler) {
    Stat* life = PlayerLife(from);
    if (!life) return {};
    return life->OnStatUpdated.Subscribe([handler = std::move(handler)](float, float, float, float) { handler(); });
}

}  // namespace Brackenspire::Pasives
