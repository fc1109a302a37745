#include "game/pasives/pasive_of.h"

#include "game/characters/movement/body2d.h"
#include "game/characters/stat.h"
#include "game/run/player.h"
#include "game/run/run.h"

namespace Brackenspire::Pasives {

Player* RunPlayer() { return Drovenix::Gameplay::Run::ThePlayer(); }

Stat* PlayerLife() {
    Player* player = RunPlayer();
    return player ? player->GetStat(Stat::StatType::life) : nullptr;
}

bool PlayerMoves() {
    const Player* player = RunPlayer();
    const Drovenix::Gameplay::Body2D* body = player ? player->Body() : nullptr;
    if (!body) return false;
    const Vec2 velocity = body->Velocity();
    return velocity.x * velocity.x + velocity.y * velocity.y > 0;
}

Subscription WatchPlayerLife(std::function<void()> handler) {
    Stat* life = PlayerLife();
    if (!life) return {};
    return life->OnStatUpdated.Subscribe([handler = std::move(handler)](float, float, float, float) { handler(); });
}

}  // namespace Brackenspire::Pasives
