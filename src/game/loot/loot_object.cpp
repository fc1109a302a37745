/*
 * Carries a pickup from touch to reward. A trigger or the magnet sets the target through
 * SetPlayer; Update then makes the pickup hop away, chase the target and call ApplyReward on
 * arrival, and LateUpdate destroys it. Subclasses override ApplyReward and call the base first,
 * which raises the common event and sets forDestroy. Experience taken while the clock is paused
 * goes into a file-wide queue, which CreditPending empties once the clock runs.
 */
#include "game/loot/loot_object.h"

#include <glm/geometric.hpp>

#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "game/characters/character.h"
#include "game/characters/mech_controller.h"
#include "game/common/vectors.h"
#include "game/items/gadgets/shield_item.h"
#include "game/items/item_inventory.h"
#include "game/pasives/gear_pasive_controller.h"
#include "game/power_ups/factor_power_ups.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/gameplay_stats.h"
#include "game/run/player.h"
#include "game/run/run_context.h"
#include "game/run/tables/so_player_data.h"

namespace Drovenix::Loot {

namespace {
const bool registered =
    RegisterClasses<LootObject, LootExperience, LootGold, LootItemStat, LootItemShield, LootLaserEnergy, LootMagnet>();

using Brackenspire::Data::Gameplay::SOPlayerData;
using Gameplay::GameManager;
using Gameplay::GameplayStats;
using Gameplay::GameTime;

// The pickup's own data wins over the run's. The result can be null, so callers check it.
SOPlayerData* RunPlayerData(SOPlayerData* own, const Component& from) {
    if (own) return own;
    return Gameplay::RunContext::DataOf(from);
}

// Zero counts as positive, so Overshot sees no change of side between 0 and a positive value.
bool NonNegative(float v) { return v >= 0; }

/// Experience taken during a pause: (amount, unscaled reward), credited once
/// when the clock runs again. It belongs to the run, not to the pickup, which
/// is gone by the end of the frame.
struct PendingExperience {
    std::vector<std::pair<int, int>> grants;
    // The clock whose pause event is subscribed to; null when nothing is queued.
    Ref<GameTime> clock;
};
PendingExperience pending;

// The player data receives the scaled amount but listeners receive the unscaled reward, and they
// are told even when there is no data.
void Grant(SOPlayerData* data, int amount, int reward) {
    if (data) data->AddExp(amount);
    if (LootExperience::OnLootExperience.HasSubscribers()) LootExperience::OnLootExperience(reward);
}

void CreditPending() {
    GameTime* clock = pending.clock.Get();
    if (!clock || clock->Paused()) return;
    // The subscription, the list and the clock are all cleared before any grant is made. If a
    // grant leads to a new pause and more experience, that goes into a fresh queue with its own
    // subscription, and the loop walks a list nobody else can change.
    clock->OnPauseUpdated.RemoveAll(&pending);
    auto grants = std::exchange(pending.grants, {});
    pending.clock = nullptr;
    for (const auto& [amount, reward] : grants) Grant(RunPlayerData(nullptr, *clock), amount, reward);
}
}  // namespace

void LootObject::Describe(Schema<LootObject>& schema) {
    schema.Field("Name", &LootObject::Name)
        .Field("pulseEffect", &LootObject::pulseEffect)
        .Field("body", &LootObject::body)
        .Field("followPlayerSpeed", &LootObject::followPlayerSpeed)
        .Field("distanceToTake", &LootObject::distanceToTake)
        .Field("feedbackTime", &LootObject::feedbackTime)
        .Field("maxSpeed", &LootObject::maxSpeed)
        .Field("acceleration", &LootObject::acceleration)
        .Field("feedbackDistance", &LootObject::feedbackDistance)
        .Field("forDestroy", &LootObject::forDestroy)
        .Field("forDisable", &LootObject::forDisable);
}

void LootObject::Start() { SetUpPickup(); }

void LootObject::SetUpPickup() {
    eng::Scene& scene = Object().OwnerScene();
    SceneObject* container = ContainerIn(scene);
    Object().SetParent(container ? container : &scene.CreateObject(ContainerName));
    if (body) {
        // The unscaled radius is kept so that each new factor applies to it and factors do not
        // pile up: a radius of 2 becomes 3 at factor 1.5, and then 4 at factor 2, not 6.
        defaultTriggerSize = body->Radius;
        body->Radius = defaultTriggerSize * PowerUps::Neodimio::DistanceFactor;
    }
    feedbackStartTime = 0;
    PowerUps::Neodimio::OnNeodimioUpdate.Add(this, &LootObject::OnNeodimioUpdated);
}

void LootObject::OnDestroy() { PowerUps::Neodimio::OnNeodimioUpdate.Remove(this, &LootObject::OnNeodimioUpdated); }

void LootObject::OnNeodimioUpdated(float sizeFactor) {
    if (body) body->Radius = defaultTriggerSize * sizeFactor;
}

void LootObject::ExecuteEnterTriggerAction(Body2D&, Character&) {}
void LootObject::ExecuteExitTriggerAction(Body2D&, Character&) {}

// Nothing is picked up while the survivor rides the mech.
void LootObject::ExecuteTriggerAction(Body2D&, Character& character) {
    if (!Gameplay::MechController::EnabledIn(*this)) SetPlayer(character);
}

// Setting the target is what starts the flight in Update. The flag has LateUpdate switch the
// trigger body off, so a caught pickup is not caught again by touch.
void LootObject::SetPlayer(Character& character) {
    target = character;
    forDisable = true;
}

// Arrival is also assumed when the direction to the target changes sign on either axis between two
// chase steps. From (0.4, 1.2) to (-0.1, 1.1) x flips, so the pickup is taken although the squared
// distance, 1.22, is above the default limit of 1. Before the first chase step the last vector is
// zero and the test is skipped.
bool LootObject::Overshot() const {
    if (glm::dot(lastTargetVector, lastTargetVector) < 1e-10f) return false;
    return NonNegative(lastTargetVector.x) != NonNegative(targetVector.x) ||
           NonNegative(lastTargetVector.y) != NonNegative(targetVector.y);
}

void LootObject::Update() {
    if (!target || forDestroy) return;
    const float now = Gameplay::GameNow();
    const Vec2 here = Object().Position2D();
    // Zero marks a hop not yet begun, so this block sets the start time and launches the tween
    // once.
    if (feedbackStartTime == 0) {
        feedbackStartTime = now;
        const Vec2 away = here - target->Object().Position2D();
        targetVector = Unit(away);
        MoveTo(Object(), here + targetVector * feedbackDistance, feedbackTime);
    }
    // Holds the chase back for the length of the hop, so that the steps below do not compete with
    // the tween over the position.
    if (!(now - feedbackStartTime > feedbackTime)) return;
    targetVector = target->Object().Position2D() - here;
    // The left side is a squared length, so a distanceToTake of 4 means a reach of 2 units.
    if (glm::dot(targetVector, targetVector) < distanceToTake || Overshot()) {
        ApplyReward();
    } else {
        const float delta = Gameplay::GameDelta();
        // Speed is checked before it grows, so it can pass maxSpeed by part of one step: 0.59 with
        // an acceleration of 0.6 and a delta of 0.02 becomes 0.602 and then holds.
        if (followPlayerSpeed < maxSpeed) followPlayerSpeed += acceleration * delta;
        const float length = glm::length(targetVector);
        // Guards the division when the pickup sits on its target, which gets this far if
        // distanceToTake is 0.
        if (length > eng::DirectionEpsilon)
            Object().SetPosition(here + targetVector / length * followPlayerSpeed * delta);
    }
    // Stored after the test, so that Overshot compares this step with the one before.
    lastTargetVector = targetVector;
}

void LootObject::LateUpdate() {
    if (forDestroy)
        eng::Destroy(Object());
    else if (forDisable && body)
        body->SetEnabled(false);
}

// Only a flag is set, so overrides can go on using the object and its target after this call.
// Update returns early once it is set, which keeps the reward from being given twice.
void LootObject::ApplyReward() {
    if (OnLootReceived.HasSubscribers()) OnLootReceived(*this);
    forDestroy = true;
}

void LootExperience::Describe(Schema<LootExperience>& schema) {
    schema.Base<LootObject>()
        .Field("playerData", &LootExperience::playerData)
        .Field("ExpReward", &LootExperience::ExpReward);
}

// Chest::CreateLoot reads this count to decide whether more experience may be laid out.
void LootExperience::OnEnable() { ++Count; }
void LootExperience::OnDisable() { --Count; }

// Discards the queue without crediting it. The handler is taken off before the reference to its
// clock is lost.
void LootExperience::DropPendingGrants() {
    if (GameTime* clock = pending.clock.Get()) clock->OnPauseUpdated.RemoveAll(&pending);
    pending = {};
}

void LootExperience::ApplyReward() {
    LootObject::ApplyReward();
    // Outside a started run the pickup is still used up, but gives no experience.
    if (!Gameplay::RunContext::StartedIn(*this)) return;
    const GameplayStats* stats = Gameplay::RunContext::SheetOf(*this);
    // The fraction is cut off: a reward of 3 at a combined factor of 1.25 gives 3, not 3.75.
    // Queued grants keep this amount even if the factors change during the pause.
    const int amount =
        static_cast<int>(ExperienceFactor * static_cast<float>(ExpReward) * (stats ? stats->ExpFactor : 1));
    GameTime* clock = GameTime::Instance();
    if (!clock || !clock->Paused()) return Grant(RunPlayerData(playerData, *this), amount, ExpReward);
    // Subscribes once per queue; later pickups in the same pause only append. A queue left from a
    // different clock is dropped uncredited.
    if (pending.clock != clock) {
        DropPendingGrants();
        pending.clock = clock;
        clock->OnPauseUpdated.Add(&pending, [] { CreditPending(); });
    }
    pending.grants.emplace_back(amount, ExpReward);
}

void LootGold::Describe(Schema<LootGold>& schema) {
    schema.Base<LootObject>()
        .Field("playerData", &LootGold::playerData)
        .Field("GoldReward", &LootGold::GoldReward)
        .Field("gatherOnWin", &LootGold::gatherOnWin);
}

void LootGold::Awake() {
    if (Gameplay::RunContext::OnMapIn(*this, Brackenspire::Data::MapType::Challenge)) eng::Destroy(Object());
}

void LootGold::OnEnable() {
    if (gatherOnWin) gathering = GameManager::OnGameEnded.Subscribe(this, &LootGold::GatherOnWin);
}

void LootGold::OnDisable() { gathering = {}; }

void LootGold::GatherOnWin(const Brackenspire::Data::EndGameData& data) {
    gathering = {};
    // A pickup already flagged has paid its reward, so ForDestroy keeps a win in the same frame
    // from paying it again.
    if (data.outcome == Brackenspire::Data::GameOutcome::Won && !ForDestroy()) ApplyReward();
}

void LootGold::ApplyReward() {
    LootObject::ApplyReward();
    // Scaled first and cut to a whole number after: a draw of 7.5 at factor 1.5 is 11.25 and pays
    // 11. Listeners, the purse and the run's count all get this same number.
    const int amount = static_cast<int>(Random::Range(GoldReward.x, GoldReward.y) * LootGoldFactor);
    if (OnLootGold.HasSubscribers()) OnLootGold(amount);
    if (SOPlayerData* data = RunPlayerData(playerData, *this)) data->SetGold(data->Gold() + amount);
    if (GameManager* manager = Gameplay::RunContext::ManagerOf(*this)) manager->GoldCount += amount;
}

void LootItemStat::Describe(Schema<LootItemStat>& schema) {
    schema.Base<LootObject>()
        .Field("StatType", &LootItemStat::StatType)
        .Field("PercentReward", &LootItemStat::PercentReward);
}

void LootItemStat::ApplyReward() {
    LootObject::ApplyReward();
    Gameplay::Stat* stat = target ? target->GetStat(StatType) : nullptr;
    float amount = stat ? stat->MaxValue() * PercentReward : 0;
    // For life the flat bonus is added before the factors apply: half of a maximum of 100, plus a
    // bonus of 10, times 1.2, is 72 before FoodBonus. Without a stat sheet, default-made stats
    // stand in.
    if (StatType == Gameplay::Stat::StatType::life) {
        const GameplayStats* stats = Gameplay::RunContext::SheetOf(*this);
        const GameplayStats neutral;
        const GameplayStats& s = stats ? *stats : neutral;
        amount = (amount + static_cast<float>(s.BurguerLifeBonus)) * s.BurguerFactor *
                 Brackenspire::Pasives::GearPasiveController::FoodBonus;
        if (OnLifeCharged.HasSubscribers()) OnLifeCharged(amount);
    }
    // Checked only after the life branch, so OnLifeCharged is raised even when there is no target
    // or no such stat.
    if (!stat) return;
    stat->SetValue(stat->Value() + amount);
    if (OnStatApplied.HasSubscribers()) OnStatApplied(StatType, amount);
}

void LootItemShield::Describe(Schema<LootItemShield>& schema) {
    schema.Base<LootObject>()
        .Field("StatReward", &LootItemShield::StatReward)
        .Field("ShieldReward", &LootItemShield::ShieldReward);
}

// A shield topped up after it was spent shows its dome again: the player
// sees what the pickup gave.
void LootItemShield::ApplyReward() {
    LootObject::ApplyReward();
    Items::ItemInventory* inventory = target ? target->ItemsInventory.Get() : nullptr;
    if (!inventory) return;
    // Only the first shield found is topped up, and the return keeps a second one from being
    // equipped.
    for (const auto& [kind, item] : inventory->Items())
        if (auto* held = dynamic_cast<Items::ShieldItem*>(item.Get())) {
            held->shieldStat.SetValue(held->shieldStat.Value() + StatReward.Value());
            if (held->shieldStat.Value() > 0) {
                if (held->renderer) held->renderer->Object().SetActive(true);
                held->SetEnabled(true);
            }
            return;
        }
    if (!ShieldReward) return;
    // The cast gives null if nothing was equipped or the item is no shield. Otherwise the new
    // shield takes the whole of StatReward, not just its value.
    if (auto* made = dynamic_cast<Items::ShieldItem*>(inventory->EquipItem(*ShieldReward)))
        made->shieldStat = StatReward;
}

void LootLaserEnergy::Describe(Schema<LootLaserEnergy>& schema) {
    schema.Base<LootObject>().Field("energy", &LootLaserEnergy::energy);
}

void LootLaserEnergy::ApplyReward() {
    LootObject::ApplyReward();
    // The energy is delivered through this event alone; with no subscriber the pickup just
    // disappears.
    if (OnLaserLootTake.HasSubscribers()) OnLaserLootTake(energy);
}

void LootMagnet::Describe(Schema<LootMagnet>& schema) { schema.Base<LootObject>(); }

void LootMagnet::ApplyReward() {
    LootObject::ApplyReward();
    if (OnLootMagnet.HasSubscribers()) OnLootMagnet();
    Character* player = Gameplay::RunContext::PlayerOf(*this);
    if (!player) return;
    // Calls SetPlayer directly, so neither distance nor the mech check applies. Experience already
    // in flight switches to the player without a second hop, because its start time is kept.
    for (LootExperience* experience : Object().OwnerScene().FindObjectsOfType<LootExperience>())
        experience->SetPlayer(*player);
}

}  // namespace Drovenix::Loot
