/*
 * Writes the drawing order of sprites and rigs once per update. By position, both components pass
 * the object's screen height through one shared function, so their orders are comparable.
 * Otherwise they take a reference sprite's order plus their own offset; a sprite searches its
 * parents for that reference once, while a rig asks for the player until it has one.
 */
#include "game/characters/movement/sprite_sort.h"

#include <cmath>

#include "engine/render/camera.h"
#include "game/characters/character.h"
#include "game/run/player.h"
#include "game/run/run_context.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<SpriteSort, SkeletonSort>();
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
    // The flag is set before the search, so a sprite without a character above it does not search
    // again every frame.
    if (!parentReference && !triedToGetCharacterRef) {
        triedToGetCharacterRef = true;
        if (Character* owner = Object().GetInParent<Character>()) parentReference = owner->spriteRenderer;
    }
    if (!parentReference) return;
    spriteRenderer->order = parentReference->order + sortingOrderOffset;
    // The layer has to follow the reference too; the setter runs only when the two differ.
    if (spriteRenderer->Key().layer != parentReference->Key().layer)
        spriteRenderer->SetSortingLayerName(parentReference->SortingLayerName());
}

void SkeletonSort::Describe(Schema<SkeletonSort>& schema) {
    schema.Field("orderBy", &SkeletonSort::orderBy)
        .Field("mesh", &SkeletonSort::mesh)
        .Field("sortingOrderOffset", &SkeletonSort::sortingOrderOffset)
        .Field("parentReference", &SkeletonSort::parentReference);
}

// A rig draws with the shared sprite material, which shows no main colour:
// what tints a figure is its own material values (a `StatesController`).
void SkeletonSort::Update() {
    if (!mesh) return;
    if (orderBy == SortingMode::ByPosition) {
        if (Camera* camera = Camera::Main())
            mesh->order = OrderByScreenHeight(camera->WorldToScreen(Object().Position2D()).y, sortingOrderOffset);
        return;
    }
    if (!parentReference)
        if (Player* player = RunContext::PlayerOf(*this)) parentReference = player->spriteRenderer;
    if (parentReference) mesh->order = parentReference->order + sortingOrderOffset;
}

}  // namespace Drovenix::Gameplay
