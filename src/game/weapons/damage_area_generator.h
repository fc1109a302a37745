#pragma once

#include "game/common/character_fwd.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Weapons {

/// Drops a ground area at its owner every `generationTime`, turned towards
/// the player. Areas made to go with it listen for its disabling and go too.
class DamageAreaGenerator : public Weapon {
public:
    static void Describe(Schema<DamageAreaGenerator>& schema);

    Event<> OnAreaGeneratorDisabled;
    /// Tells the areas made to go with this generator that it has stopped.
    void AreaGeneratorDisabled();

    Ref<Gameplay::DamageArea> damageArea;
    float generationTime = 1;  ///< Seconds of game time.

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

    float startTime = 0;
};

}  // namespace Drovenix::Weapons
