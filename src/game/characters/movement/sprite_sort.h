#pragma once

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

/// The drawing order of a sprite at screen height `screenY` (pixels, up).
int OrderByScreenHeight(float screenY, int offset);

}  // namespace Drovenix::Gameplay
