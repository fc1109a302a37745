#pragma once

#include "game/common/engine.h"

namespace eng {
class Camera;
class SpriteRenderer;
}  // namespace eng

namespace Drovenix::UI {

/// A mask ("cookie") that rides with the run camera: a square as tall as the
/// view whose material darkens beyond an inner border, fading out to an outer
/// one, both scaled by the run's dark-vision factor.
class CameraCoockie final : public Component {
public:
    static void Describe(Schema<CameraCoockie>& schema);

    /// The inner border as a length in world units; the outer one lies
    /// `gradientSize` beyond it. Both reach the material as shares of the side.
    void SetCoockieSize(float value);

    Ref<eng::SpriteRenderer> coockie;
    float size = 6;          ///< World units.
    float gradientSize = 2;  ///< World units.

private:
    void Start() override;

    eng::Camera* virtualCamera = nullptr;
    float coockieSize = 1;  ///< World units, the sprite's side.
};

}  // namespace Drovenix::UI
