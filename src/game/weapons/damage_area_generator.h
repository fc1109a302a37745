#pragma once

#include "game/weapons/weapon.h"

namespace Drovenix::Weapons {

/// A weapon that leaves ground areas; areas made to go with it listen for
/// its disabling.
class DamageAreaGenerator : public Weapon {
public:
    Event<> OnAreaGeneratorDisabled;

protected:
    void OnDisable() override {
        if (OnAreaGeneratorDisabled.HasSubscribers()) OnAreaGeneratorDisabled();
    }
};

}  // namespace Drovenix::Weapons
