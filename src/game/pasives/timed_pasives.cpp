/*
 * Runs the abilities that work by game time, kills or chance, each pairing a described set of
 * values with a class that holds the state of the run. Execute() serves the calls that concern no
 * unit, Execute(Character&) those that do. Effects that must end do so by comparing GameNow() in
 * Update or Execute, or through a Routine that waits and then undoes the change. Abilities with
 * state worth keeping append it after their base's numbers in SaveState, and RestoreState reads it
 * back in the same order. Resume then rebuilds what those numbers can't carry, such as
 * subscriptions, running waits and laid areas.
 */
#include "game/pasives/timed_pasives.h"

#include "engine/core/random.h"
#include "game/characters/animator_2d.h"
#include "game/characters/character_remover.h"
#include "game/characters/hit.h"
#include "game/characters/movement/body2d.h"
#include "game/common/shown.h"
#include "game/run/game_time.h"
#include "game/run/player.h"
#include "game/run/run.h"
#include "game/weapons/lever.h"

namespace Brackenspire {

namespace {
// The constant exists for its initialiser, which registers the listed classes during static
// initialisation. A new value class here has to join the list to be registered with them.
const bool registered = RegisterClasses<SOBleedingEffect, SOGodShield, SOGenerateArea, SOLifeRegeneration,
                                        SOStatModification, SOOneShotKill>();
}  // namespace

void SOBleedingEffect::Describe(Schema<SOBleedingEffect>& schema) {
    using S = SOBleedingEffect;
    schema.Base<SOPasiveValues>()
        .Field("duration", &S::duration)
        .Field("maxHits", &S::maxHits)
        .Field("damageLifePercent", &S::damageLifePercent)
        .Field("damageTime", &S::damageTime)
        .Field("damageIncrement", &S::damageIncrement);
}

void SOGodShield::Describe(Schema<SOGodShield>& schema) {
    using S = SOGodShield;
    schema.Base<SOPasiveValues>()
        .Field("killsToEnable", &S::killsToEnable)
        .Field("enabledTime", &S::enabledTime)
        .Field("disabledTime", &S::disabledTime)
        .Field("damageFactor", &S::damageFactor);
}

void SOGenerateArea::Describe(Schema<SOGenerateArea>& schema) {
    schema.Base<SOPasiveValues>()
        .Field("creationType", &SOGenerateArea::creationType)
        .Field("refreshTime", &SOGenerateArea::refreshTime)
        .Field("area", &SOGenerateArea::area);
}

Drovenix::Gameplay::DamageArea* SOGenerateArea::Area() const { return Pasives::AreaTemplate(area); }

void SOLifeRegeneration::Describe(Schema<SOLifeRegeneration>& schema) {
    schema.Base<SOPasiveValues>()
        .Field("enemyCount", &SOLifeRegeneration::enemyCount)
        .Field("lifeFactor", &SOLifeRegeneration::lifeFactor)
        .Field("refreshTime", &SOLifeRegeneration::refreshTime);
}

void SOStatModification::Describe(Schema<SOStatModification>& schema) {
    using S = SOStatModification;
    schema.Base<SOPasiveValues>()
        .Field("killsToEnable", &S::killsToEnable)
        .Field("stat", &S::stat)
        .Field("percent", &S::percent)
        .Field("points", &S::points)
        .Field("duration", &S::duration);
}

void SOOneShotKill::Describe(Schema<SOOneShotKill>& schema) {
    schema.Base<SOPasiveValues>().Field("defaultEnemiesProb", &SOOneShotKill::defaultEnemiesProb);
}

}  // namespace Brackenspire

