#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "game/characters/movement/body2d.h"
#include "game/common/character_fwd.h"
#include "game/common/engine.h"
#include "game/common/ref_set.h"

namespace Drovenix::Items {
class Item;
}

namespace Drovenix::Gameplay {

/// A black hole left by an item: for its lifetime it shrinks every
/// character that touches it to nothing and kills it, bosses and breakable
/// loot excepted, and pulls chasers to its centre. When it ends, those not
/// yet gone grow back and chase what they chased before.
class BlackwayArea final : public Component, public IOnTrigger {
public:
    static void Describe(Schema<BlackwayArea>& schema);

    static inline Event<const std::string&> OnBlackHoleCreated;

    void Setup(Items::Item& owner);
    bool Swallowing(const Character& character) const { return objetives.Contains(character); }
    bool Ending() const { return ending; }

    void ExecuteEnterTriggerAction(Body2D&, Character&) override {}
    void ExecuteTriggerAction(Body2D& triggerBody, Character& triggeredCharacter) override;
    void ExecuteExitTriggerAction(Body2D&, Character&) override {}

    Ref<SpriteRenderer> spriteRenderer;
    Ref<Body2D> trigger;
    Ref<Animator2D> animator;
    float duration = 5;  ///< Seconds before the item's factor.
    std::string audioName;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void End();
    void OnCharacterRemoved(CharacterController& controller);

    float startTime = 0;
    Ref<Items::Item> item;
    float lifeTimeFactor = 1;
    RefSet<Character> objetives;
    struct Shrink {
        ObjectId character;
        Tween tween;
    };
    std::vector<Shrink> scaleTweens;
    bool ending = false;
    Subscriptions listening;  ///< While enabled.
};

}  // namespace Drovenix::Gameplay
