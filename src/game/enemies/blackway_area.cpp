#include "game/enemies/blackway_area.h"

#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/character_remover.h"
#include "game/enemies/ci_follow_target_ai.h"
#include "game/items/item.h"
#include "game/loot/chest.h"
#include "game/run/game_time.h"

namespace Drovenix::Gameplay {

namespace {
const auto registered = RegisterClass<BlackwayArea>("BlackwayArea");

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

void BlackwayArea::Start() {
    startTime = GameNow();
    if (OnBlackHoleCreated.HasSubscribers()) OnBlackHoleCreated(audioName);
    lifeTimeFactor = item ? item->LifeTimeFactor : 1;
    if (animator) animator->PlayOneAndThenPlay("Idle", "Loop");
}

void BlackwayArea::ExecuteTriggerAction(Body2D&, Character& character) {
    if (ending || objetives.Contains(character) || character.IsBoss() || character.Is<Loot::DestructibleLoot>()) return;
    objetives.Add(character);
    Ref<Character> swallowed = &character;
    scaleTweens.push_back(ScaleTo(character.Object(), 0, 2).OnComplete([swallowed] {
        if (!swallowed) return;
        swallowed->Kill(false);
        swallowed->Object().SetLocalScale(1);
    }));
    if (CIFollowTargetAI* chaser = Chaser(character)) chaser->SetTarget(&Object());
}

void BlackwayArea::Update() {
    if (!ending && GameNow() > startTime + duration * lifeTimeFactor) End();
}

void BlackwayArea::End() {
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
    for (Tween& shrink : scaleTweens) shrink.Kill();
    scaleTweens.clear();
    for (const Ref<Character>& character : objetives) {
        if (!character) continue;
        ScaleTo(character->Object(), 1, 1);
        if (CIFollowTargetAI* chaser = Chaser(*character)) chaser->SetTarget(chaser->LastTarget());
    }
}

}  // namespace Drovenix::Gameplay
