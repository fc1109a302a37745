#pragma once

#include "engine/animation/rig_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/common/engine.h"

namespace Drovenix::Gameplay {

/// Draws a plain sprite by its height on screen (lower sprites over higher
/// ones), or just above the sprite of the unit it belongs to.
class SpriteSort final : public Component {
public:
    BRACKEN_NESTED_ENUM(SortingMode, int, ByPosition, ByPlayerReference)

    static void Describe(Schema<SpriteSort>& schema);

    SortingMode orderBy = SortingMode::ByPosition;
    Ref<SpriteRenderer> spriteRenderer;
    int sortingOrderOffset = 0;
    Ref<SpriteRenderer> parentReference;

private:
    void Update() override;

    bool triedToGetCharacterRef = false;
};

/// Draws a rig's figure by its height on screen among the units, or just
/// above (or below) the player's sprite. Without a reference set it looks the
/// player up again every frame.
class SkeletonSort final : public Component {
public:
    BRACKEN_NESTED_ENUM(SortingMode, int, ByPosition, ByPlayerReference)

    static void Describe(Schema<SkeletonSort>& schema);

    SortingMode orderBy = SortingMode::ByPosition;
    Ref<eng::RigRenderer> mesh;
    int sortingOrderOffset = 0;
    Ref<SpriteRenderer> parentReference;

private:
    void Update() override;
};

/// The drawing order of a sprite at screen height `screenY` (pixels, up).
int OrderByScreenHeight(float screenY, int offset);

}  // namespace Drovenix::Gameplay
