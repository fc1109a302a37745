#include "game/loot/loot_bomb.h"

#include "engine/audio/audio_source.h"
#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/run/gameplay_stats.h"
#include "game/run/run_context.h"

namespace Drovenix::Loot {

namespace {
const bool registered = RegisterClasses<LootBomb, BombExplodeTrigger>();

/// The last moments of the fuse, after its own time.
constexpr float LastFuseSeconds = 0.3f;
}  // namespace

void LootBomb::Describe(Schema<LootBomb>& schema) {
    schema.Base<LootObject>()
        .Field("timeForExplode", &LootBomb::timeForExplode)
        .Field("animator", &LootBomb::animator)
        .Field("fuseSound", &LootBomb::fuseSound);
}

void LootBomb::ExecuteEnterTriggerAction(Body2D&, Character& character) { Gather(character); }
void LootBomb::ExecuteTriggerAction(Body2D&, Character& character) { Gather(character); }

// A unit once gathered stays gathered, though it walks out of the circle.
void LootBomb::Gather(Character& character) {
    auto [at, added] = gathered.try_emplace(&character, objetives.size());
    if (added) {
        objetives.emplace_back(character);
    } else if (!objetives[at->second]) {
        objetives[at->second] = character;  // a new unit where a destroyed one lived
    }
}

void LootBomb::StartExplosion() {
    if (waitingToExplode) return;
    waitingToExplode = true;
    if (animator) animator->PlayAnimation("Idle");
    if (fuseSound) fuseSound->Play();
    StartRoutine(Explode());
}

Routine LootBomb::Explode() {
    co_await Seconds{timeForExplode};
    co_await Seconds{LastFuseSeconds};
    if (OnBombPreExplode.HasSubscribers()) OnBombPreExplode();
    if (OnBombExplode.HasSubscribers()) OnBombExplode();
    const auto* map = Gameplay::RunContext::MapDataOf(*this);
    const Gameplay::GameplayStats* stats = Gameplay::RunContext::SheetOf(*this);
    const float damage = (map ? map->BombDamage : 1000) * (stats ? stats->BombDamageFactor : 1);
    // A unit killed by the blast may take others with it: the list is walked as it stood.
    const std::vector<Ref<Character>> hit = objetives;
    for (const Ref<Character>& unit : hit) {
        if (!unit || !unit->Object().ActiveInHierarchy()) continue;
        Gameplay::ApplyHit(*unit, Gameplay::Hit::Of(-damage));
    }
    float blast = 0;
    if (animator) {
        animator->PlayAnimation("Explode");
        blast = animator->GetCurrentAnimationLength();
    }
    co_await Seconds{blast};
    forDestroy = true;
}

void BombExplodeTrigger::Describe(Schema<BombExplodeTrigger>& schema) {
    schema.Field("bomb", &BombExplodeTrigger::bomb);
}

void BombExplodeTrigger::ExecuteEnterTriggerAction(Body2D&, Character&) {
    if (bomb) bomb->StartExplosion();
}

}  // namespace Drovenix::Loot
