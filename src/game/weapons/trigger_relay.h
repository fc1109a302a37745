#pragma once

#include "game/characters/movement/body2d.h"
#include "game/common/engine.h"

namespace Drovenix::Gameplay {

/// Sits on a trigger body that is another object than its target's (an
/// item's, a weapon's, a shot's) and hands the body's trigger calls on to it.
template <class Target>
class TriggerRelayOf : public Component, public IOnTrigger {
public:
    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override {
        if (target) target->ExecuteEnterTriggerAction(triggerBody, character);
    }
    void ExecuteTriggerAction(Body2D& triggerBody, Character& character) override {
        if (target) target->ExecuteTriggerAction(triggerBody, character);
    }
    void ExecuteExitTriggerAction(Body2D& triggerBody, Character& character) override {
        if (target) target->ExecuteExitTriggerAction(triggerBody, character);
    }

    Ref<Target> target;
};

}  // namespace Drovenix::Gameplay
