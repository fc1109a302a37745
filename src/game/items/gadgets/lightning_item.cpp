/*
 * Collects the units inside an item's circle and, on a cooldown, drops a self-running strike on
 * some of them. Enter and exit triggers keep the shared target set, Update times the volleys, and
 * Shoot copies the template, places each copy on a target and calls its Setup. Setup starts a
 * coroutine that plays the drawings, opens the hurting body or patches at the right moment and
 * finally destroys the strike. Hits come back through the trigger callback, which passes the
 * strike's damage and the item recorded in Setup to ApplyItemHit.
 */
#include "game/items/gadgets/lightning_item.h"

#include <algorithm>

#include "game/characters/character.h"
#include "game/characters/character_remover.h"
#include "game/common/shown.h"
#include "game/items/item_sounds.h"
#include "game/run/game_time.h"

namespace Drovenix::Items {

namespace {
// These constants exist for their initialisers, which register the sounds and classes before any
// function here is called.
const bool sounds0 = ItemSounds::Add(LightingItem::OnLightingUsed);
const bool sounds1 = ItemSounds::Add(ElectricShockItem::OnLightingUsed);
const bool registered =
    RegisterClasses<Lighting, ElectricShock, ElectricShockLightingReference, LightingItem, ElectricShockItem>();
const auto registeredTable = RegisterClass<SOLightingProgression>("SOLightingProgression");

}  // namespace

void Strike::Describe(Schema<Strike>& schema) {
    schema.Field("body", &Strike::body)
        .Field("damage", &Strike::damage)
        .Field("lightingAnimator", &Strike::lightingAnimator)
        .Field("impactAnimator", &Strike::impactAnimator)
        .Field("shadow", &Strike::shadow);
}
void Lighting::Describe(Schema<Lighting>& schema) {
    schema.Base<Strike>().Field("bladesContainer", &Lighting::bladesContainer);
}
void ElectricShock::Describe(Schema<ElectricShock>& schema) {
    schema.Base<Strike>()
        .Field("areaAnimator", &ElectricShock::areaAnimator)
        .Field("areas", &ElectricShock::areas)
        .Field("areaTime", &ElectricShock::areaTime);
}
void ElectricShockLightingReference::Describe(Schema<ElectricShockLightingReference>& schema) {
    schema.Field("lighting", &ElectricShockLightingReference::lighting);
}

void Strike::Awake() {
    for (Gameplay::Animator2D* animator : {lightingAnimator.Get(), impactAnimator.Get()})
        if (animator) animator->Setup();
    Hide(lightingAnimator.Get());
    Hide(impactAnimator.Get());
    SetShown(shadow ? &shadow->Object() : nullptr, false);
    // The body starts shut, so a strike hurts nobody through it until FadeShadow opens it.
    if (body) body->SetEnabled(false);
}

void Lighting::Awake() {
    Strike::Awake();
    SetShown(bladesContainer.Get(), false);
}

void ElectricShock::Awake() {
    Strike::Awake();
    if (areaAnimator) areaAnimator->Setup();
    SetShown(areas.Get(), false);
}

void Strike::Setup(Item& owner) {
    item.Set(&owner);
    // Drawings and shadow return to their hidden state before the routine starts; the shadow's
    // zero alpha gives the later fade a transparent start.
    Hide(lightingAnimator.Get());
    Hide(impactAnimator.Get());
    if (shadow) {
        shadow->Object().SetActive(false);
        shadow->color = Color{1, 1, 1, 0};
    }
    StartRoutine(Sequence());
}

void Lighting::Setup(Item& owner) {
    // Must precede the base call, which starts the routine that shows the blades again.
    SetShown(bladesContainer.Get(), false);
    Strike::Setup(owner);
}

void ElectricShock::Setup(Item& owner) { Strike::Setup(owner); }

float Strike::Show(Gameplay::Animator2D* animator) {
    // A missing drawing counts as a clip of zero length, so waits derived from it shrink to
    // nothing and the sequence still goes on.
    if (!animator) return 0;
    animator->Object().SetActive(true);
    animator->PlayAnimation(animator->CurrentAnimationName());
    return animator->GetCurrentAnimationLength();
}

void Strike::Hide(Gameplay::Animator2D* animator) {
    if (animator) animator->Object().SetActive(false);
}

void Strike::FadeShadow(float fadeIn, float delay, bool openBody) {
    // The callbacks below can run after the strike is gone, so each goes through a reference that
    // can be tested instead of a bare this.
    Ref<Strike> self = this;
    auto opened = [self, openBody] {
        if (self && openBody && self->body) self->body->SetEnabled(true);
    };
    // Without a shadow the body still opens after the same total time, delay plus fadeIn.
    if (!shadow) {
        DelayedCall(this, delay + fadeIn, opened);
        return;
    }
    shadow->Object().SetActive(true);
    Ref<SpriteRenderer> picture = shadow;
    auto get = [picture] { return picture ? picture->color : Color::White(); };
    auto set = [picture](Color c) {
        if (picture) picture->color = c;
    };
    // The chain is wait, fade to full alpha, open the body if asked, hold for 0.2 seconds, then
    // fade out over one second. The body opens when the fade-in completes, so changing either
    // duration also moves the moment of the hit.
    DelayedCall(this, delay, [self, get, set, fadeIn, opened] {
        if (!self) return;
        FadeTo(self.Get(), get, set, 1, fadeIn).OnComplete([self, get, set, opened] {
            opened();
            if (self)
                DelayedCall(self.Get(), 0.2, [self, get, set] {
                    if (self) FadeTo(self.Get(), get, set, 0, 1);
                });
        });
    });
}

// The impact starts after 1% of the bolt clip, so the two overlap almost entirely. With an impact
// clip of 1 second and all clocks at the same rate, the body opens 0.2 + 0.01 = 0.21 seconds after
// the impact shows and the strike is destroyed at 0.7 + 0.02 = 0.72, which leaves about half a
// second for hits.
Routine Lighting::Sequence() {
    if (OnLighting.HasSubscribers()) OnLighting();
    const float bolt = Show(lightingAnimator.Get());
    Ref<Gameplay::Animator2D> boltDrawing = lightingAnimator;
    DelayedCall(this, bolt, [boltDrawing] { Hide(boltDrawing.Get()); });
    co_await Gameplay::WaitForGameTime(bolt * 0.01f);

    Ref<Gameplay::Animator2D> impactDrawing = impactAnimator;
    const float impact = impactAnimator ? impactAnimator->GetCurrentAnimationLength() : 0;
    FadeShadow(impact * 0.01f, impact * 0.2f, true);
    Show(impactAnimator.Get());
    DelayedCall(this, impact, [impactDrawing] { Hide(impactDrawing.Get()); });
    if (bladesContainer) {
        bladesContainer->SetActive(true);
        Ref<SceneObject> blades = bladesContainer;
        // The blades stay for the clip of their first animator, or for the impact's length if they
        // have none.
        auto* first = bladesContainer->GetInChildren<Gameplay::Animator2D>(true);
        DelayedCall(this, first ? first->GetCurrentAnimationLength() : impact,
                    [blades] { SetShown(blades.Get(), false); });
    }
    co_await Gameplay::WaitForGameTime(impact * 0.7f);
    co_await Gameplay::WaitForGameTime(0.02f);
    Gameplay::CharacterRemover::DestroyObject(Object());
}

// The bolt is hidden at half its clip, 10% before the impact shows plus 40% after. From there
// stepDuration holds the impact's length instead of the bolt's.
Routine ElectricShock::Sequence() {
    if (OnLighting.HasSubscribers()) OnLighting();
    stepDuration = Show(lightingAnimator.Get());
    co_await Gameplay::WaitForGameTime(stepDuration * 0.1f);
    Show(impactAnimator.Get());
    co_await Gameplay::WaitForGameTime(stepDuration * 0.4f);

    Hide(lightingAnimator.Get());
    stepDuration = impactAnimator ? impactAnimator->GetCurrentAnimationLength() : 0;
    // Passing false keeps the strike's own body shut; only the shadow is animated here.
    FadeShadow(stepDuration * 0.01f, stepDuration * 0.2f, false);
    if (impactAnimator) impactAnimator->Object().SetActive(true);
    if (areas) {
        areas->SetActive(true);
        if (areaAnimator) areaAnimator->PlayAnimation(areaAnimator->CurrentAnimationName());
    }
    co_await Gameplay::WaitForGameTime(stepDuration);
    disable = true;
    // The impact's time is taken off so that the patches last areaTime in total: with areaTime 3
    // and an impact of 0.5 seconds, 2.5 remain. This relies on the impact being no longer than
    // areaTime.
    co_await Gameplay::WaitForGameTime(areaTime - stepDuration);
    Gameplay::CharacterRemover::DestroyObject(Object());
}

// Carries out the hide that Sequence requests through the flag, and clears it so that it happens
// once.
void ElectricShock::LateUpdate() {
    if (!disable) return;
    disable = false;
    Hide(impactAnimator.Get());
}

void Strike::ExecuteEnterTriggerAction(Body2D&, Character& character) { ApplyItemHit(character, damage, item); }

// Forwarding means a hit on the other body uses the strike's damage and item source, so neither
// has to be kept in step here.
void ElectricShockLightingReference::ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) {
    if (lighting) lighting->ExecuteEnterTriggerAction(triggerBody, character);
}

