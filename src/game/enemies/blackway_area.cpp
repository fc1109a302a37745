/*
 * Shrinks characters that touch a trigger, kills them when the shrink completes and sends chasing
 * ones toward the hole. Each victim is held twice, in objetives and as a tween in scaleTweens, and
 * both entries go when the unit is removed, so a stale tween cannot act on it later. Start stamps
 * the clock against which Update measures the lifetime, and End stops the tweens and gives
 * survivors their size and target back.
 */
#include "game/enemies/blackway_area.h"

#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/character_controller.h"
#include "game/characters/character_remover.h"
#include "game/enemies/ci_follow_target_ai.h"
#include "game/items/item.h"
#include "game/loot/chest.h"
#include "game/run/game_time.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<BlackwayArea>();

CIFollowTargetAI* Chaser(Character& character) {
    CharacterInput* input = character.Input();
    return input && input->Is<CIFollowTargetAI>() ? static_cast<CIFollowTargetAI*>(input) : nullptr;
}
}  // namespace

void BlackwayArea::Describe(Schema<BlackwayArea>& schema) {
    schema.Field("spriteRenderer", &BlackwayArea::spriteRenderer)
        .Field("trigger", &BlackwayArea::trigger)
        .Field("animator", &BlackwayArea::animator)
        .Field("duration", &BlackwayArea::duration)
        .Field("audioName", &BlackwayArea::audioName);
}

void BlackwayArea::Setup(Items::Item& owner) { item = &owner; }

void BlackwayArea::OnEnable() {
    listening += CharacterRemover::OnCharacterRemoved.Subscribe(this, &BlackwayArea::OnCharacterRemoved);
}
void BlackwayArea::OnDisable() { listening.Clear(); }

// A unit handed back to its pool comes back elsewhere as a new one: it is
// no longer swallowed, and its shrink must not finish on its next life.
void BlackwayArea::OnCharacterRemoved(CharacterController& controller) {
    Character* removed = controller.GetCharacter();
    // A unit this hole never took stops here, so its scale is left alone.
    if (!removed || !objetives.Remove(*removed)) return;
    const ObjectId id = removed->Id();
    for (Shrink& shrink : scaleTweens)
        if (shrink.character == id) shrink.tween.Kill();
    std::erase_if(scaleTweens, [id](const Shrink& shrink) { return shrink.character == id; });
    removed->Object().SetLocalScale(1);
}

void BlackwayArea::Start() {
    startTime = GameNow();
    if (OnBlackHoleCreated.HasSubscribers()) OnBlackHoleCreated(audioName);
    // Read once, so Setup must run before Start for the item's factor to count. With duration 5
    // and a factor of 1.5 the hole ends after 7.5 seconds.
    lifeTimeFactor = item ? item->LifeTimeFactor : 1;
    if (animator) animator->PlayOneAndThenPlay("Idle", "Loop");
}

void BlackwayArea::ExecuteTriggerAction(Body2D&, Character& character) {
    // The Contains check keeps a repeated contact during the shrink from starting a second tween
    // on the same unit.
    if (ending || objetives.Contains(character) || character.IsBoss() || character.Is<Loot::DestructibleLoot>()) return;
    objetives.Add(character);
    Ref<Character> swallowed = &character;
    // Swallowed once per life: a unit that something else is already
    // killing is not killed a second time.
    Tween shrink = ScaleTo(character.Object(), 0, 2).OnComplete([swallowed] {
        if (!swallowed) return;
        swallowed->Kill(false);
        swallowed->Object().SetLocalScale(1);
    });
    scaleTweens.push_back({character.Id(), shrink});
    if (CIFollowTargetAI* chaser = Chaser(character)) chaser->SetTarget(&Object());
}

void BlackwayArea::Update() {
    if (!ending && GameNow() > startTime + duration * lifeTimeFactor) End();
}

void BlackwayArea::End() {
    // Set first, so that Update does not call End again during the one-second fade and no new
    // victim is taken.
    ending = true;
    if (spriteRenderer) {
        Ref<SpriteRenderer> picture = spriteRenderer;
        FadeTo(
            this, [picture] { return picture ? picture->color : Color::White(); },
            [picture](Color c) {
                if (picture) picture->color = c;
            },
            0, 1)
            .OnComplete([this] { CharacterRemover::DestroyObject(Object()); });
    } else {
        CharacterRemover::DestroyObject(Object());
    }
    // A shrink left running would go on to its kill, so these stop before the survivors grow back.
    for (Shrink& shrink : scaleTweens) shrink.tween.Kill();
    scaleTweens.clear();
    for (const Ref<Character>& character : objetives) {
        if (!character) continue;
        ScaleTo(character->Object(), 1, 1);
        if (CIFollowTargetAI* chaser = Chaser(*character)) chaser->SetTarget(chaser->LastTarget());
    }
}

}  // namespace Drovenix::Gameplay
