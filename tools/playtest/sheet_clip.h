#pragma once

#include <string>

#include "engine/scene/component.h"

namespace playtest {

/// Loops one clip of the animated sheet on its object's sprite renderer, so
/// that test scenes can show figures moving before the game has an animator.
class SheetClip final : public eng::Component {
public:
    static void Describe(eng::Schema<SheetClip>& schema);

    std::string clip = "Idle";

protected:
    void Start() override;
    void Update() override;

private:
    float elapsed_ = 0;
};

}  // namespace playtest