void StrikeItem::Describe(Schema<StrikeItem>& schema) {
    schema.Base<Item>()
        .Field("spawnRatio", &StrikeItem::spawnRatio)
        .Field("spawnCount", &StrikeItem::spawnCount)
        .Field("spawnAreaLimits", &StrikeItem::spawnAreaLimits);
}
void LightingRow::Describe(Schema<LightingRow>& schema) {
    schema.Base<SpawnRow>().Field("LightingCount", &LightingRow::LightingCount);
}
void LightingItem::Describe(Schema<LightingItem>& schema) {
    schema.Base<StrikeItem>()
        .Field("progression", &LightingItem::progression)
        .Field("lighting", &LightingItem::lighting);
}
void ElectricShockItem::Describe(Schema<ElectricShockItem>& schema) {
    schema.Base<StrikeItem>().Field("electricShock", &ElectricShockItem::electricShock);
}

void StrikeItem::OnEnable() { objetives.Watch(); }
void StrikeItem::OnDisable() { objetives.Unwatch(); }

void StrikeItem::ExecuteEnterTriggerAction(Body2D&, Character& character) {
    // Units already listed, inactive, dead or off screen are turned away. The screen test is made
    // on entry only; Shoot does not repeat it.
    if (objetives.Contains(character) || !character.Object().ActiveInHierarchy() || character.Life() <= 0) return;
    if (OnScreen(character.Object().Position2D())) objetives.Add(character);
}

