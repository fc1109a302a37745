#pragma once

#include "game/common/engine.h"

namespace Drovenix::Gameplay {

/// Spins its object about the screen axis on the game clock, so it stands
/// still while the run is paused.
class Rotate final : public Component {
public:
    static void Describe(Schema<Rotate>& schema);

    float speed = 90;  ///< Degrees per second.

private:
    void Start() override;
    void Update() override;

    float angle = 0;
};

/// Marks the part of a figure that the level-up effect lights.
class UpgradePart final : public Component {
public:
    static void Describe(Schema<UpgradePart>&) {}
};

/// Marks a token pickup's picture.
class Token final : public Component {
public:
    static void Describe(Schema<Token>&) {}
};

}  // namespace Drovenix::Gameplay
