#pragma once

#include <optional>

#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "game/characters/animation_states.h"
#include "game/common/character_fwd.h"
#include "game/common/engine.h"

namespace Brackenspire::Gameplay::Animation {

/// Gives a renderer without a sprite animator (a rig's figure) the animator's
/// damage flash and colour effects: it writes the same material values on
/// the renderer's own material and follows its unit's damage and death.
class StatesController final : public Component {
public:
    static void Describe(Schema<StatesController>& schema);

    void Setup();
    void SetStateColor(Color color, float duration);
    void SetBaseColor(Color color);
    /// A running damage flash gives way to the effect.
    void StartColor(Effect effect, Color color, float duration, float transitionSpeed);
    void StopColor(Effect effect);
    void StopColors();
    /// The damage flash: none for healing, a death, a hidden figure or while an effect shows.
    void OnCharacterDamaged(float life, float lifeDelta);
    void OnCharacterDie(Drovenix::Gameplay::Character& died);

    State* DamageState() { return damageState ? &*damageState : nullptr; }
    ColorQueue* ColorState() { return colorState ? &*colorState : nullptr; }

    Ref<eng::Drawable> materialRenderer;
    Ref<Drovenix::Gameplay::Character> character;
    Color damageColor{1, 0, 0, 1};
    float damageColorTime = 0.5f;  ///< Seconds of game time.

private:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    MaterialValues* Values() const;

    std::optional<State> damageState;
    std::optional<ColorQueue> colorState;
    Subscriptions following;
};

}  // namespace Brackenspire::Gameplay::Animation

namespace Drovenix::Gameplay {
using Brackenspire::Gameplay::Animation::Effect;
using Brackenspire::Gameplay::Animation::StatesController;

/// The material values of a renderer that has its own (a sprite or a rig); null for others.
MaterialValues* OwnMaterialValues(eng::Drawable* renderer);

/// A timed colour effect on a unit: on its sprite animator, or on the states
/// controller of a unit drawn without one (a rig boss).
void StartUnitColor(Character& unit, Effect effect, Color color, float duration, float transitionSpeed);
void StopUnitColor(Character& unit, Effect effect);
}  // namespace Drovenix::Gameplay
