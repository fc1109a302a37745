/*
 * A cooldown drops copies of a template fist on random points, and each copy then runs on its own:
 * it falls on the game clock, opens its impact circle on landing and gathers the units that touch
 * it until a routine strikes them. Level rows change the template and the item's spawn numbers.
 * Each copy has to be positioned before its setup, which works out the ground mark from where the
 * fist stands.
 */
#include "game/items/gadgets/falling_fist_item.h"

#include <vector>

#include "engine/core/random.h"
#include "game/characters/character.h"
#include "game/characters/character_remover.h"
#include "game/characters/hit.h"
#include "game/items/item_sounds.h"
#include "game/run/game_time.h"
#include "game/run/gameplay_stats.h"
#include "game/run/run.h"
#include "game/run/tables/so_player_data.h"
#include "game/weapons/damage_rules.h"

namespace Drovenix::Items {

namespace {
const bool sounds = ItemSounds::Add(FallingFist::OnFistFall, "Fist");
const bool registered = RegisterClasses<FallingFist, FallingFistItem>();
const auto registeredTable = RegisterClass<SOFallingFistProgression>("SOFallingFistProgression");

/// A fist's blow: its own damage, with the run's damage bonus added on
/// rather than multiplied in.
float FistDamage(const Weapons::RunTerms& terms, float damage) {
    // The result is negative because hits carry damage as a loss. With damage 20, a bonus of 5 and
    // an items factor of 2 it is -20 - 10 = -30.
    return -damage - terms.damageBonus * terms.itemsFactor;
}
}  // namespace

void FallingFist::Describe(Schema<FallingFist>& schema) {
    schema.Field("speed", &FallingFist::speed)
        .Field("damage", &FallingFist::damage)
        .Field("animator", &FallingFist::animator)
        .Field("body", &FallingFist::body)
        .Field("redPoint", &FallingFist::redPoint);
}

void FallingFist::Setup(float fall) {
    height = fall;
    objetives.Clear();
    // Nothing is struck on the way down: the impact opens on landing.
    if (body) body->SetEnabled(false);
    if (redPoint) {
        // One unit under the drawn point, left on the ground as the fist falls.
        redPoint->SetParent(nullptr);
        // A fist created at y = 10 with a height of 8 lands at 2 and leaves its mark at 10 - 9 =
        // 1.
        redPoint->SetPosition(Object().Position() - Vec3{0, height + 1, 0});
    }
}

void FallingFist::OnEnable() { objetives.Watch(); }
void FallingFist::OnDisable() { objetives.Unwatch(); }

void FallingFist::Update() {
    const float step = speed * Gameplay::GameDelta();
    if (height > 0) {
        // The last step is not cut to the height left, so the fist can stop up to one step low.
        // Landing is handled on the next update, since this branch returns.
        height -= step;
        Object().SetPosition(Object().Position() - Vec3{0, step, 0});
        return;
    }
    // Height stays at or below zero after landing, so without this flag the event and the impact
    // routine would start again every frame.
    if (ending) return;
    if (OnFistFall.HasSubscribers()) OnFistFall();
    ending = true;
    float length = 0;
    if (animator) {
        animator->PlayAnimation("End");
        length = animator->GetCurrentAnimationLength();
    }
    // The circle opens before the routine starts, so units have the first fifth of the animation
    // to register as targets.
    if (body) body->SetEnabled(true);
    StartRoutine(Impact(length));
}

void FallingFist::ExecuteEnterTriggerAction(Body2D&, Character& character) { objetives.Add(character); }

Routine FallingFist::Impact(float length) {
    // Engine time: the landing plays out while the run stands still.
    co_await Seconds{length / 5};
    struck = true;
    // A unit that died, or went back to its pool, since it touched the
    // impact is no longer there to be hit.
    objetives.DropAbsent();
    // The strike walks a copy, because a hit that kills a unit may change the target list.
    std::vector<Ref<Character>> hit(objetives.begin(), objetives.end());
    for (const Ref<Character>& unit : hit)
        if (unit && unit->Object().ActiveInHierarchy())
            Gameplay::ApplyHit(*unit, Gameplay::Hit::Of(FistDamage(Weapons::RunTerms::Of(*unit), damage)));
    co_await Seconds{length * 4 / 5};
    // The mark lost its parent in Setup, so it has to be destroyed separately from the fist.
    if (redPoint) eng::Destroy(*redPoint);
    Gameplay::CharacterRemover::DestroyObject(Object());
}

void FallingFistRow::Describe(Schema<FallingFistRow>& schema) {
    schema.Base<SpawnRow>().Field("FistCount", &FallingFistRow::FistCount);
}
void FallingFistItem::Describe(Schema<FallingFistItem>& schema) {
    schema.Base<Item>()
        .Field("progression", &FallingFistItem::progression)
        .Field("fist", &FallingFistItem::fist)
        .Field("spawnAreaLimits", &FallingFistItem::spawnAreaLimits)
        .Field("spawnRatio", &FallingFistItem::spawnRatio)
        .Field("spawnCount", &FallingFistItem::spawnCount)
        .Field("height", &FallingFistItem::height);
}

void FallingFistItem::SetDamage(float value) {
    if (fist) fist->damage = value;
}
float FallingFistItem::AreaRadius() const { return fist && fist->body ? fist->body->Radius : 0; }
void FallingFistItem::SetAreaRadius(float value) {
    if (fist && fist->body) fist->body->Radius = value;
}

void FallingFistItem::ApplyRow(const Row& row) {
    row.WriteInto(fist.Get());
    spawnRatio = row.SpawnRatio;
    spawnCount = row.FistCount;
}

void FallingFistItem::Update() {
    if (!AttackDue(lastSpawnTime, spawnRatio)) return;
    // The cooldown restarts even when no fist template is set.
    lastSpawnTime = Gameplay::GameNow();
    if (!fist) return;
    const Vec3 at = Object().Position();
    for (int i = 0; i < spawnCount + ProjectilesAdded(); ++i) {
        FallingFist& copy = Instantiate(*fist, nullptr);
        const float x = eng::Random::Range(at.x - spawnAreaLimits.x, at.x + spawnAreaLimits.x);
        const float y = eng::Random::Range(at.y - spawnAreaLimits.y, at.y + spawnAreaLimits.y);
        // For an item at (10, 5) with limits (3, 4) and height 8, landing points span x 7 to 13
        // and y 1 to 9, and the fist starts 8 above.
        copy.Object().SetPosition(Vec3{x, y + height, 0});
        copy.Setup(height);
    }
}

}  // namespace Drovenix::Items