namespace Brackenspire::Pasives {

namespace {
const bool registered2 = RegisterClasses<BleedingEffect, Bleeding, GodShield, GenerateArea, LifeRegeneration,
                                         StatModification, OneShotKill>();
using Drovenix::Gameplay::ApplyHit;
using Drovenix::Gameplay::DamageArea;
using Drovenix::Gameplay::GameNow;
using Drovenix::Gameplay::Hit;
}  // namespace

// ---- Bleeding ------------------------------------------------------------------

void BleedingEffect::Describe(Schema<BleedingEffect>& schema) {
    // These five are starting values at most, since Setup overwrites them all. The hit count, the
    // times and the victim are left out because they belong to one bleeding.
    schema.Field("maxHits", &BleedingEffect::maxHits)
        .Field("duration", &BleedingEffect::duration)
        .Field("damage", &BleedingEffect::damage)
        .Field("damageTime", &BleedingEffect::damageTime)
        .Field("damageIncreaseByHit", &BleedingEffect::damageIncreaseByHit);
}

// Has to be called right after the effect is made: without it the victim is empty and the first
// Update destroys the object. The damage figures arrive as finished amounts, so a later change of
// the victim's maximum life doesn't alter them.
void BleedingEffect::Setup(float duration_, int maxHits_, float damage_, float damageTime_, float damageIncrease,
                           Character& victim) {
    duration = duration_;
    maxHits = maxHits_;
    damage = damage_;
    damageTime = damageTime_;
    damageIncreaseByHit = damageIncrease;
    character = victim;
}

// The cut that created the bleeding isn't counted, so maxHits limits the further cuts. With damage
// 10, an increase of 2 and maxHits 3, ticks grow to 12, 14 and 16 and then stay there.
void BleedingEffect::IncreaseHit() {
    if (hitCount >= maxHits) return;
    ++hitCount;
    damage += damageIncreaseByHit;
}

void BleedingEffect::Start() { startTime = lastDamageTime = GameNow(); }

void BleedingEffect::Update() {
    const float now = GameNow();
    Character* victim = character.Get();
    // The victim is tested before any tick, so neither a vanished nor a dead unit is hit. The
    // finished event isn't raised here but in OnDisable, which keeps it in one place for every
    // ending.
    if (now > startTime + duration || !victim || victim->Life() <= 0) {
        eng::Destroy(Object());
        return;
    }
    if (now > lastDamageTime + damageTime) {
        // The next tick is counted from this frame, not from when the tick was due, so a long
        // frame gives one tick and no burst to catch up.
        lastDamageTime = now;
        ApplyHit(*victim, Hit::Of(-damage));
    }
}

// An ordinary enemy goes back to its pool rather than die for good: its
// bleeding goes with it.
void BleedingEffect::OnDisable() {
    // The flag keeps the event and the destruction to a single time, even if the component is
    // disabled again after it has ended.
    if (finished) return;
    finished = true;
    if (OnBleedingFinished.HasSubscribers()) OnBleedingFinished(*this);
    eng::Destroy(Object());
}

void Bleeding::Describe(Schema<Bleeding>& schema) {
    schema.Base<PasiveOf<SOBleedingEffect>>().Field("bleedingEffect", &Bleeding::bleedingEffect);
}

void Bleeding::Start() {
    effects.clear();
    characters.clear();
    GearPasive::Start();
}

void Bleeding::Subscribe() {
    // Execute can come more than once. Dropping the old hooks first keeps one subscription per
    // event; a doubled one would count each cut twice.
    hooks.Clear();
    hooks += Drovenix::Weapons::Lever::OnLeverHit.Subscribe(this, &Bleeding::OnLeverHit);
    hooks += BleedingEffect::OnBleedingFinished.Subscribe(this, &Bleeding::OnBleedingFinished);
}

BleedingEffect* Bleeding::EffectOn(const Character& character) const {
    // The cast only serves to build a key for the lookup; the unit isn't changed. An entry whose
    // effect no longer exists also gives null, so the next cut can start a new bleeding.
    const auto found = effects.find(Ref<Character>(const_cast<Character*>(&character)));
    return found == effects.end() ? nullptr : found->second.Get();
}

void Bleeding::OnLeverHit(Character& character) {
    if (!character.IsEnemy()) return;
    // A unit carries one bleeding from this ability at a time: a further cut strengthens the
    // running one and doesn't extend its duration.
    if (BleedingEffect* effect = EffectOn(character)) {
        if (effect->HitCount() < values->maxHits) effect->IncreaseHit();
        return;
    }
    if (character.Life() <= 0 || !bleedingEffect) return;
    const Stat* life = character.GetStat(Stat::StatType::life);
    const float maximum = life ? life->MaxValue() : 0;
    // The effect is made as a child of the victim's object, so it shares that object's fate. With
    // a maximum life of 200, damageLifePercent 0.05 and damageIncrement 0.01, it starts at 10 a
    // tick and gains 2 for each further cut. A unit without a life stat gets a bleeding of zero
    // damage.
    BleedingEffect& effect = Instantiate(*bleedingEffect, &character.Object());
    effect.Setup(values->duration, values->maxHits, maximum * values->damageLifePercent, values->damageTime,
                 maximum * values->damageIncrement, character);
    effects[Ref<Character>(&character)] = effect;
    characters[Ref<BleedingEffect>(&effect)] = character;
}

// The event is static, so effects made by another Bleeding arrive here too; those are not in the
// map and are ignored. The victim's entry goes first, because its key is read from the entry that
// the second erase removes.
void Bleeding::OnBleedingFinished(BleedingEffect& effect) {
    const auto found = characters.find(Ref<BleedingEffect>(&effect));
    if (found == characters.end()) return;
    effects.erase(found->second);
    characters.erase(found);
}

// ---- God shield ----------------------------------------------------------------

void GodShield::Describe(Schema<GodShield>& schema) {
    schema.Base<PasiveOf<SOGodShield>>()
        .Field("playerData", &GodShield::playerData)
        .Field("visuals", &GodShield::visuals);
}

Data::Gameplay::SOPlayerData* GodShield::PlayerData() const { return PlayerDataOr(playerData); }

void GodShield::Start() {
    Drovenix::SetShown(visuals, false);
    if (values->DependsOnLife()) dependOnLife = true;
    // A restored shield keeps the clock and base damage from its saved state. Reading DamageBonus
    // again could take in the share that a raised shield has already added, and the share would
    // then be worked out from a larger base.
    if (!Restored()) {
        nextUpdateTime = GameNow();
        if (const Data::Gameplay::SOPlayerData* data = PlayerData()) playerDataDamage = data->DamageBonus;
    }
    GearPasive::Start();
}

// A shield that waits for no event keeps its own clock: on for its time,
// off for its time, from its first frame on.
void GodShield::Update() {
    if (Player* player = RunPlayer(*this)) {
        Object().SetPosition(player->Object().Position());
        if (SceneObject* shield = visuals.Get()) {
            Vec3 scale = shield->LocalScale();
            // The sign comes from the player and the size from the absolute value, so repeating
            // this every frame is stable: a width of 2 becomes -2 while the player faces the other
            // way and stays -2 until it turns.
            const float side = player->Object().LocalScale().x < 0 ? -1.f : 1.f;
            scale.x = std::abs(scale.x) * side;
            shield->SetLocalScale(scale);
        }
    }
    if (values->ActivationEvent == GearPasiveEventType::None) Execute();
}

void GodShield::Execute() {
    // Leaving the life window drops the shield but doesn't touch nextUpdateTime. If it was raised
    // at 20 with enabledTime 5 and the life leaves the window at 22 and returns at 23, the shield
    // comes back only once 25 has passed.
    if (dependOnLife && !IsLifeDependencyOK()) {
        if (active) {
            Disable();
            active = false;
        }
        return;
    }
    const float now = GameNow();
    if (!(nextUpdateTime < now)) return;
    // Each turn sets the length of the phase it begins: with enabledTime 5 and disabledTime 10,
    // the shield is up for 5 game seconds, down for 10, and so on.
    if (active) {
        nextUpdateTime = now + values->disabledTime;
        Disable();
    } else {
        nextUpdateTime = now + values->enabledTime;
        Enable();
    }
    active = !active;
}

void GodShield::Execute(Character&) {
    // With killsToEnable 3, the third kill raises the shield and the count starts again from zero.
    // Kills made while it is up count too, but Enable and WatchGodMode do nothing when already on.
    if (++killCount < values->killsToEnable) return;
    killCount = 0;
    Enable();
    WatchGodMode(true);
}

void GodShield::Cancel() {
    if (!active) return;
    Disable();
    active = false;
}

// The player may be invulnerable for its own reasons (a revive, the third
// boss): the shield ends only the invulnerability it gave.
void GodShield::ShowShield(bool on) {
    Drovenix::SetShown(visuals, on);
    Player* player = RunPlayer(*this);
    if (!player) return;
    if (on && !player->God()) {
        player->SetGod(true);
        godGiven = true;
    } else if (!on && godGiven) {
        player->SetGod(false);
        godGiven = false;
    }
}

// Every showing adds the damage once and every hiding takes it off once,
// whichever of the clock, the kills or a cancellation asks.
void GodShield::Enable() {
    if (shown) return;
    shown = true;
    ShowShield(true);
    // The share is taken from the damage noted at the start, not from the current bonus, so
    // Disable subtracts the same amount even if other abilities changed the bonus meanwhile. A
    // base of 10 and a factor of 0.5 give 5 each way.
    if (Data::Gameplay::SOPlayerData* data = PlayerData()) data->DamageBonus += playerDataDamage * values->damageFactor;
}

void GodShield::Disable() {
    if (!shown) return;
    shown = false;
    ShowShield(false);
    if (Data::Gameplay::SOPlayerData* data = PlayerData()) data->DamageBonus -= playerDataDamage * values->damageFactor;
}

void GodShield::WatchGodMode(bool on) {
    Player* player = RunPlayer(*this);
    // Without a player the flag stays as it was, so it never claims a subscription that wasn't
    // made. Asking for the present state changes nothing, which prevents a second subscription.
    if (!player || on == watchingGodMode) return;
    watchingGodMode = on;
    godModeWatch = on ? player->OnGodModeUsed.Subscribe(this, &GodShield::OnGodModeUsed) : Subscription{};
}

void GodShield::OnGodModeUsed() {
    // The watch ends before the wait begins, so further blows during the remaining enabledTime
    // don't start more waits. With enabledTime 0 the shield falls at the first blow.
    WatchGodMode(false);
    if (values->enabledTime != 0)
        DisableAfterTime(values->enabledTime);
    else
        Disable();
}

void GodShield::DisableAfterTime(float time) { StartRoutine(WaitAndDisable(time)); }

Routine GodShield::WaitAndDisable(float time) {
    co_await Drovenix::Gameplay::WaitForGameTime(time);
    Disable();
}

// The snapshot holds the damage the shield added; the shield itself and
// the player's invulnerability come back here.
void GodShield::Resume() {
    // ShowShield is called directly because Enable would return at once, shown being restored
    // already, and its damage must not be added again.
    if (shown) ShowShield(true);
    if (watchingGodMode) {
        // Cleared first because WatchGodMode skips a request that matches the flag; the restored
        // true would otherwise leave the shield without a subscription.
        watchingGodMode = false;
        WatchGodMode(true);
    }
}

void GodShield::OnDisable() { WatchGodMode(false); }

void GodShield::SaveState(std::vector<float>& state) const {
    GearPasive::SaveState(state);
    // The clock is stored as time remaining, so it doesn't depend on what the game time reads on
    // resuming: a change due at 130 and saved at 127 is kept as 3. RestoreState reads these five
    // numbers in this same order.
    state.insert(state.end(), {nextUpdateTime - GameNow(), playerDataDamage, static_cast<float>(killCount),
                               shown ? 1.f : 0.f, watchingGodMode ? 1.f : 0.f});
}

void GodShield::RestoreState(SavedState& state) {
    GearPasive::RestoreState(state);
    nextUpdateTime = GameNow() + state.Number();
    playerDataDamage = state.Number();
    killCount = state.Whole();
    shown = state.Flag();
    watchingGodMode = state.Flag();
}

// ---- Generated areas -----------------------------------------------------------

void GenerateArea::Describe(Schema<GenerateArea>& schema) { schema.Base<PasiveOf<SOGenerateArea>>(); }

void GenerateArea::Start() {
    const float now = GameNow();
    // Areas laid while walking wait at least one game second after the start.
    nextGenerationTime = now + 1;
    const GearPasiveEventType event = values->ActivationEvent;
    continuous = event == GearPasiveEventType::Periodic || event == GearPasiveEventType::PeriodicWhileMoving;
    const DamageArea* model = values->Area();
    // A duration of zero marks an area that doesn't end by itself. Such an area is laid once and
    // then switched on and off, while the others are laid again and again.
    permanentArea = model && model->Duration() == 0;
    if (event == GearPasiveEventType::None) {
        Generate(nullptr);
    } else if (continuous && permanentArea) {
        // Laid and switched off at once, so that Update has an area to switch on when the player
        // first moves. No unit is passed, so the two enemy placements lay nothing here.
        Generate(nullptr);
        DisableArea();
    }
}

// The areas are not part of the snapshot: a resumed run lays its own.
void GenerateArea::Resume() { Start(); }

void GenerateArea::Update() {
    if (!continuous || !permanentArea) return;
    const bool moving = PlayerMoves(*this);
    // Acts only when movement starts or stops, so the area's parts aren't set again every frame.
    if (active && !moving) {
        DisableArea();
        active = false;
    } else if (!active && moving) {
        EnableArea();
        active = true;
    }
}

void GenerateArea::Execute() {
    if (permanentArea) return;
    const float now = GameNow();
    if (values->ActivationEvent == GearPasiveEventType::PeriodicWhileMoving) {
        // The time is checked along with the movement and moves on only when both hold. A player
        // who stood still past the due time therefore gets an area on the first call after moving
        // again.
        if (PlayerMoves(*this) && nextGenerationTime < now) {
            nextGenerationTime = now + values->refreshTime;
            Generate(RunPlayer(*this));
        }
        return;
    }
    // Here active serves as a cooldown: it blocks further areas until WaitAndClear resets it after
    // refreshTime. The player is passed as the unit, so the enemy placements use the player's
    // position or object.
    if (active) return;
    active = true;
    Generate(RunPlayer(*this));
    DesactiveAfterTime(values->refreshTime);
}

// Returns the shared template itself, not a copy; PlaceArea instantiates it before anything is
// positioned. An empty path is a normal case and isn't logged, unlike a template that lacks the
// component.
DamageArea* AreaTemplate(const std::string& path) {
    if (path.empty()) return nullptr;
    DamageArea* model = Templates::Get(path).Get<DamageArea>();
    if (!model) LogError("The area {} of a passive ability has no damage area", path);
    return model;
}

// The two position kinds have no parent, so the area stays where it was laid when the player or
// unit moves on. The two inside kinds make it a child of that object. Null means that the player
// or unit needed was absent.
DamageArea* PlaceArea(const Component& from, const DamageArea& model, SOGenerateArea::AreaCreationType creationType,
                      Character* character) {
    using Type = SOGenerateArea::AreaCreationType;
    Player* player = RunPlayer(from);
    DamageArea* placed = nullptr;
    switch (creationType) {
        case Type::OnPlayerPosition:
            if (!player) return nullptr;
            placed = &Instantiate(model, nullptr);
            placed->Object().SetPosition(player->Object().Position());
            break;
        case Type::InsidePlayer:
            if (player) placed = &Instantiate(model, &player->Object());
            break;
        case Type::OnEnemyPosition:
            if (!character) return nullptr;
            placed = &Instantiate(model, nullptr);
            placed->Object().SetPosition(character->Object().Position());
            break;
        case Type::InsideEnemy:
            if (character) placed = &Instantiate(model, &character->Object());
            break;
    }
    return placed;
}

// lastArea changes only when something was placed, so a failed attempt keeps the earlier area
// within reach of EnableArea, DisableArea and OnDisable.
void GenerateArea::Generate(Character* character) {
    if (const DamageArea* model = values->Area())
        if (DamageArea* placed = PlaceArea(*this, *model, values->creationType, character)) lastArea = placed;
}

void GenerateArea::EnableArea() {
    Drovenix::Gameplay::DamageArea* area = lastArea.Get();
    if (!area) return;
    if (Drovenix::Gameplay::Animator2D* animator = area->Animator())
        if (SpriteRenderer* sprite = animator->GetSpriteRenderer()) sprite->SetEnabled(true);
    if (Drovenix::Gameplay::Body2D* trigger = area->Trigger()) trigger->SetEnabled(true);
    area->SetEnabled(true);
}

// The sprite, the trigger body and the area component are all switched off, but the object stays
// alive so that EnableArea can bring the same one back.
void GenerateArea::DisableArea() {
    Drovenix::Gameplay::DamageArea* area = lastArea.Get();
    if (!area) return;
    if (Drovenix::Gameplay::Animator2D* animator = area->Animator())
        if (SpriteRenderer* sprite = animator->GetSpriteRenderer()) sprite->SetEnabled(false);
    if (Drovenix::Gameplay::Body2D* trigger = area->Trigger())
        Drovenix::Gameplay::CharacterRemover::DisableBody(*trigger);
    area->SetEnabled(false);
}

void GenerateArea::DesactiveAfterTime(float time) { StartRoutine(WaitAndClear(time)); }

Routine GenerateArea::WaitAndClear(float time) {
    co_await Drovenix::Gameplay::WaitForGameTime(time);
    active = false;
}

void GenerateArea::OnDisable() {
    // An area without a duration has no end of its own, so it is removed with the ability. Timed
    // areas are left to run out.
    if (permanentArea && lastArea) eng::Destroy(lastArea->Object());
}

// ---- Life regeneration ---------------------------------------------------------

void LifeRegeneration::Describe(Schema<LifeRegeneration>& schema) { schema.Base<PasiveOf<SOLifeRegeneration>>(); }

void LifeRegeneration::Start() {
    nextRecoverTime = GameNow();
    if (!values->DependsOnLife()) {
        active = true;
        return;
    }
    dependOnLife = true;
    active = IsLifeDependencyOK();
    // The watch keeps active in step with the life window between calls of Execute. Its callback
    // captures this object, which is why OnDisable resets the subscription.
    lifeWatch = WatchPlayerLife(*this, [this] { active = IsLifeDependencyOK(); });
}

void LifeRegeneration::Execute() {
    const Stat* life = PlayerLife(*this);
    const float now = GameNow();
    // At full life the clock isn't moved. With refreshTime 5, a heal at 10 and full life until 41,
    // a wound at 41 is healed by the next call and not 5 seconds later.
    if (!active || !(nextRecoverTime < now) || !life || life->Value() >= life->MaxValue()) return;
    nextRecoverTime = now + values->refreshTime;
    Heal();
}

void LifeRegeneration::Execute(Character&) {
    // A count below 1 turns healing by kills off. Otherwise the test lets the configured number of
    // kills pass: with 3, the fourth kill heals and resets the count.
    if (values->enemyCount < 1) return;
    if (++enemyCount <= values->enemyCount) return;
    enemyCount = 0;
    Heal();
}

void LifeRegeneration::Heal() {
    // No cap is applied here: a life of 95 out of 100 with lifeFactor 0.1 hands 105 to SetValue.
    if (Stat* life = PlayerLife(*this)) life->SetValue(life->Value() + values->lifeFactor * life->MaxValue());
}

void LifeRegeneration::SaveState(std::vector<float>& state) const {
    GearPasive::SaveState(state);
    state.push_back(static_cast<float>(enemyCount));
}

void LifeRegeneration::RestoreState(SavedState& state) {
    GearPasive::RestoreState(state);
    enemyCount = state.Whole();
}

// ---- Timed stat boost ----------------------------------------------------------

void StatModification::Describe(Schema<StatModification>& schema) { schema.Base<PasiveOf<SOStatModification>>(); }

void StatModification::Execute(Character&) {
    // Kills keep counting during a boost, though none can start a second one. With killsToEnable
    // 10, the eleventh kill starts the boost; if more than ten fall while it runs, the first kill
    // after its end starts the next.
    if (++killCount <= values->killsToEnable || active) return;
    killCount = 0;
    IncreaseValues();
    DecreaseAfterTime(values->duration);
}

void StatModification::IncreaseValues() {
    Player* player = RunPlayer(*this);
    Stat* stat = player ? player->GetStat(values->stat) : nullptr;
    if (!stat) return;
    active = true;
    // Points take precedence, and percent is used only when they are not positive. The amount put
    // on the maximum is remembered because it can't be worked out again from the raised one: 20
    // percent of 100 adds 20, but 20 percent of 120 would be 24.
    if (values->points > 0) {
        valueAdded = values->points;
        stat->SetMaxValue(stat->MaxValue() + values->points);
        stat->SetValue(stat->Value() + values->points);
    } else {
        valueAdded = stat->MaxValue() * values->percent;
        stat->SetMaxValue(stat->MaxValue() + valueAdded);
        stat->SetValue(stat->Value() + stat->MaxValue() * values->percent);
    }
}

void StatModification::DecreaseValues() {
    // Both are cleared before the player is looked up, so a missing player or stat can't leave the
    // ability marked as running and block later boosts.
    active = false;
    boostEnd = 0;
    Player* player = RunPlayer(*this);
    Stat* stat = player ? player->GetStat(values->stat) : nullptr;
    if (!stat) return;
    stat->SetMaxValue(stat->MaxValue() - valueAdded);
    stat->SetValue(stat->Value() - valueAdded);
}

void StatModification::DecreaseAfterTime(float time) {
    // The end time is kept for SaveState, since the waiting Routine itself isn't saved.
    boostEnd = GameNow() + time;
    StartRoutine(WaitAndDecrease(time));
}

Routine StatModification::WaitAndDecrease(float time) {
    co_await Drovenix::Gameplay::WaitForGameTime(time);
    DecreaseValues();
}

// The snapshot holds the raised stat; a boost by kills still under way ends
// when the time it had left has passed.
void StatModification::Resume() {
    // A boost without an end was saved with 0 left and so gets no wait here. For the others,
    // DecreaseAfterTime sets boostEnd anew from the current game time.
    if (active && resumedBoostLeft > 0) DecreaseAfterTime(resumedBoostLeft);
}

void StatModification::SaveState(std::vector<float>& state) const {
    GearPasive::SaveState(state);
    // A boost ending at 90 and saved at 84 stores 6; with boostEnd at 0, the stored time is 0 as
    // well. RestoreState puts it in resumedBoostLeft for Resume to use.
    state.insert(state.end(), {valueAdded, static_cast<float>(killCount), boostEnd > 0 ? boostEnd - GameNow() : 0});
}

void StatModification::RestoreState(SavedState& state) {
    GearPasive::RestoreState(state);
    valueAdded = state.Number();
    killCount = state.Whole();
    resumedBoostLeft = state.Number();
}

// ---- One-shot kill -------------------------------------------------------------

void OneShotKill::Describe(Schema<OneShotKill>& schema) { schema.Base<PasiveOf<SOOneShotKill>>(); }

// The unit dies once however many rules want it dead in the same blow: a
// unit already dying is left to its death.
void OneShotKill::Execute(Character& character) {
    // Elites and both ranks of boss are turned away before the roll, so no random number is drawn
    // for them.
    if (character.IsBoss() || character.IsElite() || character.IsSemiBoss() || character.Killing()) return;
    if (Random::Value() < values->defaultEnemiesProb) character.Kill(true);
}

}  // namespace Brackenspire::Pasives
