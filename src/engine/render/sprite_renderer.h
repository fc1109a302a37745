#pragma once

#include <string>

#include "engine/core/enum.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite.h"

namespace eng {

BRACKEN_ENUM(SpriteDrawMode, int, Simple, Sliced)

/// Draws one sprite at its object, in world units, with its own material
/// values: an animated sheet picks its frame on the card from `_Frame`,
/// `_EndFrame`, `_FrameTime` and `_ElapsedTime`, so a horde of differently
/// timed and tinted sprites from one atlas shares a draw call. Sorted by
/// sorting layer, then order. A sliced sprite stretches to `size` keeping
/// its border.
class SpriteRenderer final : public Drawable {
public:
    static void Describe(Schema<SpriteRenderer>& schema);

    const Sprite& GetSprite() const { return sprite_; }
    /// Also takes the sheet's cells as `_AtlasSize`.
    void SetSprite(const Sprite& sprite);
    const std::string& MaterialName() const { return materialName_; }
    void SetMaterial(std::string name);
    MaterialValues& Values() { return values_; }
    const MaterialValues& Values() const { return values_; }
    const std::string& SortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name);
    SortKey Key() const { return {sortingLayer_, order}; }
    /// World-unit corners of the drawn picture, bottom-left first.
    std::array<Vec2, 4> Corners() const;

    void Draw(DrawFrame& frame) override;

    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    int order = 0;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    /// World-unit size of a sliced sprite; zero uses the sprite's own.
    Vec2 size{0, 0};

private:
    void AppendSliced(DrawList& list, const Quad& base) const;

    Sprite sprite_;
    std::string materialName_ = "Sprite";
    const Material* material_ = nullptr;
    std::string sortingLayerName_ = "Default";
    int sortingLayer_ = SortingLayers::Index("Default");
    MaterialValues values_;
};

}  // namespace eng