void StrikeItem::ExecuteExitTriggerAction(Body2D&, Character& character) { objetives.Remove(character); }

void StrikeItem::Update() {
    // Returning before the cooldown check leaves lastSpawnTime alone, so the wait is not spent on
    // an empty circle. With an effective cooldown of 2 seconds, a volley at 10 and a first
    // candidate at 15, such an item strikes at 15; one that does not wait keeps restarting its
    // cooldown meanwhile.
    if (WaitsForCandidates() && objetives.Empty()) return;
    if (!AttackDue(lastSpawnTime, spawnRatio)) return;
    lastSpawnTime = Gameplay::GameNow();
    Shoot(spawnCount + ProjectilesAdded());
}

void StrikeItem::Shoot(int projectileCount) {
    Strike* strike = StrikeTemplate();
    // Limits the volley to the listed entries, so no unit is struck twice in it.
    int left = std::min(projectileCount, static_cast<int>(objetives.Size()));
    if (left <= 0 || !strike) return;
    std::vector<Ref<Character>> gone;
    std::vector<Ref<Character>> struck;
    for (const Ref<Character>& candidate : objetives) {
        if (left == 0) break;
        // Entries whose unit no longer exists do not use up the count. With a count of 2 and the
        // entries gone, A, B, C, the strikes fall on A and B.
        if (!candidate) {
            gone.push_back(candidate);
            continue;
        }
        struck.push_back(candidate);
        --left;
    }
    // Setting a strike up may raise events that change the set: place them after the walk.
    for (const Ref<Character>& target : struck) {
        // An earlier strike's Setup may have removed this unit since the walk.
        if (!target) continue;
        Strike& copy = Instantiate(*strike, nullptr);
        copy.Object().SetPosition(target->Object().Position());
        copy.Setup(*this);
    }
    RaiseUsed();
    // Erased only now, because removing entries during the walk would change the set being
    // iterated. The id is used since the reference no longer leads to a unit.
    for (const Ref<Character>& entry : gone) objetives.RemoveId(entry.Id());
}

void LightingItem::ApplyRow(const Row& row) {
    // The row goes into the template that Shoot copies, so strikes already falling keep their old
    // values.
    row.WriteInto(lighting.Get());
    spawnRatio = row.SpawnRatio;
    spawnCount = row.LightingCount;
}

}  // namespace Drovenix::Items
