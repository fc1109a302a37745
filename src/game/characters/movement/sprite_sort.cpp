#include "game/characters/movement/sprite_sort.h"

#include <cmath>

#include "engine/render/camera.h"
#include "game/characters/character.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<SpriteSort>();
}

int OrderByScreenHeight(float screenY, int offset) { return offset + static_cast<int>(std::trunc(-screenY)); }

void SpriteSort::Describe(Schema<SpriteSort>& schema) {
    schema.Field("orderBy", &SpriteSort::orderBy)
        .Field("spriteRenderer", &SpriteSort::spriteRenderer)
        .Field("sortingOrderOffset", &SpriteSort::sortingOrderOffset)
        .Field("parentReference", &SpriteSort::parentReference);
}

void SpriteSort::Update() {
    if (!spriteRenderer) return;
    if (orderBy == SortingMode::ByPosition) {
        if (Camera* camera = Camera::Main())
            spriteRenderer->order =
                OrderByScreenHeight(camera->WorldToScreen(Object().Position2D()).y, sortingOrderOffset);
        return;
    }
    if (!parentReference && !triedToGetCharacterRef) {
        triedToGetCharacterRef = true;
        if (Character* owner = Object().GetInParent<Character>()) parentReference = owner->spriteRenderer;
    }
    if (!parentReference) return;
    spriteRenderer->order = parentReference->order + sortingOrderOffset;
    if (spriteRenderer->Key().layer != parentReference->Key().layer)
        spriteRenderer->SetSortingLayerName(parentReference->SortingLayerName());
}

}  // namespace Drovenix::Gameplay
