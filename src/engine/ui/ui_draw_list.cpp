/*
 * Finds the upright box around a quad's corners and picks out the quads that show a given sprite.
 */
#include "engine/ui/ui_draw_list.h"

#include <algorithm>

namespace eng {

Rect UiQuad::Bounds() const {
    Vec2 low = corners[0], high = corners[0];
    for (Vec2 corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

std::vector<const UiQuad*> UiDrawList::WithSprite(const std::string& sprite) const {
    // The pointers lead into the list's own storage, so they hold only until quads is changed.
    std::vector<const UiQuad*> found;
    for (const UiQuad& quad : quads)
        if (quad.kind == UiQuad::Kind::Sprite && quad.sprite == sprite) found.push_back(&quad);
    return found;
}

}  // namespace eng
